#pragma once
// The definition of one CIGI packet (kind 127) that a scenario sends to or receives from
// an image generator: when it runs, the entity data model its handler uses, its code and
// user data, and through its exit arrow the packet that follows it.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/StateObj.h"
#include "logicdefs/ReadCheck.h"
#include "network/DefinitionUserData.h"

class PacketList;

class CigiPkt : public StateObj, public ReadCheck {
public:
    static constexpr int kKind = 127;

    CigiPkt(int x, int y, const char* name);
    // An empty record into which the source copies itself.
    CigiPkt(const CigiPkt& source);
    CigiPkt& operator=(const CigiPkt&) = delete;
    ~CigiPkt() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new CigiPkt(*this); }
    void getAnchor(int number, Point2i* point) override;
    void relink() override;
    int check() override { return 1; }
    void refresh() override { prepareUserData(); }
    Base* forget(Base* record) override;
    const char* getError() override { return nullptr; }
    void spareActionC() override {}
    int hitAnchor(int px, int py) override;
    void spareActionD() override {}
    UsrInterface* getInterface() override { return userData.get(); }
    void keepValues() override { userData.keepValues(); }
    void clearValues() override { userData.clearVariables(); }
    void deselect() override;
    int spareQueryG() override { return 0; }
    int specialFlag() override { return 1; }
    void copyTo(BaseObj* dest) override;

    // 1 when the packet is sent.
    int isSent() const { return direction == 0 ? 1 : 0; }
    int getDirection() const { return direction; }
    // An entry (2) or exit (3) point beside the box; 1 when made.
    int createPoint(int type);
    void setPosition(int px, int py);
    void prepareUserData();
    void setInterface(const UsrInterface* other) { userData.set(this, other); }
    void dropInterface() { userData.drop(this); }
    void ensureInterface() { userData.ensure(this); }
    // The entry point (kind 2) or the exit point (kind 3) is deleted; nothing else.
    void deletePointObject(const BaseObj* point);
    void setLabel(const char* text);
    // Blanks are removed.
    void setCompactName(const char* text);
    void setDataModel(const char* text);

    CycleRate cycleRate;
    char compactName[80] = {};
    char label[80] = {};
    char dataModel[80] = {};
    int16_t direction = 0;
    int16_t option = 0;
    int16_t trace = 1;
    int16_t trigger = 0;
    int16_t always = 0;
    Point2i anchors[6];
    CodeBlock userCode;
    int32_t homeX = 0;
    int32_t homeY = 0;
    DefinitionUserData userData;
    PacketList* list = nullptr;  // not owned: the list in which the arrow finds its target
};
