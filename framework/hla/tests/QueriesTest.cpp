/*
 * Exercises the HLA object model (OmtDef), the settings nest (HlaDef) and the federation items
 * (FedList, FedRep) on small structures built in memory. Stored forms are handled as text:
 * writeToString captures what a write produces, and readFrom feeds such text back to a reader. The
 * runtime file mode and the simulation log are state outside the objects under test, so the tests
 * that change them put them back. Within a test the steps build on each other: marks, names and
 * records left by one check are the input of the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/SimOutLog.h"
#include "dbmodel/tests/TestRecords.h"
#include "HlaTestText.h"
#include "hla/FedList.h"
#include "hla/OmtClass.h"
#include "hla/OmtDef.h"

namespace {

std::vector<std::string> namesOf(const std::vector<OmtRep*>& list)
{
    std::vector<std::string> names;
    for (const OmtRep* r : list)
        names.push_back(r->hlaName);
    return names;
}

TEST(ModelQueries, SizeListsLevelsAndMarks)
{
    OmtDef omt;
    for (int i = 0; i < 14; ++i)
        omt.add(new OmtClass(0, 0, ("C" + std::to_string(i)).c_str()));
    for (int i = 0; i < 6; ++i)
        omt.add(new OmtInteraction(0, 0, ("I" + std::to_string(i)).c_str()));
    // One class is added between the two checks, so they sit on both sides of the limit: 20
    // records answer 0 and 21 answer 1.
    EXPECT_EQ(omt.isLarge(), 0);  // 20 in all
    omt.add(new OmtClass(0, 0, "C14"));
    EXPECT_EQ(omt.isLarge(), 1);  // 15 classes and 6 interactions

    OmtDef types;
    auto* zeta = new OmtSimple(0, 0, "Zeta");
    auto* alpha = new OmtSimple(0, 0, "Alpha");
    auto* colour = new OmtEnum(0, 0, "Colour");
    types.add(zeta);
    types.add(alpha);
    types.add(colour);
    // Asking for simple types leaves out Colour. The sorted request comes first, so the second one
    // also proves that sorting does not disturb the stored order Zeta, Alpha.
    EXPECT_EQ(namesOf(types.getList(kOmtSimple, 1)), (std::vector<std::string>{"Alpha", "Zeta"}));
    EXPECT_EQ(namesOf(types.getList(kOmtSimple, 0)), (std::vector<std::string>{"Zeta", "Alpha"}));

    std::vector<OmtRep*> order = {zeta, alpha, colour};
    // Colour goes in last, so finding it in front shows that the vector itself was reordered. The
    // call also fills in the level fields checked below.
    OmtDef::sortByLevel(order);
    EXPECT_EQ(order.front(), colour);  // the enumeration reaches level 1 and comes first
    EXPECT_EQ(colour->level, 1);
    EXPECT_EQ(zeta->level, 0);

    colour->size = 32;
    colour->setName("ColourType");  // the record name, not the object model's name
    EXPECT_STREQ(colour->valueTypeName(), "ColourType");
    colour->size = 16;
    EXPECT_STREQ(colour->valueTypeName(), "short");

    OmtDef tree;
    auto* root = new OmtClass(0, 0, "Root");
    auto* mid = new OmtClass(0, 0, "Mid");
    auto* leaf = new OmtClass(0, 0, "Leaf");
    auto* other = new OmtClass(0, 0, "Other");
    mid->parentRec = root;
    leaf->parentRec = mid;
    for (OmtRep* r : std::vector<OmtRep*>{root, mid, leaf, other})
        tree.add(r);
    tree.markWithAncestors(leaf);
    EXPECT_EQ(root->mark + mid->mark + leaf->mark + other->mark, 3);
    // Without this, the mark left on Root by the walk up would make the check for 0 below fail.
    tree.clearMarks();
    tree.markWithDescendants(mid);
    EXPECT_EQ(root->mark, 0);
    EXPECT_EQ(mid->mark + leaf->mark, 2);
    // A class that is its own parent ends the walk up.
    tree.clearMarks();
    // Following parentRec here leads back to the same record, so a walk that stopped only at a
    // null parent would never end.
    other->parentRec = other;
    tree.markWithAncestors(other);
    EXPECT_EQ(other->mark, 1);
    EXPECT_EQ(other->depth(), 0);
}

TEST(ModelQueries, PrefixedNames)
{
    OmtClass standard(0, 0, "HLAobjectRoot");
    std::strcpy(standard.standard, "true");
    EXPECT_EQ(standard.prefixedName(), "HLAobjectRoot");
    OmtClass plain(0, 0, "Tank");
    EXPECT_EQ(plain.prefixedName(), "Tank");
}

TEST(ModelFile, RuntimeFileFlagWritesNoRecords)
{
    OmtDef omt;
    omt.add(new OmtEnum(0, 0, "Colour"));
    omt.add(new OmtClass(0, 0, "Tank"));
    // The mode outlives the write, so it is put back to 0 right after it; otherwise later tests in
    // the same process would write in runtime mode too.
    setRuntimeFileMode(1);
    const std::string text = hlatest::writeToString([&](FILE* f) { omt.write(f); });
    setRuntimeFileMode(0);
    // A backward search from position 0 can match only at the very start, which makes this a
    // prefix test. Two records were added, yet the written count is 0.
    EXPECT_EQ(text.rfind("***\n0\n0\n", 0), 0u) << text;  // name, option, a record count of 0
}

TEST(SettingsNest, PopsInReverseThenWarnsOnce)
{
    HlaDef settings;
    settings.pushParent("first");
    settings.pushParent("second");
    const std::string logged = hlatest::writeToString([&](FILE* log) {
        // The former log is put back inside the lambda, because the file handed in belongs to the
        // capture and must not stay the log afterwards.
        FILE* before = setSimOutLog(log);
        EXPECT_EQ(settings.popParent(), "second");
        EXPECT_EQ(settings.popParent(), "first");
        EXPECT_EQ(settings.popParent(), "");
        setSimOutLog(before);
    });
    EXPECT_EQ(logged, "Warning: popParent() called outside nest!\n");
    // Without an open log the empty nest answers "" silently.
    EXPECT_EQ(settings.popParent(), "");

    // Kind 1 has no list, while 0 and 2 each give an empty vector that the caller must delete.
    EXPECT_EQ(HlaDef::getListOf(1), nullptr);
    for (int kind : {0, 2}) {
        std::vector<std::string>* list = HlaDef::getListOf(kind);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->empty());
        delete list;
    }
    EXPECT_EQ(HlaDef::isStringType("HLAunicodeString"), 1);
    EXPECT_EQ(HlaDef::isStringType("char*"), 1);
    EXPECT_EQ(HlaDef::isStringType("int"), 0);
}

TEST(FederationItems, ObjectListIsOneSharedListOfARole)
{
    FedList list;
    list.addNew(0, 0, "Zulu")->role = 1;
    list.addNew(0, 0, "Bravo")->role = 0;
    list.addNew(0, 0, "Alpha")->role = 1;
    std::vector<FedRep*>& senders = FedList::getObjList(list, 0);
    // This size has to be checked before the next call: both calls return the same vector, and the
    // second refills it for role 1, so senders then shows the receivers.
    ASSERT_EQ(senders.size(), 1u);
    std::vector<FedRep*>& receivers = FedList::getObjList(list, 1);
    EXPECT_EQ(&senders, &receivers);
    ASSERT_EQ(receivers.size(), 2u);
    EXPECT_STREQ(receivers[0]->name, "Alpha");
    EXPECT_STREQ(receivers[1]->name, "Zulu");
}

TEST(FederationItems, InstancesUseAndForget)
{
    FedRep item(0, 0, "Item");
    FedInstance* first = item.addInstance(7, "one");
    // A number already present keeps its instance, which only takes the new name, so the pointer
    // and the count stay the same.
    EXPECT_EQ(item.addInstance(7, "two"), first);
    ASSERT_EQ(item.instances.size(), 1u);
    EXPECT_STREQ(item.findInstance(7)->name, "two");
    item.addInstance(8, "three");
    EXPECT_EQ(item.removeInstance(99), 0);
    EXPECT_EQ(item.instances.size(), 2u);
    EXPECT_EQ(item.removeInstance(7), 1);
    EXPECT_EQ(item.findInstance(7), nullptr);
    EXPECT_STREQ(item.findInstance(8)->name, "three");

    // Member entries become used by code in block 3 or 6, class entries by block 2, 3 or 5.
    SomEntry* cls = item.addEntry("Tank", 0, "Tank");
    SomEntry* member = item.addEntry("Speed", 1, "Tank");
    SomEntry* quiet = item.addEntry("Heading", 1, "Tank");
    // The array counts from 0 and the blocks from 1: code[1] is block 2 and code[5] is block 6.
    // Block 2 counts for a class entry but not for a member, which is why Heading stays unused.
    cls->code[1].append("x = 1;");
    member->code[5].append("y = 2;");
    quiet->code[1].append("z = 3;");
    EXPECT_EQ(item.check(), 1);
    EXPECT_EQ(cls->used, 1);
    EXPECT_EQ(member->used, 1);
    EXPECT_EQ(quiet->used, 0);
    // A used, unpinned member without block 3 text drops out again.
    EXPECT_EQ(item.check(), 1);
    // Speed has text in block 6 alone. The outcome depends on the flag left by the previous call:
    // it was 0 before the first check and 1 before this one.
    EXPECT_EQ(member->used, 0);

    dbtest::TestObj model(40, "Model");
    dbtest::TestObj otherModel(40, "Other");
    std::strcpy(item.dataModel, "Model");
    item.forget(&otherModel);
    EXPECT_STREQ(item.dataModel, "Model");
    item.forget(&model);
    EXPECT_STREQ(item.dataModel, "");
    dbtest::TestObj user(14, "Driver");
    item.addUser(&user);
    item.addUser(&user);
    EXPECT_EQ(item.usedBy.size(), 1u);
    item.forget(&user);
    EXPECT_TRUE(item.usedBy.empty());
}

TEST(FederationItems, NamesFindRenameAndRemoveItemsAndModelRecords)
{
    FedList list;
    list.keepObjectModel = 1;
    FedRep* alpha = list.addNew(0, 0, "Alpha");
    FedRep* bravo = list.addNew(0, 0, "Bravo");
    auto* colour = new OmtEnum(0, 0, "Colour");
    list.omt.add(colour);
    struct Find {
        const char* name;
        const BaseObj* found;
    };
    for (const Find& f : {Find{"Alpha", alpha}, Find{"Colour", colour}, Find{"alpha", nullptr}, Find{"", nullptr}})
        EXPECT_EQ(list.find(f.name), f.found) << f.name;

    struct Rename {
        const char* from;
        const char* to;
        int answer;
        const BaseObj* renamed;  // found by the new name afterwards
    };
    // The rows run in order on the same list, so the two refused renames must leave Alpha in place
    // for the third. Answer 0 means that the new name is taken; an unknown old name still answers
    // 1 and creates nothing.
    const std::vector<Rename> renames = {
        {"Alpha", "Bravo", 0, bravo},    // an item's name is taken
        {"Alpha", "Colour", 0, colour},  // so is a model record's
        {"Alpha", "Able", 1, alpha},    {"Colour", "Hue", 1, colour}, {"Nobody", "Other", 1, nullptr},
    };
    for (const Rename& r : renames) {
        SCOPED_TRACE(r.from + std::string(" to ") + r.to);
        EXPECT_EQ(list.rename(r.from, r.to), r.answer);
        EXPECT_EQ(list.find(r.to), r.renamed);
    }
    // The next save holds the new names, and a list read from it finds them.
    const std::string saved = hlatest::writeToString([&](FILE* f) { list.writeBody(f); });
    EXPECT_NE(saved.find("Able"), std::string::npos);
    EXPECT_NE(saved.find("Hue"), std::string::npos);
    FedList back;
    back.keepObjectModel = 1;
    ASSERT_EQ(hlatest::readFrom(saved, [&](FILE* f) { return back.readBody(f, kDbFormatVersion); }), 1);
    back.relink();
    ASSERT_NE(back.find("Able"), nullptr);
    EXPECT_EQ(back.find("Able")->kind, FedRep::kKind);
    ASSERT_NE(back.find("Hue"), nullptr);
    EXPECT_EQ(back.find("Hue")->kind, kOmtItemKind);
    EXPECT_EQ(back.find("Alpha"), nullptr);

    // References, collecting and copies.
    dbtest::TestObj target(14, "Target");
    alpha->refs.push_back(&target);
    bravo->refs.push_back(&target);
    list.forgetRef(&target);
    EXPECT_TRUE(alpha->refs.empty());
    EXPECT_TRUE(bravo->refs.empty());
    KArray<BaseObj> collected;
    collected.add(bravo);
    // The array already holds bravo, and collecting twice adds alpha just once, so the count is 2.
    // The model record Hue is not collected.
    list.collectItems(collected);
    list.collectItems(collected);
    EXPECT_EQ(collected.count, 2);
    {
        FedList copy;
        list.copyTo(copy);
        ASSERT_EQ(copy.count(), 2);
        EXPECT_NE(copy.find("Able"), alpha);
        ASSERT_NE(copy.find("Able"), nullptr);
        ASSERT_NE(copy.find("Hue"), nullptr);
        EXPECT_NE(copy.find("Hue"), colour);
    }  // the copy goes first; the source keeps its own records (ASan)

    // The kind selects where to look: this call empties the object model, the later ones work on
    // the items. A name that is not found leaves the count as it was.
    list.removeByName(kOmtItemKind, "Hue");
    EXPECT_EQ(list.find("Hue"), nullptr);
    EXPECT_TRUE(list.omt.records.empty());
    list.removeByName(FedRep::kKind, "Able");
    EXPECT_EQ(list.find("Able"), nullptr);
    EXPECT_EQ(list.count(), 1);
    list.removeByName(FedRep::kKind, "Nobody");
    EXPECT_EQ(list.count(), 1);
}

}  // namespace
