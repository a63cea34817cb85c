/*
 * Reads, writes and copies every sub-kind of type definition as one common record: the base part,
 * the box and the sub-kind. Fields, keys and cases live in memory only and take no part in writing
 * or copying. The makers of new members name or number them by the present count and set their
 * owner, but leave adding them to the caller, who owns them until then.
 */
#include "network/TopicStruct.h"

#include <cstdio>
#include <cstring>

#include "network/DiagramAnchors.h"

namespace {
// From this version a record starts with the full record part.
constexpr int kRecordPartFrom = 660;

const char* nameOr(const char* text, const char* fallback) { return text && *text ? text : fallback; }
}  // namespace

TopicStruct::TopicStruct(int x_, int y_, const char* text) : TopicStruct(kPlain, x_, y_, text) {}

TopicStruct::TopicStruct(int subKind_, int x_, int y_, const char* text)
    : BaseObj(kKind, text), subKind(subKind_), x(x_), y(y_)
{}

TopicStruct::TopicStruct(const TopicStruct& source) : BaseObj(kKind, nullptr)
{
    // copyTo is not const, hence the cast. The object under construction is already a TopicStruct
    // at this point, so the dynamic_cast in copyTo succeeds and the whole record part is copied.
    const_cast<TopicStruct&>(source).copyTo(this);
}

void TopicStruct::write(FILE* file)
{
    BaseObj::write(file);
    fprintf(file, "%d\t%d\t%d\t%d\n", w, h, x, y);
    fprintf(file, "%d\n", subKind);
}

void TopicStruct::read(FILE* file, int version)
{
    startRead();
    // Older files hold only the Base and BaseCode parts, in that order; taking the full part from
    // version 659 would misplace all that follows.
    if (version >= kRecordPartFrom) {
        BaseObj::read(file, version);
    } else {
        Base::read(file, version);
        BaseCode::read(file, version);
    }
    // A failed scan is noted and reading goes on; the list asks readDamaged afterwards and drops
    // the record.
    scanned(fscanf(file, "%d\t%d\t%d\t%d\n", &w, &h, &x, &y) == 4);
    scanned(fscanf(file, "%d\n", &subKind) == 1);
    scanned(!ferror(file));
}

void TopicStruct::getAnchor(int number, Point2i* point) { anchorAt(anchors, 4, number, point); }

int TopicStruct::hitAnchor(int px, int py) { return hitAnchors(anchors, 4, px, py); }

void TopicStruct::relink()
{
    needsRelink = 0;
    assignId();
}

void TopicStruct::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<TopicStruct*>(destRecord);
    // A target of another class, or the record itself, gets only the base treatment.
    if (!dest || dest == this) {
        BaseObj::copyTo(destRecord);
        return;
    }
    BaseObj::copyTo(dest);
    dest->copiedWord = copiedWord;
    dest->subKind = subKind;
    dest->x = x;
    dest->y = y;
    dest->w = w;
    dest->h = h;
    for (int i = 0; i < 4; ++i)
        dest->anchors[i] = anchors[i];
    // Reset after the base copy so that the copy counts as unnumbered and add gives it an id of
    // its own. The owner is not copied either; the list that takes the copy sets it.
    dest->id = -1;
}

TopicType::TopicType(int x_, int y_, const char* text) : TopicStruct(kType, x_, y_, nameOr(text, "Topic")) {}

TopicField* TopicType::newField() const
{
    auto* field = new TopicField;
    // With two fields present the name is "Field~3". Two calls without adding the first result
    // give the same name twice.
    snprintf(field->name, sizeof field->name, "Field~%d", fields.count + 1);
    // The owner is stored as void*, so it must be cast back to TopicType and to no other class.
    field->owner = const_cast<TopicType*>(this);
    return field;
}

TopicEnum::TopicEnum(int x_, int y_, const char* text) : TopicStruct(kEnum, x_, y_, nameOr(text, "Enum")) {}

TopicKey* TopicEnum::newKey() const
{
    auto* key = new TopicKey;
    snprintf(key->name, sizeof key->name, "Key~%d", keys.count + 1);
    // Names count from 1 and values from 0: the first key is "Key~1" with value 0, the third
    // "Key~3" with value 2.
    key->value = keys.count;
    key->owner = const_cast<TopicEnum*>(this);
    return key;
}

TopicUnion::TopicUnion(int x_, int y_, const char* text) : TopicStruct(kUnion, x_, y_, nameOr(text, "Union")) {}

TopicCase* TopicUnion::newCase() const
{
    auto* unionCase = new TopicCase;
    unionCase->number = cases.count + 1;
    unionCase->owner = const_cast<TopicUnion*>(this);
    return unionCase;
}
