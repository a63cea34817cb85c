/*
 * Exercises three tables of named entries, the list of noted names beside them, and the copying
 * and state queries of a model. Entries are built on the heap and handed to a table, which frees
 * them with their texts when it is cleaned or destroyed. The model tests clone a filled model,
 * destroy the source and go on using the copy, so that a shared record would come to light.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "TestRecords.h"
#include "dbmodel/DbOptions.h"
#include "dbmodel/ModelRep.h"
#include "dbmodel/NamedEntryTables.h"
#include "dbmodel/TextRep.h"

using namespace dbtest;

namespace {
// The entry and its texts are heap copies. Once added to a table they belong to it, and the caller
// must not delete them.
ListEntry* newEntry(const char* name, int texts)
{
    auto* entry = new ListEntry;
    strcpy(entry->name, name);
    for (int i = 0; i < texts; ++i)
        entry->texts.add(strDup("text"));
    return entry;
}
}  // namespace

TEST(NamedEntryTables, LookupsAreCaseSensitiveAndCleaningFreesEverything)
{
    DbOptions options;
    NamedEntryTables tables(&options);
    tables.cleanEntryTables();  // empty tables: nothing happens
    EXPECT_EQ(tables.entryTable1.count, 0);

    // Entries of the first table carry two text lists, and cleaning has to free both.
    auto* dual = new DualListEntry;
    strcpy(dual->name, "Pair");
    dual->first.add(strDup("a"));
    dual->second.add(strDup("b"));
    tables.entryTable1.add(dual);
    tables.entryTable2.add(newEntry("Alpha", 2));
    tables.entryTable3.add(newEntry("Beta", 1));

    EXPECT_EQ(tables.findEntry1("Pair"), dual);
    EXPECT_NE(tables.findEntry2("Alpha"), nullptr);
    // Differs from the stored name only in the case of one letter, so it must not match.
    EXPECT_EQ(tables.findEntry2("alpha"), nullptr);
    // "Alpha" sits in the second table; a lookup in the third does not look there.
    EXPECT_EQ(tables.findEntry3("Alpha"), nullptr);
    EXPECT_EQ(tables.findEntry3(nullptr), nullptr);

    // Leaks or double frees show under the sanitizers.
    tables.cleanEntryTables();
    EXPECT_EQ(tables.entryTable1.count, 0);
    EXPECT_EQ(tables.entryTable2.count, 0);
    EXPECT_EQ(tables.findEntry2("Alpha"), nullptr);
    tables.entryTable2.add(newEntry("Left", 1));  // the destructor cleans what is left
}

TEST(NamedEntryTables, NamesInTheTenthTextOptionAreNotNoted)
{
    DbOptions options;
    // Two names parted by a comma, one in capitals. "sonar" is still recognised below, so this
    // comparison ignores case, unlike the table lookups.
    strcpy(options.text10, "Radar,SONAR");
    NamedEntryTables tables(&options);
    // notedNames keeps the pointer it is given, so the text has to outlive the table; string
    // literals do.
    const char* sonar = "sonar";
    const char* other = "Lidar";
    tables.noteName(sonar);
    tables.noteName(nullptr);
    EXPECT_EQ(tables.notedNames.count, 0);
    tables.noteName(other);
    tables.noteName(other);
    // The same name was noted twice and counts twice: repeated names are not merged.
    ASSERT_EQ(tables.notedNames.count, 2);
    EXPECT_EQ(tables.notedNames.items[0], other);  // the caller's text itself
}

TEST(ModelCopy, CloneIsShiftedAndOwnsCopiesOfTextBoxes)
{
    IdCounter counter;
    auto source = std::make_unique<ModelRep>("Src");
    source->x = 100;
    source->y = 50;
    source->addNew(40, 1, 2, "State");
    source->addNew(46, 1, 2, "Mat");
    // A new Simulink item is called "Slk"; the copy keeps the name it was given.
    source->addNew(105, 1, 2, "Sim")->Root::setName("Sim");
    source->addNew(71, 5, 5, "");
    auto copy = std::unique_ptr<ModelRep>(static_cast<ModelRep*>(source->clone()));
    EXPECT_EQ(copy->x, 110);
    EXPECT_EQ(copy->y, 60);
    EXPECT_EQ(copy->id, -1);
    // The copy does not take over a file path.
    EXPECT_EQ(copy->getFilePath(), nullptr);
    ASSERT_EQ(copy->texts.count, 1);
    // Different pointers show that the records were duplicated, so source and copy can each free
    // their own.
    EXPECT_NE(copy->texts.items[0], source->texts.items[0]);
    EXPECT_NE(copy->dataModels.records.items[0], source->dataModels.records.items[0]);
    EXPECT_NE(copy->matlabFiles.records.items[0], source->matlabFiles.records.items[0]);
    EXPECT_NE(copy->simulinkModels.records.items[0], source->simulinkModels.records.items[0]);
    source.reset();
    EXPECT_STREQ(copy->simulinkModels.records.items[0]->name, "Sim");
    EXPECT_EQ(copy->texts.items[0]->kind, 71);
}

TEST(ModelCopy, AnchorsAreTheOriginAndTheDisabledWordAnswersTheQueries)
{
    ModelRep model("M");
    model.x = 40;
    model.y = 70;
    // Covers numbers below zero and far beyond the usual ones; they must all give the origin.
    for (int n : {-1, 0, 1, 2, 3, 4, 99}) {
        // Starts away from the origin, so a call that leaves the point untouched fails the checks.
        Point2i at{5, 5};
        model.getAnchor(n, &at);
        EXPECT_EQ(at.x, 0) << n;
        EXPECT_EQ(at.y, 0) << n;
    }
    EXPECT_EQ(model.isEnabled(), 1);
    EXPECT_EQ(model.isDisabled(), 0);
    // Both queries are answered from this one word, so setting it must flip them together.
    model.disabled = 1;
    EXPECT_EQ(model.isEnabled(), 0);
    EXPECT_EQ(model.isDisabled(), 1);
}
