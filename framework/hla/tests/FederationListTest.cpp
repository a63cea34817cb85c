/*
 * Checks that a federation list with its object model survives being saved and loaded. fillList
 * and fillModel build one populated list, writeList turns its body into text, and readList loads a
 * text into a list. The round-trip tests compare whole texts, so a difference in any written value
 * shows. keepObjectModel has to be set before reading when a test looks at the object-model
 * records. Further tests feed damaged text and a version that is too new, or query the object
 * model directly without a file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "HlaTestText.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/Random.h"
#include "hla/FedList.h"
#include "hla/OmtClass.h"
#include "hla/OmtDef.h"

namespace {

std::string writeList(FedList& list)
{
    // The body has no kind and version line, so the version is passed to readList separately.
    return hlatest::writeToString([&](FILE* f) { list.writeBody(f); });
}

// On an exact-size heap buffer, so a read past the end is caught.
int readList(FedList& list, const std::string& text, int version = 687)
{
    return hlatest::readFrom(text, [&](FILE* f) { return list.readBody(f, version); });
}

// The order of adding matters: tests reach the records by index, with 0 the basic type, 1 the
// simple type, and 2 to 4 the array, enumeration and fixed record.
void fillModel(OmtDef& omt)
{
    auto* basic = new OmtBasic(1, 2, "HLAinteger32BE");
    basic->interpretation = "signed int";
    auto* simple = new OmtSimple(3, 4, "Speed");
    std::strcpy(simple->representation, "HLAfloat64BE");
    auto* array = new OmtArray(5, 6, "Names");
    std::strcpy(array->cardinality, "Dynamic");
    auto* en = new OmtEnum(7, 8, "Colour");
    en->addEnumerator("Red", 1);
    en->addEnumerator("Green", 2);
    auto* rec = new OmtComplex(9, 10, "Pos");
    rec->fields.push_back(OmtComplex::newField());
    auto* var = new OmtVariant(11, 12, "Choice");
    var->fields.push_back(OmtComplex::newField());
    std::strcpy(var->discriminant.name, "Kind");
    auto* cls = new OmtClass(13, 14, "Tank");
    cls->attributes.push_back(OmtClass::newAttribute());
    cls->semantics = "a tank";
    auto* in = new OmtInteraction(15, 16, "Fire");
    in->parameters.push_back(OmtInteraction::newParameter());
    for (OmtRep* r : std::initializer_list<OmtRep*>{basic, simple, array, en, rec, var, cls, in})
        omt.add(r);
    std::strcpy(omt.modelName, "Demo");
    omt.purpose = "testing";
}

void fillList(FedList& list)
{
    list.settings.port = 9000;
    std::strcpy(list.settings.federationName, "Fed1");
    list.settings.rtiKind = 3;
    // Seven different texts, code0(); to code6();, so that blocks put back in the wrong place
    // change the saved bytes.
    for (int i = 0; i < 7; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "code%d();", i);
        list.userCode[i].append(text);
    }
    FedRep* send = list.addNew(10, 10, "Sender");
    send->role = 0;
    send->addEntry("Tank", 0, "Tank");
    send->addEntry("Speed", 1, "Tank");
    send->addEntry("Heading", 1, "Tank");
    // Two different ids, since a repeated id is read back as one user.
    send->usedBy.push_back({5, 1, nullptr});
    send->usedBy.push_back({6, 1, nullptr});
    FedRep* recv = list.addNew(20, 20, "Receiver");
    recv->role = 1;
    recv->addEntry("Fire", 2, "Fire");
    fillModel(list.omt);
}

}  // namespace

TEST(FedListFile, WritesReadsAndWritesBackTheSameBytes)
{
    randSeed(7);
    FedList list;
    fillList(list);
    const std::string first = writeList(list);

    FedList back;
    back.keepObjectModel = 1;
    ASSERT_EQ(readList(back, first), 1);
    EXPECT_EQ(back.records.count, 2);
    EXPECT_EQ(back.omt.records.size(), 8u);
    EXPECT_STREQ(back.settings.federationName, "Fed1");
    EXPECT_EQ(writeList(back), first);

    // The same text with Windows line ends must load alike, and the save after it has plain line
    // feeds again.
    std::string crlf;
    for (char c : first) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    FedList fromCrlf;
    fromCrlf.keepObjectModel = 1;
    ASSERT_EQ(readList(fromCrlf, crlf), 1);
    EXPECT_EQ(writeList(fromCrlf), first);
}

// The scan that ends a record's first lines swallows the blanks that begin its object-model
// name: the name reads the same from the first read on, and blanks alone read as the
// record's own name. That name is a token, which may hold line ends: taken as the
// object-model name, it is held without them, or its line would split at the next save.
TEST(FedListFile, AnObjectModelNameReadsTheSameFromItsFirstRead)
{
    struct OwnName {
        const char* name;
        const char* hlaName;
    };
    const OwnName ownNames[] = {{"Names\n", "Names"}, {"Co\r\nlour", "Colour"}, {"\n Pos", "Pos"}};
    FedList list;
    fillList(list);
    std::strcpy(list.omt.records[0]->hlaName, "  \tHLAinteger32BE");
    std::strcpy(list.omt.records[1]->hlaName, "   ");
    for (std::size_t i = 0; i < std::size(ownNames); ++i) {
        list.omt.records[2 + i]->setNameRaw(ownNames[i].name, 0);
        // An empty object-model name makes the reader fall back to the raw name set above.
        list.omt.records[2 + i]->hlaName[0] = '\0';
    }
    FedList back;
    back.keepObjectModel = 1;
    ASSERT_EQ(readList(back, writeList(list)), 1);
    EXPECT_STREQ(back.omt.records[0]->hlaName, "HLAinteger32BE");
    EXPECT_STREQ(back.omt.records[1]->hlaName, back.omt.records[1]->name);
    for (std::size_t i = 0; i < std::size(ownNames); ++i)
        EXPECT_STREQ(back.omt.records[2 + i]->hlaName, ownNames[i].hlaName) << ownNames[i].name;
    // The first text still holds the leading blanks, so stability is checked from the second save
    // on.
    const std::string once = writeList(back);
    FedList again;
    again.keepObjectModel = 1;
    ASSERT_EQ(readList(again, once), 1);
    EXPECT_EQ(writeList(again), once);
}

TEST(FedListFile, RuntimeReadingDropsTheObjectModelButReadsWhatFollows)
{
    FedList list;
    fillList(list);
    const std::string text = writeList(list);
    FedList back;
    ASSERT_EQ(readList(back, text), 1);
    // The model name and purpose follow the records in the file, so they come out right just when
    // the skipped records were consumed to their end.
    EXPECT_TRUE(back.omt.records.empty());
    EXPECT_STREQ(back.omt.modelName, "Demo");
    EXPECT_EQ(back.omt.purpose, "testing");
}

TEST(FedListFile, AVersionAboveTheCurrentOneIsRefused)
{
    FedList list;
    EXPECT_EQ(readList(list, writeList(list), 688), 0);
}

TEST(FedListFile, MutatedInputFailsCleanly)
{
    FedList list;
    fillList(list);
    const std::string text = writeList(list);
    // A fixed seed repeats the same mutations with the same C library, so a failing round can be
    // run again.
    std::srand(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string mutated = text;
        const int edits = 1 + std::rand() % 4;
        for (int e = 0; e < edits; ++e) {
            const size_t at = static_cast<size_t>(std::rand()) % mutated.size();
            switch (std::rand() % 3) {
            case 0: mutated[at] = static_cast<char>(std::rand() % 256); break;
            case 1: mutated.erase(at, 1 + static_cast<size_t>(std::rand()) % 8); break;
            // Cuts the text after the chosen byte, as a file broken off in the middle would be.
            default: mutated.resize(at + 1); break;
            }
        }
        FedList back;
        back.keepObjectModel = 1;
        const int ok = readList(back, mutated);
        // Either answer is fine, as an edit inside a plain text can leave a readable list; what
        // counts is that reading ends without a crash or a read past the buffer.
        EXPECT_TRUE(ok == 0 || ok == 1);
    }
}

TEST(OmtQueries, NamesAndCodes)
{
    OmtDef omt;
    fillModel(omt);
    // Names not in the model split three ways: -2 for n/a, -1 for an unknown name that starts with
    // HLA, 0 for another unknown one. Speed has type kind 8, kOmtSimple, and answers 9.
    EXPECT_EQ(omt.typeCode("n/a"), -2);
    EXPECT_EQ(omt.typeCode("HLAfoo"), -1);
    EXPECT_EQ(omt.typeCode("Unknown"), 0);
    EXPECT_EQ(omt.typeCode("Speed"), 9);
    EXPECT_STREQ(transportName("Reliable"), "HLAreliable");
    EXPECT_STREQ(transportName("fast"), "NA");
    EXPECT_STREQ(orderName("TimeStamp"), "TimeStamp");
    EXPECT_STREQ(orderName(""), "NA");
    OmtAttribute none;
    none.publish = 0;
    none.subscribe = 0;
    EXPECT_STREQ(attrSharingName(none), "Neither");

    OmtClass root(0, 0, "objectRoot");
    std::strcpy(root.standard, "true");
    EXPECT_EQ(root.prefixedName(), "HLAobjectRoot");
    OmtClass child(0, 0, "A"), grand(0, 0, "B");
    child.parentRec = &root;
    grand.parentRec = &child;
    EXPECT_EQ(root.depth(), 0);
    EXPECT_EQ(grand.depth(), 2);
    // A record that is its own parent must count as a root; following parentRec blindly would loop
    // forever.
    root.parentRec = &root;
    EXPECT_EQ(root.depth(), 0);

    OmtEnum dup(0, 0, "E");
    dup.addEnumerator("A", 1);
    dup.addEnumerator("A", 2);
    EXPECT_NE(std::strstr(dup.getError(), "Duplicate Enumerator"), nullptr);
    // Making the names differ leaves the repeated value 1 as the one clash.
    std::strcpy(dup.enumerators[1].name, "B");
    dup.enumerators[1].value = 1;
    EXPECT_NE(std::strstr(dup.getError(), "Duplicate Value: 1"), nullptr);
}

TEST(OmtLegacy, OldEnumSizeIsRepairedAndLogged)
{
    OmtEnum e(0, 0, "Colour");
    e.size = 16;
    const std::string text = hlatest::writeToString([&](FILE* f) { e.write(f); });
    for (int version : {683, 684}) {
        OmtEnum back;
        const std::string logged = hlatest::writeToString([&](FILE* log) {
            // The log is redirected into the string being written, and must be put back before
            // that file is closed, or later messages would go to a closed file.
            FILE* before = setSimOutLog(log);
            hlatest::readFrom(text, [&](FILE* in) {
                back.read(in, version);
                return 0;
            });
            setSimOutLog(before);
        });
        EXPECT_EQ(back.size, version == 683 ? 32 : 16) << version;
        EXPECT_EQ(logged.find("fixed the size from 16 to 32") != std::string::npos, version == 683) << version;
    }
}
