#pragma once
// The definition of one DIS PDU handler (kind 55): the PDU kind it handles, whether it
// sends or receives, when it runs, the entity data model it fills or reads, its code and
// user data, and through its exit arrow the handler that follows it.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/StateObj.h"
#include "logicdefs/ReadCheck.h"
#include "network/DefinitionUserData.h"

class PduList;

class PduRep : public StateObj, public ReadCheck {
public:
    static constexpr int kKind = 55;
    // DIS PDU kind codes run from 0 "Other" to 72 "Attribute".
    static constexpr int kLastKind = 72;

    PduRep(int x, int y, const char* name);
    // An empty record into which the source copies itself.
    PduRep(const PduRep& source);
    PduRep& operator=(const PduRep&) = delete;
    ~PduRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new PduRep(*this); }
    void getAnchor(int number, Point2i* point) override;
    void relink() override;
    int check() override { return 1; }
    void refresh() override { prepareUserData(); }
    Base* forget(Base* record) override;
    Base* getProblem() override { return nullptr; }
    const char* getError() override { return nullptr; }
    void spareActionC() override {}
    int hitAnchor(int px, int py) override;
    void spareActionD() override {}
    UsrInterface* getInterface() override { return userData.get(); }
    void keepValues() override { userData.keepValues(); }
    void clearValues() override { userData.clearVariables(); }
    void deselect() override;
    int spareQueryG() override { return 0; }
    void copyTo(BaseObj* dest) override;

    // 1 when the PDU is sent.
    int isSent() const { return direction == 0 ? 1 : 0; }
    int getDirection() const { return direction; }
    // An entry (2) or exit (3) point beside the box, unless trigger 1 forbids points.
    void createPoint(int type);
    void prepareUserData();
    void setInterface(const UsrInterface* other) { userData.set(this, other); }
    void dropInterface() { userData.drop(this); }
    void ensureInterface() { userData.ensure(this); }
    void setLabel(const char* text);
    void setDataModel(const char* text);

    // "Other" to "Attribute"; "???" outside 0-72.
    static const char* kindName(int code);
    // The code of a name, compared exactly or ignoring case; -1 for an unknown name.
    static int kindByName(const char* text);

    CycleRate cycleRate;
    char label[80] = {};
    char dataModel[80] = {};
    int32_t pduKind = 0;
    int16_t direction = 0;
    int16_t option = 0;
    int16_t trace = 1;
    int16_t trigger = 0;
    int16_t always = 0;
    CodeBlock userCode;
    int32_t homeX = 0;
    int32_t homeY = 0;
    DefinitionUserData userData;
    PduList* list = nullptr;  // not owned: the list in which the arrow finds its target
};
