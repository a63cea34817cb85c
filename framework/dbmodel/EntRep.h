#pragma once
// An entity definition: the logics, knowledge bases, models and behaviour
// trees it runs, its events, facts, orders and user code, how it is drawn and
// the class the generator writes for it. Catalogue entries (kind 63) and
// entities placed in a scenario (kind 14) are both entity definitions.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseList.h"
#include "dbmodel/CodeBlock.h"
#include "dbmodel/CodePair.h"
#include "dbmodel/EntScnRep.h"
#include "dbmodel/EventList.h"
#include "dbmodel/FactList.h"
#include "dbmodel/LabelStyle.h"
#include "dbmodel/ObjList.h"
#include "dbmodel/OrderList.h"

class BaseBhv;
class BhvRep;
class PointRep;
class RoutineRep;
struct TextureRef;

inline constexpr int kEntityKind = 14;
inline constexpr int kCatalogKind = 63;

// A 3D-model reference of an entity definition.
struct ModelRef {
    int16_t modelWord1 = 0;
    int16_t modelWord2 = 1;
    float scale = 1.0f;
    float tripleA[3] = {0, 0, 0};
    float tripleB[3] = {0, 0, 0};
    char* path = nullptr;  // owned
    uint64_t workWord = 0;
};

// The fewest bytes an entity definition takes in any version of the format: its record
// base (a name token and four numbers, each with its separator) and its position line
// of four or five numbers. A list whose count the rest of the file cannot hold at that
// size is refused before any entity is made for it.
inline constexpr int kLeastEntityBytes = 18;

class EntRep : public EntScnRep, public BaseList {
public:
    EntRep();
    EntRep(ScnRep* scenario, int kind, const char* name);
    EntRep(ScnRep* scenario, int kind);
    // A definition copy of the source (null: an empty definition of kind 14).
    explicit EntRep(const EntRep* source);
    ~EntRep() override;

    // Record operations.
    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    Base* clone() override;
    Base* getSelected(int) override { return nullptr; }
    Base* isSelected() override { return nullptr; }
    void setScenario(ScnRep* scn) override;
    void relink() override;
    int check() override;
    void refresh() override;
    Base* forget(Base* record) override;
    int spareQueryC() override { return 0; }
    void instanceHook() override {}
    void entityHookB() override {}
    // List interface: an entity is no list of records.
    BaseObj* find(const char*) override { return nullptr; }
    ObjList* items() override { return nullptr; }

    void readFromSideFile(FILE* file, int version, const char* folder);

    // Copies.
    void copyTo(EntRep* target) const;
    void copyInstance(EntRep* target) const;
    void copySelections(ObjList& sourceList, int mode, ObjList& targetList, EntRep* target) const;

    // A routine that goes away leaves the plan.
    void forgetRoutine(const RoutineRep* routine);
    void deleteSelections();
    void setSourceName(const char* text);
    BaseObj* findByKindId(int wantedKind, int wantedId);
    BaseObj* findById(int wantedId);
    void collectRefsTo(int defKind, BaseObj* def, KArray<BaseObj>& list);
    void keepValues();
    void resetValues();
    void bindClasses();
    void selectionHook(int value);

    // Symbols and icons.
    void setSymbolById(int symbolKind, int id, int copyStyle);
    void setSymbol(int symbolKind, const char* name, int copyStyle);
    void setIcon(const char* path, int copyStyle);
    void setModelFile(ModelRef& ref, const char* path, float scale);
    void resetIcon();
    void resetModelRefs();
    int isClass(const char* text) const;
    int matchesExtra(const char* text) const;

    // Selection editing and queries.
    BhvRep* addLogic(BaseObj* def, int withEntry, int dx, int dy);
    BhvRep* addKnowledge(BaseObj* def, int withEntry, int dx, int dy);
    BhvRep* addBehaviorTree(BaseObj* def, int withEntry, int dx, int dy);
    BhvRep* addModel(BaseObj* def, int dx, int dy);
    BhvRep* addSelection(BhvRep* ref);
    int removeLogicsOf(BaseObj* def, int remove);
    int removeKnowledgeOf(BaseObj* def, int remove);
    int removeTreesOf(BaseObj* def, int remove);
    int removeModelsOf(BaseObj* def, int remove);
    void removeModelsOfItems(BaseObj* model, int remove);
    int removeLogicRef(BhvRep* ref, int mode);
    int removeKnowledgeRef(BhvRep* ref, int mode);
    int removeTreeRef(BhvRep* ref, int mode);
    int removeModelRef(BhvRep* ref, int mode);
    void removeBehavior(BaseObj* ref, int mode);
    int removeLabel(BaseObj* label);
    int hasLogicFor(const BaseObj* def) const { return listHasDefinition(slct_logk, def); }
    int hasKnowledgeFor(const BaseObj* def) const { return listHasDefinition(slct_know, def); }
    int hasModelFor(const BaseObj* def) const { return listHasDefinition(slct_modl, def); }
    int hasTreeFor(const BaseObj* def) const { return listHasDefinition(slct_bhvt, def); }
    int hasLogicNamed(const char* text) const { return listHasDefinitionNamed(slct_logk, text); }
    int hasKnowledgeNamed(const char* text) const { return listHasDefinitionNamed(slct_know, text); }
    int hasModelNamed(const char* text) const { return listHasDefinitionNamed(slct_modl, text); }
    int hasTreeNamed(const char* text) const { return listHasDefinitionNamed(slct_bhvt, text); }
    BhvRep* findModelRefFor(const BaseObj* def) const;
    BaseObj* findComponent(const char* text, int exact);
    BaseObj* findDataModel(const char* text, int exact);
    BaseObj* findBehavior(int wantedKind, const char* text, const char* description, const BaseObj* except);
    BaseObj* findTargetOf(BaseObj* record);
    const char* uniqueSelectionName(const char* text, int refKind);
    // The selection list of a reference kind (15, 16, 39, 136), else null.
    ObjList* selectionsOfKind(int refKind);
    // A new selection of the kind (15, 16, 39, 136) for this entity, else null.
    BhvRep* newSelection(int refKind);
    // The same for a record read from a file, which makes the transition arrow itself.
    BhvRep* newSelectionToRead(int refKind);
    void scenarioHook(Base*) {}
    BaseObj* groupLookup(int, BaseObj*) { return nullptr; }

    // 0 when the last read met a selection or label count that the rest of the file
    // cannot hold: the read stopped there, before making any of them.
    int readWhole() const { return damaged ? 0 : 1; }

    static int listHasDefinition(const ObjList& list, const BaseObj* def);
    static int listHasDefinitionNamed(const ObjList& list, const char* text);

    int16_t instanceWord = 1;
    int16_t editorX = 100;
    int16_t editorY = 80;
    KArray<BaseObj> slct_logk;
    KArray<BaseObj> slct_know;
    KArray<BaseObj> slct_modl;
    KArray<BaseObj> slct_bhvt;
    FactList facts;
    EventList events;
    OrderList orders;
    CodeBlock code1;
    CodeBlock code2;
    CodePair codePair;
    // Icon block.
    int16_t symbolId = 0;
    int16_t symbolKind = 1;
    int16_t symbolParam = 0;
    int16_t iconWord1 = 0;
    int16_t iconWord2 = 0;
    float iconScale = 1.0f;
    char* iconPath = nullptr;         // owned
    TextureRef* iconImage = nullptr;  // owned when its id is 0, else a catalogue's
    ModelRef modelRef2;
    ModelRef modelRef1;
    uint64_t workWord = 0;
    LabelStyle labelStyle;
    char* className = nullptr;   // owned
    char* extraText = nullptr;   // owned
    char* sourceName = nullptr;  // owned; never "default"
    char* lookupName = nullptr;  // owned
    int16_t recordWord1 = 0;
    int16_t recordWord2 = 0;
    int16_t recordWord3 = 1;
    BaseObj* lookupResult = nullptr;  // not owned
    BhvRep* group_logk = nullptr;     // not owned
    BhvRep* group_know = nullptr;
    BhvRep* group_modl = nullptr;
    BhvRep* group_bhvt = nullptr;
    KArray<BaseObj> labl_logk;
    KArray<BaseObj> labl_know;
    KArray<BaseObj> labl_modl;
    KArray<BaseObj> labl_bhvt;
    bool damaged = false;

private:
    // Member copies that this definition's copy steps made; deleted with it.
    KArray<EntRep> madeMembers;

    void construct(ScnRep* scn);
    void copyCommon(EntRep* target) const;
    void copyPathsTo(EntRep* target) const;
    void dropImage();
    void clearLookup();
    BhvRep* addFlowSelection(ObjList& list, BhvRep* group, int refKind, BaseObj* def, int withEntry, int dx, int dy);
    void nameUniquely(BhvRep* ref, const ObjList& list, const char* text, int n);
    int removeRefsOf(ObjList& list, BaseObj* def, int remove);
    int removeRef(ObjList& list, BhvRep* ref, int mode, bool withEntry);
    BaseObj* findModelPart(const char* text, int exact, bool dataModel);
    // false for a count the rest of the file cannot hold (nothing is made for it).
    bool readSelections(FILE* file, int version, ObjList& list, int refKind);
    bool readLabels(FILE* file, int version, ObjList& list);
};

// "::g1::g2::name" for a reference inside groups; "" for null.
const char* entQualifiedName(const BaseBhv* ref);
// The selection, then its members and theirs, each once.
void appendWithSubBehaviors(ObjList& list, BaseBhv* ref);
