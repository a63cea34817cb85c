// User data through the GUI's interface rings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunTimeDoubles.h"
#include "dbmodel/CInterface.h"
#include "dbmodel/UsrInterface.h"
#include "simobjects/UsrMessage.h"

namespace {

// The defaulted comparison lets a whole queue be checked against a list in one step, order
// included.
struct Rec {
    int code;
    std::string value, extra, name;
    bool operator==(const Rec&) const = default;
};

// Takes records until the queue is empty, so a test can report again into the same queue and see
// only the new records. The buffers have 80 bytes, the width of a text field in the record.
std::vector<Rec> drain(UsrRecordQueue& q)
{
    std::vector<Rec> out;
    UsrRecord r;
    char v[80], e[80], n[80];
    while (q.next(r))
        out.push_back({r.code(), r.value(v), r.extra(e), r.name(n)});
    return out;
}

TEST(UsrMessage, RecordLayout)
{
    UsrRecord r(84, "12.5", "Grp", "speed");
    // A four-byte code and three text fields of 80 bytes make 4 + 3 * 80 = 244, with the fields at
    // 4, 84 and 164.
    EXPECT_EQ(sizeof r.bytes, 244u);
    EXPECT_EQ(r.bytes[0], 84);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.bytes.data() + 4)), "12.5");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.bytes.data() + 84)), "Grp");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.bytes.data() + 164)), "speed");
    // A ring record without terminator is read within its field.
    r.bytes.fill('x');
    char out[80];
    EXPECT_EQ(std::string(r.name(out)), std::string(79, 'x'));
}

TEST(UsrMessage, GuiInputBuildsTheInterface)
{
    // An 82 names the interface, an 84 sets a variable in the group given by its third field, and
    // an 83 opens a nested interface. A 0 ends a level. The blanks around " 3 " are there to be
    // trimmed.
    UsrRecordQueue q;
    q.records = {
        {82, "Panel", "", ""},
        {84, "10", "Dyn", "speed"},
        {84, " 3 ", "Dyn", "gear"},
        {84, "on", "Other", "light"},
        {83, "x", "Mode", "mode"},
        // the nested level of "mode"
        {84, "1", "Inner", "a"},
        {0, "", "", ""},
        // after the 83 the outer level has ended: these stay queued
        {84, "late", "Dyn", "late"},
        {0, "", "", ""},
    };
    std::unique_ptr<UsrInterface> ui(readUsrMessage(q));
    ASSERT_NE(ui, nullptr);
    EXPECT_STREQ(ui->name, "Panel");
    ASSERT_EQ(ui->groupCount(), 3);
    EXPECT_STREQ(ui->getGroup("Dyn")->getValue("speed"), "10");
    EXPECT_STREQ(ui->getGroup("Dyn")->getValue("gear"), "3");
    EXPECT_EQ(ui->getGroup("Dyn")->variables.count, 2);
    EXPECT_STREQ(ui->getGroup("Other")->getValue("light"), "on");
    UsrInterface* nested = ui->getGroup("Mode")->findNested("mode");
    ASSERT_NE(nested, nullptr);
    // The nested level has no 82 record, so its name stays empty.
    EXPECT_STREQ(nested->name, "");
    EXPECT_STREQ(nested->getGroup("Inner")->getValue("a"), "1");
    // Seven of the nine records are used up: the 0 that closes the nested level ends the outer one
    // too.
    EXPECT_EQ(q.records.size(), 2u);
    EXPECT_EQ(q.records.front().code(), 84);

    UsrRecordQueue empty;
    EXPECT_EQ(readUsrMessage(empty), nullptr);
}

TEST(UsrMessage, ReportRecords)
{
    auto* group = new CInterface("Wait");
    group->setVariable("seconds", "5");
    // An empty value must still give its 84 record, or the receiver would not learn of the
    // variable.
    group->setVariable("mode", "");
    UsrInterface holder(nullptr, "h");
    holder.addGroup(group);
    UsrRecordQueue q;
    reportUserData(q, "Header", "Tank", 69, "", "Wait", group);
    const std::vector<Rec> want = {{83, "Header", "", ""}, {14, "Tank", "", ""},     {69, "", "", ""},
                                   {82, "Wait", "", ""},   {84, "5", "", "seconds"}, {84, "", "", "mode"},
                                   {0, "", "", ""}};
    EXPECT_EQ(drain(q), want);
    // Without a header the leading 83 is left out. Without a group there are no 84 records, but
    // the 82 and the closing 0 are still sent, so a reader finds a complete level.
    reportUserData(q, nullptr, "", 93, "12", "Wait", nullptr);
    const std::vector<Rec> noHeader = {{14, "", "", ""}, {93, "12", "", ""}, {82, "Wait", "", ""}, {0, "", "", ""}};
    EXPECT_EQ(drain(q), noHeader);
}

TEST(UsrMessage, ReceiverAppliesAndIsNotified)
{
    struct Receiver : TestObj {
        using TestObj::TestObj;
        void setUserData(UsrInterface* ui) override
        {
            // The value is copied into a string, so the check after the call does not depend on
            // how long the interface lives.
            seen = ui->getGroup("Wait") ? ui->getGroup("Wait")->getValue("s") : "-";
        }
        std::string seen;
    };
    TestDef def{93, "Pt"};
    Receiver r(&def, 93);
    UsrRecordQueue q;
    q.records = {{82, "I", "", ""}, {84, "7", "Wait", "s"}, {0, "", "", ""}};
    r.applyGuiUserData(q);
    EXPECT_EQ(r.seen, "7");
    // Comparing the whole list shows that 133 is notified once and nothing else is.
    EXPECT_EQ(r.notified, std::vector<int>{133});
}

}  // namespace
