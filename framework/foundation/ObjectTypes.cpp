/*
 * Maps numeric codes to static names for object types, sprite kinds, feature kinds and categories,
 * and category names back to codes. Object types go through an index computed at compile time from
 * the type table, so a look-up costs one array read however long the table is. Sprite names are
 * indexed directly by kind, while the two sparse sets, features and categories, are searched row
 * by row. The name functions share one fallback text, so their callers never receive null.
 */
#include "foundation/ObjectTypes.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Shared answer for a code without a row and for a row that lacks the text asked for.
constexpr const char* kUnknown = "???";

// One object type with its three texts. A null text means the type has none of that sort, and the
// public functions turn it into the fallback.
struct TypeRow {
    // Key of the row. The index is built from it, so rows need not be sorted and gaps such as 12
    // are allowed.
    int code;
    const char* tag;
    const char* prefix;
    const char* name;
};

// The whole vocabulary; the irregular rows stand as they are (61's six-letter prefix,
// "Def" shared by 126, 162 and 163, 8 tagged "TT_Link" but shown "Trans", 27 and 102
// both shown "Database", 67 with a prefix only).
constexpr TypeRow kTypes[] = {
    {1, "TT_Logic", "Lgk", "Logic"},
    {2, "TT_EPoint", "EPt", "EPoint"},
    {3, "TT_XPoint", "XPt", "XPoint"},
    {4, "TT_XArrow", "Arw", "Arrow"},
    {5, "TT_Task", "Tsk", "Task"},
    {6, "TT_Action", "Act", "Action"},
    {7, "TT_Group", "Grp", "Group"},
    {8, "TT_Link", "Lnk", "Trans"},
    {9, "TT_Choice", "Chc", "Choice"},
    {10, "TT_Synchro", "Syn", "Synchro"},
    {11, "TT_Splitter", "Spl", "Splitter"},
    {13, "TT_Delay", "Dly", "Delay"},
    {14, "TT_Entity", "Ent", "Entity"},
    {15, "TT_EntLogk", nullptr, "EntLogk"},
    {16, "TT_EntKnow", nullptr, "EntKnow"},
    {17, "TT_Scenario", "Scn", "Scenario"},
    {18, "TT_Component", "Cpt", "Component"},
    {27, "TT_Database", nullptr, "Database"},
    {28, "TT_Knowledge", "Knw", "Knowledge"},
    {29, "TT_Context", "Ctx", "Context"},
    {30, "TT_Rule", "Rle", "Rule"},
    {31, "TT_ScnCode", nullptr, "Scenario Cls"},
    {32, "TT_EntCode", nullptr, "Entity Cls"},
    {33, "TT_GblCode", nullptr, "Global Cls"},
    {34, "TT_Event", "Evt", "Event"},
    {35, "TT_Fact", "Fct", "Fact"},
    {38, "TT_Model", "Mdl", "Model"},
    {39, "TT_EntModl", nullptr, "EntModl"},
    {40, "TT_DataModel", "Dml", "DataModel"},
    {41, "TT_Graph", "Gph", "Graph"},
    {42, "TT_Curves", "Crv", "Curves"},
    {46, "TT_Matlab", "Mlb", "Matlab"},
    {48, "TT_Feature", "Fea", "Feature"},
    {52, "TT_Network", nullptr, "Network"},
    {53, "TT_FedItem", "Fed", "FedItem"},
    {54, "TT_Socket", "Skt", "Socket"},
    {55, "TT_DisPdu", "Pdu", "DisPdu"},
    {59, "TT_Mesh", "Msh", "Mesh"},
    {60, "TT_Player", "Ply", "Player"},
    {61, "TT_Folder", "Folder", "Folder"},
    {63, "TT_Catalog", "Cat", "Catalog"},
    {64, "TT_PlyCode", nullptr, "Player Cls"},
    {65, "TT_Viewer", "Vwr", "Viewer"},
    {67, nullptr, "FPt", nullptr},
    {69, "TT_Behavior", nullptr, "Behavior"},
    {70, "TT_State", "Ste", "State"},
    {71, "TT_Text", nullptr, "Text"},
    {73, "TT_Watcher", "Wch", "Watcher"},
    {75, "TT_EventLst", nullptr, "Events"},
    {76, "TT_FactLst", nullptr, "Facts"},
    {77, "TT_OrderLst", nullptr, "Orders"},
    {78, "TT_Trigger", nullptr, "Trigger"},
    {80, "TT_Chart", "Cht", "Chart"},
    {81, "TT_Batch", "Bat", "Batch"},
    {85, "TT_HLA", nullptr, "HLA Manager"},
    {86, "TT_LAN", nullptr, "LAN Manager"},
    {87, "TT_DIS", nullptr, "DIS Manager"},
    {88, "TT_SomItem", nullptr, "SOM"},
    {89, "TT_FomItem", nullptr, "FOM"},
    {90, "TT_OmtItem", "Omt", "OMT"},
    {91, "TT_RoutineList", nullptr, "Routine List"},
    {92, "TT_Routine", "Rtn", "Routine"},
    {93, "TT_PlanPoint", "Pln", "Plan"},
    {98, "TT_Pattern", "Ptn", "Pattern"},
    {99, "TT_Formation", "Fmt", "Formation"},
    {102, "TT_SqlDb", "Dtb", "Database"},
    {103, "TT_SqlTable", "Tbl", "Table"},
    {105, "TT_Simulink", "Slk", "Simulink"},
    {106, "TT_GlStudio", "Gls", "GlStudio"},
    {107, "TT_Sprite", "Spt", "Sprite"},
    {108, "TT_HMI", nullptr, "HMI"},
    {110, "TT_Road", "Rds", "Road"},
    {119, "TT_FlightPlan", "Fpl", "Flight-Plan"},
    {121, "TT_FlightPoint", nullptr, "FlightPoint"},
    {123, "TT_SearchPath", "Srp", "SearchPath"},
    {124, "TT_Stn4586", nullptr, "4586 Manager"},
    {125, "TT_StnMsg", "Msg", "Message"},
    {126, "TT_StnDef", "Def", "Definition"},
    {127, "TT_CigiPkt", "Pkt", "Packet"},
    {128, "TT_RoadMgr", nullptr, "Roads"},
    {129, "TT_WindMgr", nullptr, "Winds"},
    {130, "TT_MeshMgr", nullptr, "Meshes"},
    {131, "TT_Orbit", "Orb", "Orbit"},
    {132, "TT_SpaceDb", nullptr, "Space"},
    {133, "TT_Satellite", nullptr, "Satellite"},
    {134, "TT_Function", nullptr, "Function"},
    {135, "TT_OrbitTLE", nullptr, "Orbit TLE"},
    {136, "TT_EntBhvT", nullptr, "EntBTree"},
    {137, "TT_BehaveTree", "Bvt", "BehaveTree"},
    {138, "TT_BtRoot", nullptr, "Root"},
    {139, "TT_BtDecorator", nullptr, "Decorator"},
    {140, "TT_BtComposite", nullptr, "Composite"},
    {141, "TT_BtLeaf", nullptr, "Leaf"},
    {142, "TT_WebMap", nullptr, "WebMap"},
    {143, "TT_SvgMap", nullptr, "SvgMap"},
    {144, "TT_Earth", nullptr, "Earth"},
    {145, "TT_DDS", nullptr, "DDS"},
    {146, "TT_Topic", "Tpc", "Topic"},
    {147, "TT_TopicDef", "Tpd", "TopicDef"},
    {148, "TT_TopicType", nullptr, "TopicType"},
    {149, "TT_TopicEnum", nullptr, "TopicEnum"},
    {150, "TT_TopicUnion", nullptr, "TopicUnion"},
    {151, "TT_DsplCode", nullptr, "DisplayCode"},
    {152, "TT_BaseCode", nullptr, "BaseCode"},
    {153, "TT_HmiWin", nullptr, "HmiWin"},
    {154, "TT_HmiPanel", nullptr, "HmiPanel"},
    {155, "TT_LogicMgr", nullptr, "LogicMgr"},
    {156, "TT_KnowledgeMgr", nullptr, "KnowledgeMgr"},
    {157, "TT_BTreeMgr", nullptr, "BTreeMgr"},
    {162, "TT_PacketDef", "Def", "PacketDef"},
    {163, "TT_PduDef", "Def", "PduDef"},
    {164, "TT_MQTT", nullptr, "MQTT"},
    {165, "TT_Client", "Cli", "Client"},
};

// One past the highest code in the table, 166 while the last is 165. It sizes the index below, so
// a row with a higher code enlarges the index without another edit.
constexpr int kTypeCodeEnd = [] {
    int end = 0;
    for (const TypeRow& r : kTypes)
        end = r.code >= end ? r.code + 1 : end;
    return end;
}();

// Row of each code (the first row of a code, as a search from the top finds), -1 for
// none: every record made asks for its type code, so the look-up is direct.
constexpr auto kTypeRowOf = [] {
    // Each element holds a position in kTypes, not a code: code 13 is at position 11 because 12
    // has no row.
    std::array<int16_t, kTypeCodeEnd> rows{};
    // Zero is a valid position, that of code 1, so empty entries need a value that no row can
    // have.
    rows.fill(-1);
    // Walks from the last row to the first, so that where a code occurs twice the earlier row is
    // written last and wins. The test decrements after comparing, which lets the unsigned index
    // reach 0 and stop without wrapping into the loop body.
    for (size_t i = sizeof kTypes / sizeof kTypes[0]; i-- > 0;)
        if (kTypes[i].code >= 0)
            rows[static_cast<size_t>(kTypes[i].code)] = static_cast<int16_t>(i);
    return rows;
}();

// Gives the row of a code, or null when there is none. The three text functions all start here.
const TypeRow* findType(int code)
{
    // The range tests must come first, since the index is read with the code as its subscript; a
    // negative code would become a huge one after the cast.
    if (code < 0 || code >= kTypeCodeEnd || kTypeRowOf[static_cast<size_t>(code)] < 0)
        return nullptr;
    return &kTypes[kTypeRowOf[static_cast<size_t>(code)]];
}

const char* orUnknown(const char* s) { return s ? s : kUnknown; }

// The position is the sprite kind, so the order must follow the SpriteKind enumeration exactly; a
// name inserted in the middle shifts all those after it.
constexpr const char* kSpriteNames[] = {"SP_Void",      "SP_TexShape",  "SP_Rotator", "SP_Lamp",     "SP_Knob",
                                        "SP_Switch",    "SP_Slider",    "SP_Label",   "SP_CheckBox", "SP_TextField",
                                        "SP_ValueList", "SP_ImageList", "SP_Strip",   "SP_Horizon",  "SP_Gdi",
                                        "SP_GdiMap",    "SP_GdiOsg"};

// A pair for the code sets that have gaps, where a plain array of names would need empty slots.
struct CodeName {
    int code;
    const char* name;
};

constexpr CodeName kFeatureNames[] = {{0, "FT_Void"},        {1, "FT_LocPoint"},  {2, "FT_TrajPoint"},
                                      {3, "FT_Trajectory"},  {4, "FT_SZone"},     {5, "FT_Shape"},
                                      {9, "FT_PathPoint"},   {10, "FT_Path"},     {14, "FT_SPattern"},
                                      {15, "FT_SearchArea"}, {16, "FT_AreaGate"}, {27, "TT_Database"}};

// These numbers are separate from the object-type codes: "Logic" is 3 here but 1 in kTypes, so the
// two must not be mixed. The table is read in both directions, which requires each code and each
// name to appear once.
constexpr CodeName kCategories[] = {
    {1, "Context"},  {2, "Group"},    {3, "Logic"},  {4, "Knowledge"}, {5, "Model"},      {6, "Entity"},
    {7, "Scenario"}, {8, "Network"},  {9, "Socket"}, {10, "FedItem"},  {11, "Player"},    {12, "Component"},
    {13, "Master"},  {14, "Members"}, {15, "Batch"}, {16, "PDU"},      {18, "Formation"}, {19, "FlightPlan"},
    {20, "HMI"},     {24, "Packet"},  {29, "Topic"}};

// Linear search that returns the first row with the code. The array is taken by reference so that
// its length N comes from the table itself.
template <size_t N>
const char* nameOf(const CodeName (&table)[N], int code)
{
    for (const CodeName& r : table)
        if (r.code == code)
            return r.name;
    return kUnknown;
}

}  // namespace

// Code 61 gives "Folder" and code 67 gives "FPt", though 67 has neither a tag nor a display name.
const char* objTypeCode(int code)
{
    const TypeRow* r = findType(code);
    return orUnknown(r ? r->prefix : nullptr);
}

const char* objTypeTag(int code)
{
    const TypeRow* r = findType(code);
    return orUnknown(r ? r->tag : nullptr);
}

// Display names are not unique, as 27 and 102 show, so a name cannot be turned back into a type
// code.
const char* objTypeName(int code)
{
    const TypeRow* r = findType(code);
    return orUnknown(r ? r->name : nullptr);
}

const char* spriteKindName(int code)
{
    // The bound follows the array's length. It is cast to int so that the comparison with the code
    // stays signed.
    if (code < 0 || code >= static_cast<int>(sizeof kSpriteNames / sizeof kSpriteNames[0]))
        return kUnknown;
    return kSpriteNames[code];
}

const char* featureKindName(int code) { return nameOf(kFeatureNames, code); }

// Compares whole names exactly, so "logic" gives 0 while "Logic" gives 3. No category has code 0,
// which makes it a clear sign of no match.
int categoryFromName(const char* name)
{
    if (!name)
        return 0;
    // This second name for 13 is kept out of the table, where the reverse look-up could find it;
    // categoryName(13) therefore answers only "Master".
    if (std::strcmp(name, "Unit") == 0)
        return 13;
    for (const CodeName& r : kCategories)
        if (std::strcmp(r.name, name) == 0)
            return r.code;
    return 0;
}

const char* categoryName(int code) { return nameOf(kCategories, code); }
