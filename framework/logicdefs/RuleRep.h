#pragma once
// Rule definition (kind 30): one row of a knowledge context, with three blocks of user
// code, a value, a flag, a time text and its row place in the editor. The generated
// context classes carry the rules' code; the run time counts the rules only.
#include <cstdint>
#include <cstdio>
#include <string>

#include "dbmodel/Base.h"
#include "dbmodel/CodeBlock.h"
#include "logicdefs/ReadCheck.h"

class CntxtRep;

class RuleRep : public Base, public ReadCheck {
public:
    static constexpr int kKind = 30;
    static constexpr int kContextKind = 29;
    // The time field holds 9 characters and its terminator.
    static constexpr int kTimeSize = 10;
    // The second anchor sits at this x, 25 below the row.
    static constexpr int kAnchorX = 600;
    static constexpr int kAnchorBelow = 25;

    explicit RuleRep(CntxtRep* owner = nullptr, const char* name = nullptr);
    RuleRep(const RuleRep&) = delete;
    RuleRep& operator=(const RuleRep&) = delete;
    ~RuleRep() override;

    // Always a fresh number from the database counter, whatever the rule had.
    void assignId() override;
    // Drops the owner.
    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override;
    // 0: the row place; 1: the second anchor.
    void getAnchor(int number, Point2i* point) override;
    int check() override;
    int spareQueryC() override { return 0; }

    // Stores the row place and moves the second anchor with it; answers y + 25.
    int setPosition(int px, int py);
    int resetAnchor();
    // Code, value, place, anchors, flag and time; the copy has id -1 and no owner.
    void copyTo(RuleRep* dest) const;
    // The owner as the file named it, until the context's relink resolves it.
    const char* pendingOwnerName() const { return ownerName; }
    int pendingOwnerKind() const { return ownerKind; }
    // Forgets the owner named in the file.
    void dropPendingOwner();
    // Sets the owner (null: none) and forgets a pending name.
    void setOwner(CntxtRep* context);
    // A scratch copy with CR and LF turned into blanks, for one-line display.
    static const char* displayText(const char* text);

    CodeBlock blocks[3];
    float value = 1.0f;
    int32_t x = 0;
    int32_t y = 0;
    Point2i anchor{kAnchorX, kAnchorBelow};
    int32_t flag = 1;
    char timeText[kTimeSize] = "00:00:00";  // blanks stored as '_'
    CntxtRep* owner = nullptr;              // not owned
    int32_t ownerKind = kContextKind;

private:
    // The code blocks and the record's own part, which follow the owner; checked, answers
    // whether each block opened with its length (true when not checked).
    bool readBody(FILE* file, int version, bool checked = false);
    // The body read, and whether it came out as the writer lays it: each code block opened
    // by its length, the record's own numbers reached and its kind.
    bool readBodyWhole(FILE* file, int version);
    // The owner named by the word just read (none when empty), then the body.
    void readOwnerAndBody(FILE* file, int version, const std::string& word);
    // After the word "NULL". The word marks a rule without owner, but an owner of that name
    // writes it too, then its kind: a lone number, as is the length that opens the first code
    // block. So the rule is taken as owned only when, read without owner, it comes out
    // damaged and, read with the kind, whole.
    void readAfterNull(FILE* file, int version);
    // Whether the rest of the rule, read from here on a scratch record with an owner's kind
    // first, comes out whole (readBodyWhole).
    static bool readsWholeWithOwner(FILE* file, int version);

    char* ownerName = nullptr;  // owned; the owner named in the file
};
