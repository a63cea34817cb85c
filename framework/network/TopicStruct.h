#pragma once
// The type definitions that DDS topics carry (kind 147), written as IDL-like records: a
// plain record, or its kinds TopicType (fields), TopicEnum (keys) and TopicUnion (cases),
// told apart by the sub-kind. Files keep only the record part, so every type definition
// read back is a plain TopicStruct with its sub-kind and no members.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BaseObj.h"
#include "dbmodel/CodeBlock.h"
#include "foundation/Array.h"
#include "logicdefs/ReadCheck.h"

class TopicDef;

class TopicStruct : public BaseObj, public ReadCheck {
public:
    static constexpr int kKind = 147;
    static constexpr int kPlain = 0;
    static constexpr int kType = 148;
    static constexpr int kEnum = 149;
    static constexpr int kUnion = 150;

    TopicStruct(int x, int y, const char* name);
    // The record part of the source; members are not copied.
    TopicStruct(const TopicStruct& source);
    TopicStruct& operator=(const TopicStruct&) = delete;
    ~TopicStruct() override = default;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    // A plain record of the same sub-kind, whatever kind this one is.
    Base* clone() override { return new TopicStruct(*this); }
    void getAnchor(int number, Point2i* point) override;
    void relink() override;
    int check() override { return 1; }
    Base* getProblem() override { return nullptr; }
    const char* getError() override { return nullptr; }
    void spareActionC() override {}
    int hitAnchor(int px, int py) override;
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}
    void deselect() override { selectCount = 0; }
    int specialFlag() override { return 1; }
    void copyTo(BaseObj* dest) override;

    int32_t copiedWord = 0;  // copied with the record, never written
    int32_t subKind = kPlain;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    Point2i anchors[4];
    TopicDef* list = nullptr;  // not owned: the list that holds it

protected:
    TopicStruct(int subKind, int x, int y, const char* name);
};

// One field of a type or a union case.
struct TopicField {
    char name[80] = {};
    int32_t idlType = 1;
    int32_t word = 0;
    int16_t shortWord = 0;
    char text[80] = {};
    CodeBlock code;
    BaseObj* link = nullptr;  // not owned; never set in this system
    void* owner = nullptr;    // the type or case, not owned
};

// One key of an enumeration.
struct TopicKey {
    char name[80] = {};
    int32_t value = 0;
    void* owner = nullptr;  // the enumeration, not owned
};

// One case of a union with its fields.
struct TopicCase {
    int32_t number = 0;
    DArray<TopicField> fields;
    void* owner = nullptr;  // the union, not owned
};

class TopicType : public TopicStruct {
public:
    TopicType(int x, int y, const char* name);
    TopicType(const TopicType& source) : TopicStruct(source) {}
    // A field named after the count it would make ("Field~1" first), not added.
    TopicField* newField() const;

    char text[80] = {};  // not kept in files
    DArray<TopicField> fields;
};

class TopicEnum : public TopicStruct {
public:
    TopicEnum(int x, int y, const char* name);
    TopicEnum(const TopicEnum& source) : TopicStruct(source) {}
    // A key named after the count it would make ("Key~1" first) valued with the count
    // before it, not added.
    TopicKey* newKey() const;

    DArray<TopicKey> keys;
};

class TopicUnion : public TopicStruct {
public:
    TopicUnion(int x, int y, const char* name);
    TopicUnion(const TopicUnion& source) : TopicStruct(source) {}
    // A case numbered after the count it would make (1 first), not added.
    TopicCase* newCase() const;

    DArray<TopicCase> cases;
};
