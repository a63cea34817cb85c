#pragma once
// Object-type codes: the numeric class code every database record and run-time object
// carries, with its tag name, its three-letter prefix of default names and its display
// name; the separate code sets of sprite kinds, feature kinds and categories. Every
// function answers a static text ("???" for a code without one) that callers never free.

// The record and object kinds.
inline constexpr int TT_Logic = 1;
inline constexpr int TT_EPoint = 2;
inline constexpr int TT_XPoint = 3;
inline constexpr int TT_XArrow = 4;
inline constexpr int TT_Task = 5;
inline constexpr int TT_Action = 6;
inline constexpr int TT_Group = 7;
inline constexpr int TT_Link = 8;
inline constexpr int TT_Choice = 9;
inline constexpr int TT_Synchro = 10;
inline constexpr int TT_Splitter = 11;
inline constexpr int TT_Delay = 13;
inline constexpr int TT_Entity = 14;
inline constexpr int TT_EntLogk = 15;
inline constexpr int TT_EntKnow = 16;
inline constexpr int TT_Scenario = 17;
inline constexpr int TT_Component = 18;
inline constexpr int TT_Database = 27;
inline constexpr int TT_Knowledge = 28;
inline constexpr int TT_Context = 29;
inline constexpr int TT_Rule = 30;
inline constexpr int TT_ScnCode = 31;
inline constexpr int TT_EntCode = 32;
inline constexpr int TT_GblCode = 33;
inline constexpr int TT_Event = 34;
inline constexpr int TT_Fact = 35;
inline constexpr int TT_Model = 38;
inline constexpr int TT_EntModl = 39;
inline constexpr int TT_DataModel = 40;
inline constexpr int TT_Graph = 41;
inline constexpr int TT_Curves = 42;
inline constexpr int TT_Matlab = 46;
inline constexpr int TT_Feature = 48;
inline constexpr int TT_Network = 52;
inline constexpr int TT_FedItem = 53;
inline constexpr int TT_Socket = 54;
inline constexpr int TT_DisPdu = 55;
inline constexpr int TT_Mesh = 59;
inline constexpr int TT_Player = 60;
inline constexpr int TT_Folder = 61;
inline constexpr int TT_Catalog = 63;
inline constexpr int TT_PlyCode = 64;
inline constexpr int TT_Viewer = 65;
inline constexpr int TT_Behavior = 69;
inline constexpr int TT_State = 70;
inline constexpr int TT_Text = 71;
inline constexpr int TT_Watcher = 73;
inline constexpr int TT_EventLst = 75;
inline constexpr int TT_FactLst = 76;
inline constexpr int TT_OrderLst = 77;
inline constexpr int TT_Trigger = 78;
inline constexpr int TT_Chart = 80;
inline constexpr int TT_Batch = 81;
inline constexpr int TT_HLA = 85;
inline constexpr int TT_LAN = 86;
inline constexpr int TT_DIS = 87;
inline constexpr int TT_SomItem = 88;
inline constexpr int TT_FomItem = 89;
inline constexpr int TT_OmtItem = 90;
inline constexpr int TT_RoutineList = 91;
inline constexpr int TT_Routine = 92;
inline constexpr int TT_PlanPoint = 93;
inline constexpr int TT_Pattern = 98;
inline constexpr int TT_Formation = 99;
inline constexpr int TT_SqlDb = 102;
inline constexpr int TT_SqlTable = 103;
inline constexpr int TT_Simulink = 105;
inline constexpr int TT_GlStudio = 106;
inline constexpr int TT_Sprite = 107;
inline constexpr int TT_HMI = 108;
inline constexpr int TT_Road = 110;
inline constexpr int TT_FlightPlan = 119;
inline constexpr int TT_FlightPoint = 121;
inline constexpr int TT_SearchPath = 123;
inline constexpr int TT_Stn4586 = 124;
inline constexpr int TT_StnMsg = 125;
inline constexpr int TT_StnDef = 126;
inline constexpr int TT_CigiPkt = 127;
inline constexpr int TT_RoadMgr = 128;
inline constexpr int TT_WindMgr = 129;
inline constexpr int TT_MeshMgr = 130;
inline constexpr int TT_Orbit = 131;
inline constexpr int TT_SpaceDb = 132;
inline constexpr int TT_Satellite = 133;
inline constexpr int TT_Function = 134;
inline constexpr int TT_OrbitTLE = 135;
inline constexpr int TT_EntBhvT = 136;
inline constexpr int TT_BehaveTree = 137;
inline constexpr int TT_BtRoot = 138;
inline constexpr int TT_BtDecorator = 139;
inline constexpr int TT_BtComposite = 140;
inline constexpr int TT_BtLeaf = 141;
inline constexpr int TT_WebMap = 142;
inline constexpr int TT_SvgMap = 143;
inline constexpr int TT_Earth = 144;
inline constexpr int TT_DDS = 145;
inline constexpr int TT_Topic = 146;
inline constexpr int TT_TopicDef = 147;
inline constexpr int TT_TopicType = 148;
inline constexpr int TT_TopicEnum = 149;
inline constexpr int TT_TopicUnion = 150;
inline constexpr int TT_DsplCode = 151;
inline constexpr int TT_BaseCode = 152;
inline constexpr int TT_HmiWin = 153;
inline constexpr int TT_HmiPanel = 154;
inline constexpr int TT_LogicMgr = 155;
inline constexpr int TT_KnowledgeMgr = 156;
inline constexpr int TT_BTreeMgr = 157;
inline constexpr int TT_PacketDef = 162;
inline constexpr int TT_PduDef = 163;
inline constexpr int TT_MQTT = 164;
inline constexpr int TT_Client = 165;

// Reserved query codes: any kind (a record answers a query for its own code or this
// one), and a code that matches no record.
inline constexpr int kKindAny = 1112;
inline constexpr int kKindNone = 1110;

// 1 when a record of kind `kind` answers a query for `asked`.
inline bool kindMatches(int asked, int kind) { return asked == kind || asked == kKindAny; }

const char* objTypeCode(int code);  // the prefix of default names ("Folder" for 61)
const char* objTypeTag(int code);   // "TT_Logic" ...
const char* objTypeName(int code);  // the display name

// Sprite kinds, 0 to 16.
enum SpriteKind {
    SP_Void,
    SP_TexShape,
    SP_Rotator,
    SP_Lamp,
    SP_Knob,
    SP_Switch,
    SP_Slider,
    SP_Label,
    SP_CheckBox,
    SP_TextField,
    SP_ValueList,
    SP_ImageList,
    SP_Strip,
    SP_Horizon,
    SP_Gdi,
    SP_GdiMap,
    SP_GdiOsg
};
const char* spriteKindName(int code);

// Feature kinds (6-8 and 11-13 have no name; 27 is named "TT_Database").
enum FeatureKind {
    FT_Void = 0,
    FT_LocPoint = 1,
    FT_TrajPoint = 2,
    FT_Trajectory = 3,
    FT_SZone = 4,
    FT_Shape = 5,
    FT_PathPoint = 9,
    FT_Path = 10,
    FT_SPattern = 14,
    FT_SearchArea = 15,
    FT_AreaGate = 16
};
const char* featureKindName(int code);

// Categories: the exact, case-sensitive name gives the code ("Unit" reads as 13, which
// is written "Master"); any other text gives 0.
int categoryFromName(const char* name);
const char* categoryName(int code);
