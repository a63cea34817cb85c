#pragma once
// Interface definitions of the DIS (PduDef, kind 163) and CIGI (PacketDef, kind 162)
// lists: diagram records with a text, a code block and user data, kept and written back.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CodeBlock.h"
#include "logicdefs/ReadCheck.h"
#include "network/DefinitionUserData.h"

class InterfaceDefList;

class InterfaceDef : public BaseObj, public ReadCheck {
public:
    ~InterfaceDef() override;
    InterfaceDef& operator=(const InterfaceDef&) = delete;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    void getAnchor(int number, Point2i* point) override;
    void relink() override;
    int check() override { return 1; }
    void spareActionC() override {}
    int hitAnchor(int px, int py) override;
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    UsrInterface* getInterface() override { return userData.get(); }
    void keepValues() override { userData.keepValues(); }
    void clearValues() override { userData.clearVariables(); }
    void deselect() override { selectCount = 0; }
    void copyTo(BaseObj* dest) override;

    // An empty or absent text leaves none.
    void setText(const char* newText);
    void setPosition(int px, int py);
    void setInterface(const UsrInterface* other) { userData.set(this, other); }
    void dropInterface() { userData.drop(this); }
    void ensureInterface() { userData.ensure(this); }

    int16_t option = 0;
    int16_t optionPair = 0;  // copied with option, never written
    char* text = nullptr;    // owned; null when empty
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    Point2i anchors[4];
    CodeBlock userCode;
    DefinitionUserData userData;
    InterfaceDefList* list = nullptr;  // not owned: the list that holds it

protected:
    // textFrom: the first version whose files hold the text line.
    InterfaceDef(int kind, int x, int y, const char* name, int textFrom);

private:
    int textFrom;
};

class PduDef : public InterfaceDef {
public:
    static constexpr int kKind = 163;
    PduDef(int x, int y, const char* name) : InterfaceDef(kKind, x, y, name, 0) {}
    PduDef(const PduDef& source) : InterfaceDef(kKind, 0, 0, nullptr, 0) { const_cast<PduDef&>(source).copyTo(this); }
    Base* clone() override { return new PduDef(*this); }
};

class PacketDef : public InterfaceDef {
public:
    static constexpr int kKind = 162;
    static constexpr int kTextFrom = 540;
    PacketDef(int x, int y, const char* name) : InterfaceDef(kKind, x, y, name, kTextFrom) {}
    PacketDef(const PacketDef& source) : InterfaceDef(kKind, 0, 0, nullptr, kTextFrom)
    {
        const_cast<PacketDef&>(source).copyTo(this);
    }
    Base* clone() override { return new PacketDef(*this); }
};
