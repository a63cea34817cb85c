/*
 * Defines the in-memory records for HLA data types as a hierarchy over the database's BaseObj.
 * OmtRep declares write and read for the part that records share, and pure hooks, writeKind and
 * readKind, that a concrete kind fills with its own lines; clearKind empties the texts and lists a
 * kind holds. Records are copied through clone and refer to one another with plain pointers, while
 * fields and enumerators are value structs kept in vectors. A variant record extends the fixed
 * record, and omtSortByName orders the value lists by name.
 */
#pragma once
// The records of an HLA object model: a common base with the item's object-model name,
// its diagram box and level, and the six data-type kinds (basic representation, simple
// type, array, enumeration, fixed record, variant record). Classes and interactions
// are in OmtClass.h.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "dbmodel/BaseObj.h"

inline constexpr int kOmtItemKind = 90;

enum OmtTypeKind : int32_t {
    kOmtEnum = 0,
    kOmtComplex = 1,
    kOmtClass = 2,
    kOmtInteraction = 3,
    kOmtVariant = 5,
    kOmtArray = 6,
    kOmtBasic = 7,
    kOmtSimple = 8,
};

// The 16-bit members limit coordinates to -32768 to 32767, though OmtRep's constructor takes plain
// ints. In a file the height is the fourth number of the box line: 1 2 3 4 gives height 4.
struct OmtBox {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
};

class OmtRep : public BaseObj {
public:
    // The size of a new record's box in the diagram.
    static constexpr int16_t kBoxWidth = 120;
    static constexpr int16_t kBoxHeight = 60;

    OmtRep(int32_t typeKind, int x, int y, const char* text);
    // Reached from the kinds' implicit copy constructors, which then copy their own members one by
    // one: strings and vectors are duplicated, but record pointers in a clone still point at the
    // same records as in the source.
    OmtRep(const OmtRep& other);
    // Since a record cannot be assigned, std::swap and omtSortByName do not work on record
    // objects, just on structs such as OmtField.
    OmtRep& operator=(const OmtRep&) = delete;

    virtual void noop() {}
    virtual OmtRep* parent() const { return nullptr; }
    virtual int hasParent() const { return 0; }
    virtual int getNumber() const { return -1; }
    virtual const char* typeName() const = 0;
    virtual void setFlags(int value) { flags = value; }
    virtual void raiseLevel(int) {}

    // The record's whole line set after the BaseObj record.
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    int rename(const char* text, int checkUnique) override;
    const char* getError() override;

    void setHlaName(const char* text);
    // "HLA" + the name with a lower-case first letter for standard items that lack it.
    std::string prefixedName() const { return prefixedMemberName(hlaName); }
    // Takes the name as a parameter so that a member can be prefixed by the rule of the record
    // that holds it. With standard set to "true", objectRoot becomes HLAobjectRoot.
    std::string prefixedMemberName(const char* member) const;

    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    void getAnchor(int, Point2i*) override {}
    void spareActionC() override {}
    int hitAnchor(int, int) override { return -1; }
    void spareActionD() override {}
    BaseObj* getPoint(int) override { return nullptr; }
    BaseObj* attachPoint(BaseObj*) override { return nullptr; }
    int canAttach(int) override { return 0; }
    void deletePoint(int) override {}

    int32_t typeKind;
    // Room for 511 characters and the terminator. A blank or empty name in a file is replaced on
    // reading by the record's own name with its line ends taken out.
    char hlaName[512] = {};
    char note[64] = {};
    char standard[10] = {};
    OmtBox box;
    int16_t level = 0;
    int16_t mark = 0;
    int32_t errorFlag = 0;

protected:
    virtual void writeKind(FILE* file) = 0;
    virtual void readKind(FILE* file, int version) = 0;
    // Frees what the kind owns before a read.
    virtual void clearKind() {}
};

class OmtBasic : public OmtRep {
public:
    OmtBasic() : OmtBasic(0, 0, "???") {}
    OmtBasic(int x, int y, const char* text) : OmtRep(kOmtBasic, x, y, text) {}
    const char* typeName() const override { return "Basic"; }
    void raiseLevel(int n) override;
    Base* clone() override { return new OmtBasic(*this); }
    void setBasic(const char* name, int bits, const char* interpretation, const char* endian, const char* encoding);

    int32_t size = 8;
    char endian[20] = {};
    std::string interpretation;
    std::string encoding;

protected:
    void writeKind(FILE* file) override;
    void readKind(FILE* file, int version) override;
    void clearKind() override;
};

class OmtSimple : public OmtRep {
public:
    OmtSimple() : OmtSimple(0, 0, "???") {}
    OmtSimple(int x, int y, const char* text) : OmtRep(kOmtSimple, x, y, text) {}
    const char* typeName() const override { return "Simple"; }
    void setFlags(int value) override;
    Base* clone() override { return new OmtSimple(*this); }
    void setSimple(const char* name, const char* representation, const char* units, const char* resolution,
                   const char* accuracy, const char* semantics);

    char representation[512] = {};
    char remark[64] = {};
    char units[50] = {};
    char resolution[10] = {};
    char accuracy[52] = {};
    std::string semantics;
    OmtRep* representationRec = nullptr;  // not owned, not stored

protected:
    void writeKind(FILE* file) override;
    void readKind(FILE* file, int version) override;
    void clearKind() override { semantics.clear(); }
};

class OmtArray : public OmtRep {
public:
    OmtArray() : OmtArray(0, 0, "???") {}
    OmtArray(int x, int y, const char* text) : OmtRep(kOmtArray, x, y, text) {}
    const char* typeName() const override { return "Array"; }
    void setFlags(int value) override;
    Base* clone() override { return new OmtArray(*this); }
    void setArray(const char* name, const char* elementType, const char* cardinality, const char* encoding,
                  const char* semantics);

    char elementType[512] = {};
    char cardinality[30] = {};
    char encoding[34] = {};
    std::string semantics;
    std::vector<OmtRep*> refs;  // not owned, not stored

protected:
    void writeKind(FILE* file) override;
    void readKind(FILE* file, int version) override;
    void clearKind() override { semantics.clear(); }
};

struct OmtEnumerator {
    char name[512] = "Enum";
    int32_t value = -1;
};

class OmtEnum : public OmtRep {
public:
    OmtEnum() : OmtEnum(0, 0, "???") {}
    OmtEnum(int x, int y, const char* text) : OmtRep(kOmtEnum, x, y, text) {}
    const char* typeName() const override { return "Enumeration"; }
    void raiseLevel(int n) override;
    Base* clone() override { return new OmtEnum(*this); }
    // The first duplicate name or value, as a scratch text; null when there is none.
    const char* getError() override;
    void setEnum(const char* name, const char* representation, const char* semantics);
    void addEnumerator(const char* name, int value);
    OmtEnumerator* findEnumerator(const char* name);
    // 0 by name, 1 by value; answers the number of enumerators less one.
    int sortEnumerators(int mode);
    const char* valueTypeName() const;
    static OmtEnumerator newEnumerator() { return {}; }

    // Stays at this default for files before version 229, which do not hold it.
    int32_t enumMode = 1;
    // A 16 read from a file older than version 684 is turned into 32; from 684 on it is kept.
    int32_t size = 32;
    char representation[30] = {};
    std::string semantics;
    std::vector<OmtEnumerator> enumerators;

protected:
    void writeKind(FILE* file) override;
    void readKind(FILE* file, int version) override;
    void clearKind() override;
};

struct OmtField {
    char name[512] = "Field";
    char datatype[512] = "Type";
    char resolution[20] = "NA";
    char cardinality[30] = "1";
    char units[10] = "NA";
    char accuracy[10] = "perfect";
    char accuracyCondition[40] = "always";
    char note[66] = {};
    std::string semantics;

    void write(FILE* file) const;
    // withSemantics is needed because files before version 119 have no semantics line after a
    // field; expecting one there would swallow the next line.
    void read(FILE* file, int withSemantics);
};

class OmtComplex : public OmtRep {
public:
    OmtComplex(int x, int y, const char* text) : OmtComplex(kOmtComplex, x, y, text) {}
    const char* typeName() const override { return "Complex"; }
    void setFlags(int value) override;
    Base* clone() override { return new OmtComplex(*this); }
    OmtField* findField(const char* name);
    int sortFields();
    static OmtField newField() { return {}; }

    // Files before version 212 have no encoding line, so this default survives the read.
    char encoding[30] = "HLAfixedRecord";
    std::string semantics;
    std::vector<OmtField> fields;
    std::vector<OmtRep*> refs;  // not owned, not stored

protected:
    OmtComplex(int32_t kind, int x, int y, const char* text) : OmtRep(kind, x, y, text) {}
    void writeKind(FILE* file) override;
    void readKind(FILE* file, int version) override;
    void clearKind() override;
};

// Being an OmtComplex, it inherits the field list, the lookup and the sort, but typeKind is
// kOmtVariant, so a test for kOmtComplex does not match it. Its overrides of the three kind hooks
// replace the base versions, so the inherited fields need handling there too.
class OmtVariant : public OmtComplex {
public:
    OmtVariant(int x, int y, const char* text) : OmtComplex(kOmtVariant, x, y, text) {}
    const char* typeName() const override { return "Variant"; }
    Base* clone() override { return new OmtVariant(*this); }

    OmtField discriminant;

protected:
    void writeKind(FILE* file) override;
    void readKind(FILE* file, int version) override;
    void clearKind() override;
};

// Sorts by name with repeated adjacent swaps (stable, byte-wise); answers count less one.
template <class T>
int omtSortByName(std::vector<T>& list)
{
    // Starts true so that the first pass runs; the loop ends after a pass without a swap. C, A, B
    // becomes A, B, C in the first pass, and the second pass confirms it.
    bool moved = true;
    while (moved) {
        moved = false;
        for (std::size_t i = 1; i < list.size(); ++i)
            if (std::strcmp(list[i - 1].name, list[i].name) > 0) {
                // The comparison is strict: swapping equal names as well would keep moved true and
                // the loop would not end. Whole elements move, so a pointer to an element taken
                // earlier may then see another element's content.
                std::swap(list[i - 1], list[i]);
                moved = true;
            }
    }
    // An empty list answers -1, a single element 0.
    return static_cast<int>(list.size()) - 1;
}
