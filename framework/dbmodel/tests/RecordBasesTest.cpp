#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestRecords.h"
#include "dbmodel/RecordDirectory.h"
#include "foundation/Identifiers.h"

#include "foundation/AddressSanitizer.h"

using namespace dbtest;

TEST(RootName, ConstructorStartsFromTheKindCode)
{
    struct Row {
        const char* label;
        int kind;
        const char* given;
        const char* expected;
    };
    // A null or empty name leaves the code of the kind in place, and a kind without a code gives
    // three question marks.
    const std::vector<Row> rows = {
        {"null name keeps the code", 14, nullptr, "Ent"},
        {"empty name keeps the code", 17, "", "Scn"},
        {"kind without code", 15, nullptr, "???"},
        {"given name is filtered", 14, "my tank-1", "my_tank_1"},
    };
    for (const Row& row : rows) {
        Root root(row.kind, row.given);
        EXPECT_STREQ(root.name, row.expected) << row.label;
        EXPECT_EQ(root.id, -1) << row.label;
    }
    Root plain;
    EXPECT_STREQ(plain.name, "???");
    // Each character a name may not hold is filtered as the identifier maker filters it,
    // whichever one the text holds alone; an identifier is kept as it stands.
    for (const char c : std::string(" -/.,;\t&<>#\r\n")) {
        const std::string given = std::string("a") + c + "b";
        Root root(14, given.c_str());
        EXPECT_STREQ(root.name, makeIdentifier(given.c_str(), nullptr)) << int(c);
        // The name must also differ from the given text, so the check would fail if neither side
        // filtered the character.
        EXPECT_STRNE(root.name, given.c_str()) << int(c);
    }
    Root kept(14, "Tank_2");
    EXPECT_STREQ(kept.name, "Tank_2");
}

TEST(RootName, SetNameKeepsWidthOnlyForTheSameText)
{
    Root root(14, "Tank");
    // nameWidth stores its result in labelWidth. Setting the same text keeps the 24, while a
    // changed text resets it to 0, since the old measure no longer fits.
    root.nameWidth();
    EXPECT_EQ(root.labelWidth, 24);
    root.setName("Tank");
    EXPECT_EQ(root.labelWidth, 24);
    root.setName("Big Tank");
    EXPECT_STREQ(root.name, "Big_Tank");
    EXPECT_EQ(root.labelWidth, 0);
    // A second argument of 0 stores the text unfiltered, and 1 filters it first. A blank still
    // counts as valid in a raw name, but an asterisk does not.
    root.setNameRaw("a b", 0);
    EXPECT_STREQ(root.name, "a b");
    EXPECT_EQ(root.hasValidName(), 1);
    root.setNameRaw("a*b", 0);
    EXPECT_EQ(root.hasValidName(), 0);
}

// Every name a record gives up is barred to a pointer kept to it, wherever the record
// kept it (in itself or on the heap), and a name set from the record's own text is copied
// before the old one goes. A null step sets the record's own name again.
TEST(RootName, ANameGivenUpIsBarredToAKeptPointer)
{
    struct Row {
        const char* label;
        const char* made;
        std::vector<const char*> names;
    };
    // The rows mix short and long texts so that storage changes in both directions, and the null
    // steps give the record its own name as the source.
    const std::vector<Row> rows = {
        {"short names after the code", nullptr, {"Tank", "T2", "T3"}},
        {"a long name, then short ones", nullptr, {"a name longer than the record holds", "T2", "T3"}},
        {"made with a long name", "a_made_name_longer_than_the_record_holds", {"T1", "T2"}},
        {"its own name again", "Tank", {nullptr, nullptr, "T2", nullptr}},
        {"an empty name", nullptr, {"", "T2"}},
    };
    for (const Row& row : rows) {
        Root root(14, row.made);
        for (const char* next : row.names) {
            // The expected text is copied before the call, because on a null step it lies in the
            // very storage that the record is about to give up.
            const std::string expected = next ? next : root.name;
            // Just the address is kept: it is compared and looked up afterwards, but its text is
            // not read again.
            const char* old = root.name;
            root.setNameRaw(next ? next : root.name, 0);
            EXPECT_EQ(root.name, expected) << row.label;
            EXPECT_NE(root.name, old) << row.label;
#if defined(ORV_ASAN)
            // The poisoned state can be asked for only in a build with AddressSanitizer; other
            // builds check just that the address has changed.
            EXPECT_TRUE(__asan_address_is_poisoned(old)) << row.label << ": " << expected;
#endif
        }
    }
}

// Whichever way a filtered name is set, it is the text the identifier maker makes of the
// one given, the record's own name given again included: a text that holds none of the
// characters the maker maps or drops is taken as it stands.
TEST(RootName, AFilteredNameIsTheIdentifierMakersText)
{
    // The texts cover a valid name, an empty one, the name the record already has, and long ones
    // with and without blanks.
    std::vector<std::string> texts = {"Tank_2", "", "Old", "a_name_longer_than_the_record_holds",
                                      "a name longer than the record holds"};
    for (const char c : std::string(" -/.,;\t&<>#\r\n"))
        texts.push_back(std::string("a") + c + "b");
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string expected = makeIdentifier(text.c_str(), nullptr);
        Root set(14, "Old");
        set.setName(text.c_str());
        EXPECT_EQ(set.name, expected);
        Root raw(14, "Old");
        raw.setNameRaw(text.c_str(), 1);
        EXPECT_EQ(raw.name, expected);
        // The raw text is stored first and then filtered from the record's own name, so source and
        // target are the same record.
        Root own(14, nullptr);
        own.setNameRaw(text.c_str(), 0);
        own.setNameRaw(own.name, 1);
        EXPECT_EQ(own.name, expected);
    }
}

// A description keeps no blank (each becomes an underscore) and an empty one is none; the
// record's own description given again is the same text.
TEST(RecordDescription, BlanksBecomeUnderscoresAndAnEmptyTextIsNone)
{
    struct Row {
        const char* given;
        const char* expected;  // null: none
    };
    const std::vector<Row> rows = {
        {nullptr, nullptr},
        {"", nullptr},
        {"G1", "G1"},
        {" a  b ", "_a__b_"},
        {"a description longer than a short string holds", "a_description_longer_than_a_short_string_holds"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.given ? row.given : "null");
        TestObj record(14, "Tank");
        // An earlier description is set first, so the null and empty rows show that it is removed.
        record.setDescription("before");
        record.setDescription(row.given);
        EXPECT_STREQ(record.description, row.expected);
        // The record's own pointer is passed back in, which is null in the first two rows.
        record.setDescription(record.description);
        EXPECT_STREQ(record.description, row.expected);
    }
}

TEST(RootName, RenameRefusesWhatFiltersToNothing)
{
    TestBase base(14, "Tank");
    // All three characters are dropped by the filter, leaving nothing to use as a name; the call
    // returns 0 and the old name stays.
    EXPECT_EQ(base.rename("<#>", 0), 0);
    EXPECT_STREQ(base.name, "Tank");
    EXPECT_EQ(base.rename("new one", 0), 1);
    EXPECT_STREQ(base.name, "new_one");
}

TEST(RootIds, AssignIdNumbersOnlyUnnumberedRecords)
{
    // The counter starts at 41, so the next record to be numbered gets 42. A record with an id of
    // its own keeps it, while a new one stands at -1 until assignId.
    IdCounter counter(41);
    TestBase numbered;
    numbered.id = 7;
    numbered.assignId();
    EXPECT_EQ(numbered.id, 7);
    TestBase fresh;
    fresh.assignId();
    EXPECT_EQ(fresh.id, 42);
}

TEST(BaseSelection, CountsAndKinds)
{
    TestBase base(14, "Tank");
    // Selection counts instead of switching: two calls with 2 add up to 4, and a call with 0
    // clears the count whatever it was.
    base.select(2);
    base.select(2);
    EXPECT_EQ(base.selectCount, 4);
    EXPECT_EQ(base.getSelected(kAnyKind), &base);
    EXPECT_EQ(base.getSelected(14), &base);
    // A selected record answers only for its own kind or for kAnyKind; otherwise the result is
    // null.
    EXPECT_EQ(base.getSelected(17), nullptr);
    base.select(0);
    EXPECT_EQ(base.selectCount, 0);
    EXPECT_EQ(base.isSelected(), nullptr);
}

namespace {
// A directory that holds one record of each kind it is given.
class OneNameDirectory : public RecordDirectory {
public:
    explicit OneNameDirectory(const Root* held) : held_(held) {}
    // A record does not stand in the way of its own name, hence the comparison with self.
    // Otherwise both kind and name must match for the name to count as taken.
    int nameTaken(int kind, const char* name, const Root* self) const override
    {
        return held_ != self && held_->kind == kind && strcmp(held_->name, name) == 0;
    }

private:
    // The record is borrowed, so it must outlive the directory.
    const Root* held_;
};
}  // namespace

TEST(BaseNames, IsNameFreeAsksOnlyTheListsOfItsKinds)
{
    TestBase fedItem(53, "Radar");
    TestBase orbit(131, "Leo");
    TestBase entity(14, "Radar");
    OneNameDirectory database(&fedItem);
    OneNameDirectory navigation(&orbit);

    TestBase otherFed(53, "Other");
    // Kind 53 is looked up through the database and kind 131, further down, through the navigation
    // list; each record needs the matching link set first.
    otherFed.setDatabase(&database);
    EXPECT_EQ(otherFed.isNameFree("Radar"), 0);
    EXPECT_EQ(otherFed.isNameFree("Free"), 1);
    // A refused rename returns 0 and leaves the old name in place.
    EXPECT_EQ(otherFed.rename("Radar", 1), 0);
    EXPECT_STREQ(otherFed.name, "Other");

    TestBase otherOrbit(131, "Geo");
    otherOrbit.setNavigation(&navigation);
    EXPECT_EQ(otherOrbit.isNameFree("Leo"), 0);

    TestBase anotherEntity(14, "Tank");
    anotherEntity.setDatabase(&database);
    // The directory holds Radar under kind 53, which does not take the name away from a record of
    // kind 14.
    EXPECT_EQ(anotherEntity.isNameFree("Radar"), 1);

    TestBase unlinkedFed(53, "Lone");
    // Without a linked directory there is nothing to ask, and the name counts as free.
    EXPECT_EQ(unlinkedFed.isNameFree("Radar"), 1);
}

TEST(BaseKinds, FamiliesAndDiagramKinds)
{
    struct Row {
        int kind;
        int family;
        int expected;
    };
    // Each row gives a kind, a family and the expected answer. Near pairs mark the borders: 165
    // belongs to 52 but 164 does not, and 141 belongs to 137 but 142 does not. Kind 12 counts as
    // its own family.
    const std::vector<Row> rows = {
        {5, 1, 1},    {79, 1, 1},   {14, 1, 0},    {136, 14, 1},  {60, 17, 1},   {29, 28, 1}, {30, 29, 1}, {106, 38, 1},
        {165, 52, 1}, {164, 52, 0}, {107, 108, 1}, {141, 137, 1}, {142, 137, 0}, {12, 12, 1}, {12, 99, 0},
    };
    for (const Row& row : rows) {
        TestBase base(row.kind, "X");
        EXPECT_EQ(base.isKindOf(row.family), row.expected) << row.kind << " in " << row.family;
    }
    for (int kind : {1, 11, 13, 81, 165})
        EXPECT_EQ(TestBase(kind, "X").isDiagramKind(), 1) << kind;
    for (int kind : {12, 14, 17, 166})
        EXPECT_EQ(TestBase(kind, "X").isDiagramKind(), 0) << kind;
}

TEST(RecordCopies, CopyRulesOfTheThreeCopyForms)
{
    IdCounter counter;
    TestObj source(1, "Logic");
    source.id = 12;
    // The flag is cleared on the source, so a 1 found in a copy was set by copying and not carried
    // over.
    source.needsRelink = 0;
    source.protection = 1;
    source.selectCount = 3;
    source.hold = 2;
    source.code.text = strDup("int x;");
    source.code.name = strDup("Code");
    source.setDescription("group one");

    struct Row {
        const char* label;
        // The lambdas capture nothing, so they convert to plain function pointers and the rows can
        // hold three different calls.
        void (*copy)(TestObj& from, TestObj& to);
        int needsRelink;
        int selectCount;
    };
    const std::vector<Row> rows = {
        {"copyBaseTo", [](TestObj& from, TestObj& to) { from.copyBaseTo(&to); }, 1, 3},
        {"copyFreshTo", [](TestObj& from, TestObj& to) { from.copyFreshTo(&to); }, 0, 0},
        {"BaseObj::copyTo", [](TestObj& from, TestObj& to) { from.copyTo(&to); }, 1, 3},
    };
    for (const Row& row : rows) {
        TestObj dest(1, "Dest");
        // The target starts with code and a window word of its own, so the checks show that
        // copying clears what was there and does not merely skip it.
        dest.code.text = strDup("old code");
        dest.code.name = strDup("old name");
        dest.winWord = 9;
        row.copy(source, dest);
        EXPECT_EQ(dest.id, -1) << row.label;
        EXPECT_STREQ(dest.name, "Logic") << row.label;
        EXPECT_EQ(dest.needsRelink, row.needsRelink) << row.label;
        EXPECT_EQ(dest.selectCount, row.selectCount) << row.label;
        EXPECT_EQ(dest.protection, 0) << row.label;
        EXPECT_EQ(dest.code.text, nullptr) << row.label;
        EXPECT_EQ(dest.code.name, nullptr) << row.label;
        EXPECT_EQ(dest.origin, &source) << row.label;
        EXPECT_EQ(dest.winWord, 0u) << row.label;
    }
    // The code stays with the source; copying must not move or release it.
    EXPECT_STREQ(source.code.text, "int x;");

    TestObj firstCopy(1, "A");
    source.copyTo(&firstCopy);
    EXPECT_EQ(firstCopy.sourceId, 12);
    // The description is not copied along, though the source keeps its own.
    EXPECT_EQ(firstCopy.description, nullptr);
    EXPECT_STREQ(source.description, "group_one");
    // The first copy gets an id of its own, yet the copy made from it must report 12 and not 30:
    // sourceId leads back to the first record in the chain, not to the nearest one.
    firstCopy.id = 30;
    TestObj secondCopy(1, "B");
    firstCopy.copyTo(&secondCopy);
    EXPECT_EQ(secondCopy.sourceId, 12);
}
