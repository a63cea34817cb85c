#pragma once
// A model definition: a named container of components, data models, Matlab
// files, Simulink models and GL Studio components, plus diagram text boxes.
#include <cstdint>

#include "dbmodel/BaseObj.h"
#include "dbmodel/ModelItemList.h"

class ModelList;
class TextRep;

class ModelRep : public BaseObj {
public:
    explicit ModelRep(const char* name = nullptr);
    explicit ModelRep(ModelRep* source);
    ~ModelRep() override;

    void assignId() override;
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new ModelRep(this); }
    void getAnchor(int, Point2i* point) override;
    Base* getSelected(int) override { return nullptr; }
    Base* isSelected() override { return nullptr; }
    void relink() override;
    void refresh() override;
    Base* forget(Base* record) override;
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    void deselect() override {}
    void copyTo(BaseObj* target) override;
    int isEnabled() override { return disabled ? 0 : 1; }
    int isDisabled() override { return disabled; }
    BaseObj* findByName(int wantedKind, const char* wantedName) override;
    BaseObj* findByKindId(int wantedKind, int wanted) override;

    void bindRecords();
    // The linked items of every item list, across the database's models.
    void linkAll(const ModelList* modelList);
    // 1 when the last read found every item whole.
    int readDamaged() const { return damaged; }
    int containsRecord(const BaseObj* record) const;
    int countKind(int wantedKind) const;
    int countName(int wantedKind, const char* wantedName) const;
    int countEnabled(int wantedKind) const;
    void collectEnabled(KArray<BaseObj>* list) const;
    int collectReferrers(const BaseObj* record, KArray<BaseObj>* out) const;
    KArray<BaseObj>* getObjList();
    KArray<BaseObj>* getObjList(int wantedKind);
    BaseObj* addRecord(BaseObj* record);
    BaseObj* addNew(int wantedKind, int x, int y, const char* newName);
    BaseObj* addText(BaseObj* text);
    void removeRecord(BaseObj* record);
    void dropRecords();
    const char* uniqueName(const BaseObj* record);
    const char* nextName(const char* text);

    // The sub-list of a kind code, or null.
    ModelItemList* listOfKind(int wantedKind);
    const ModelItemList* listOfKind(int wantedKind) const;
    // The sub-lists in the order of lookups: components, data models, GL Studio,
    // Simulink, Matlab.
    ModelItemList* searchOrder(int i);
    const ModelItemList* searchOrder(int i) const;

    CompList components;
    DModList dataModels;
    MFilList matlabFiles;
    SFilList simulinkModels;
    GlStList glStudioComponents;
    int32_t disabled = 0;
    int32_t x = 100;
    int32_t y = 100;
    int32_t header = 0;
    int32_t clearing = 0;
    int32_t damaged = 0;
    DArray<BaseObj> texts;  // the model owns its text boxes

private:
    void copyFrom(ModelRep* source);
    int recordCount() const;
    int nameTaken(const char* text);
    std::string firstFreeCandidate(const char* text, bool* found);
};
