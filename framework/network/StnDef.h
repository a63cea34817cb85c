#pragma once
// A STANAG 4586 message definition (kind 126): the message kind's number, its short code
// and words, a note and its parameters. No run-time component is built from it.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "foundation/Array.h"
#include "logicdefs/ReadCheck.h"

class StnDefList;

// One parameter of a message definition.
struct StnParam {
    StnParam() = default;
    // A copy owns its own text.
    StnParam(const StnParam& source);
    StnParam& operator=(const StnParam&) = delete;
    ~StnParam();
    void setText(const char* value);

    char name[80] = {};
    int16_t code1 = 0;
    int16_t code2 = 0;
    int16_t code3 = 0;
    char* text = nullptr;  // owned; null when none
    int16_t code4 = 0;
    char label[22] = {};
    float low = 0;
    float high = 0;
    float factor = 0;
};

class StnDef : public BaseObj, public ReadCheck {
public:
    static constexpr int kKind = 126;

    StnDef(StnDefList* list, int x, int y, const char* name);
    // A copy with its own note and its own parameters.
    StnDef(const StnDef& source);
    StnDef& operator=(const StnDef&) = delete;
    ~StnDef() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new StnDef(*this); }
    void getAnchor(int, Point2i*) override {}
    int check() override { return 1; }
    // A flagged definition is a problem of its list.
    Base* getProblem() override { return words[2] ? this : nullptr; }
    const char* getError() override { return nullptr; }
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    int specialFlag() override { return 1; }
    void copyTo(BaseObj* dest) override;

    // The name when the definition is flagged, else null.
    const char* flaggedName() const { return words[2] ? name : nullptr; }
    // Null or empty leaves no note.
    void setNote(const char* text);
    // Neighbour passes until none swaps: mode 0 by name, 1 by the first code. Answers the
    // parameter count minus one.
    int sortParameters(int mode);
    // A parameter named after the count it would make ("Param~1" first), not added.
    StnParam* newParameter() const;
    int parameterCount() const { return parameters.count; }
    StnParam* parameterAt(int i) const { return parameters.items[i]; }

    int32_t number = 0;
    char shortCode[8] = {};
    int32_t words[3] = {};
    int16_t shortWords[4] = {};
    DArray<StnParam> parameters;
    char* note = nullptr;  // owned; null when none
    int32_t boxX = 0;
    int32_t boxY = 0;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    StnDefList* list = nullptr;  // not owned
};
