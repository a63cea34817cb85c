#pragma once
// A data model of a model definition (kind 40) and the base of its other items
// (components, MATLAB, Simulink and GL Studio definitions): a box of the model's
// diagram with the user variables the run-time object takes, the names it answers to
// and a link to another item of its model.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CodeBlock.h"
#include "foundation/Array.h"

class UsrInterface;

// The fixed text fields of the items hold at most this many characters.
inline constexpr int kItemTextMax = 79;

class DModRep : public BaseObj {
public:
    static constexpr int kKind = 40;

    // A new item at (x, y) whose user data takes the given name.
    DModRep(int x, int y, const char* name);
    DModRep(const DModRep& source);
    DModRep& operator=(const DModRep&) = delete;
    ~DModRep() override;

    // An item keeps the id it was read with, or -1.
    void assignId() override {}
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    Base* clone() override { return new DModRep(*this); }
    void relink() override;
    int check() override;
    void refresh() override { postLink(); }
    Base* forget(Base* record) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    void getAnchor(int number, Point2i* point) override;
    int hitAnchor(int px, int py) override;
    void spareActionC() override {}
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    const char* getCode() override { return nullptr; }
    UsrInterface* getInterface() override { return userData; }
    int isEnabled() override { return disabled ? 0 : 1; }
    int isDisabled() override { return disabled ? 1 : 0; }

    // Fills a copy of this item's class.
    using BaseObj::copyInto;
    virtual void copyInto(DModRep* dest) const;
    virtual void postLink();

    // The link name, and the item of that name in the item's own model (any kind).
    void setLink(const char* text);
    void setLibrary(const char* text, const char* libraryClass, const char* libraryText);
    // Appends a copy of the text unless it is empty or already listed.
    void addName(const char* text);
    void removeName(const char* text);
    int hasName(const char* text) const;
    // The item's name, or that of an item down its chain of linked items.
    int chainHasName(const char* text) const;
    // 1 when the last read found every field it scans.
    int readDamaged() const { return damaged; }

    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int16_t disabled = 0;
    int16_t libraryAllowed = 1;  // in memory only: the data-model list refuses a library item when 0
    int16_t flags[2] = {0, 0};
    BaseObj* extraLink = nullptr;      // not owned; nothing sets it
    BaseObj* linkedItem = nullptr;     // not owned: the item named linkName
    UsrInterface* userData = nullptr;  // owned
    FArray<char> nameList;             // the other names the item answers to
    KArray<BaseObj> unstored;
    int32_t library = 0;
    char className[kItemTextMax + 1] = {};
    char classText[kItemTextMax + 1] = {};
    int16_t boxFlags[2] = {0, 1};
    CodeBlock itemCode;  // the item's own code, after its flags in the file
    char linkName[kItemTextMax + 1] = {};
    int32_t checkWord = 0;
    // What the file gave for extraLink, written back while no link is set.
    int32_t extraNumber = 0;
    char extraName[kItemTextMax + 1] = {};

protected:
    // The item part of the derived classes: the record named recordName, its user data
    // named interfaceName.
    DModRep(int kind, int x, int y, const char* recordName, const char* interfaceName);
    // An empty item of the kind that a copy fills.
    explicit DModRep(int kind);

    void copyItemFields(DModRep* dest) const;
    // Renames the user-data group of the interface; the record then decides.
    int renameWith(UsrInterface* data, const char* text, int checkUnique, bool inCode);
    void postLinkOf(UsrInterface* data);
    bool scanned(bool ok)
    {
        if (!ok)
            damaged = 1;
        return ok;
    }

    int32_t damaged = 0;
};

// Copies text into a fixed field, cut to fit.
template <size_t N>
void setItemText(char (&field)[N], const char* text)
{
    snprintf(field, N, "%s", text ? text : "");
}
