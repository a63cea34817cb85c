// The DIS enumeration names the editor offers: the edge cases of each list, the
// countries by property, and the lists held against tshark's DIS dissector.

#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/DisNames.h"
#include "shared/DisSection.h"

namespace {

// Copies the numbers out, because luDis answers its queries from one list that the next query
// refills. The copy also lets one EXPECT_EQ compare length, order and values together.
std::vector<int> values(const DArray<TypePair>& list)
{
    std::vector<int> v;
    for (int i = 0; i < list.count; ++i)
        v.push_back(list.items[i]->value);
    return v;
}

// Works on its own copy of the text. The cast to unsigned char is needed because tolower is
// defined just for EOF and unsigned char values; a byte above 127 in a signed char would reach it
// as a negative number.
std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(DisNames, KindNames)
{
    luDis dis;
    // Kind 9 is the last one with a name, so 10 is the first number past the list and -1 the one
    // before it. Both must give an empty text and not a null pointer, which EXPECT_STREQ tells
    // apart.
    const struct {
        int value;
        const char* name;
    } rows[] = {{0, "Other"}, {7, "Radio"}, {9, "Sensor/Emitter"}, {10, ""}, {12, ""}, {-1, ""}};
    for (const auto& r : rows)
        EXPECT_STREQ(dis.kindName(r.value), r.name) << r.value;
    // The last call before this one was kindName(-1), so even a lookup that finds nothing leaves
    // all ten kinds loaded.
    EXPECT_EQ(dis.names.count, 10) << "kindName leaves the kinds in the list";
}

// One row per list shape: kind, domain, the values offered.
struct ListCase {
    const char* name;
    int kind, domain;  // domain -2: the domains of the kind
    // Order counts in the comparison. An empty vector means the query still answers a list, with
    // nothing in it.
    std::vector<int> expected;
};

TEST(DisNames, DomainAndCategoryLists)
{
    // Both ends are included: range(0, 5) gives six values, 0 to 5.
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i)
            v.push_back(i);
        return v;
    };
    std::vector<int> air = range(0, 8);
    // The air categories jump from 8 to 20, so from here on an item's index no longer equals its
    // value.
    for (int v : {20, 21, 22, 23, 24, 25, 40, 50, 57})
        air.push_back(v);
    const std::vector<ListCase> rows = {
        {"PlatformDomains", 1, -2, range(0, 5)},
        {"MunitionDomains", 2, -2, range(0, 12)},
        {"RadioDomains", 7, -2, range(0, 5)},
        {"CulturalFeatureDomains", 5, -2, {}},
        {"KindZeroDomains", 0, -2, {}},
        {"UnknownKindDomains", 11, -2, {}},
        {"LandPlatforms", 1, 1, range(0, 40)},
        {"AirPlatformsJump", 1, 2, air},
        {"SurfacePlatforms", 1, 3,
         [&] {
             // Two runs with a gap between them: 0 to 18 and 50 to 61, 31 values in all.
             std::vector<int> v = range(0, 18), w = range(50, 61);
             v.insert(v.end(), w.begin(), w.end());
             return v;
         }()},
        {"SubsurfacePlatforms", 1, 4, range(0, 7)},
        {"SpacePlatforms", 1, 5, range(0, 3)},
        {"PlatformOtherDomain", 1, 0, {}},
        {"MunitionsAnyDomain", 2, 9, range(0, 3)},
        {"RadiosAnyDomain", 7, -1, range(0, 20)},
        {"SensorsAnyDomain", 9, 4, range(0, 16)},
        {"AirExpendables", 8, 2, range(0, 5)},
        {"SurfaceExpendables", 8, 3, {0, 2, 4, 5}},
        {"SubsurfaceExpendables", 8, 4, {0, 4, 5}},
        {"LandExpendables", 8, 1, {}},
        {"SpaceExpendables", 8, 5, {}},
        {"LifeForms", 3, 1, {}},
        {"Supplies", 6, 1, {}},
    };
    luDis dis;
    for (const ListCase& r : rows) {
        // Just the chosen query runs, and its answer is copied by values() before the next row
        // refills the same list.
        const DArray<TypePair>& list = r.domain == -2 ? dis.domains(r.kind) : dis.categories(r.kind, r.domain);
        EXPECT_EQ(values(list), r.expected) << r.name;
    }
    // The reference must be read before the categories query below, which puts other items into
    // the same list. Index 12 is also value 12 here, since the munition domains run from 0 without
    // a gap.
    const DArray<TypePair>& munitionDomains = dis.domains(2);
    EXPECT_STREQ(munitionDomains.items[12]->name, "Directed Energy Weapon");
    // Values 0 to 8 fill the indexes 0 to 8, so index 9 is the first item after the jump, value
    // 20.
    EXPECT_STREQ(dis.categories(1, 2).items[9]->name, "Attack Helicopter");
}

// The one list: a second query answers the same object, and the first answer is gone.
TEST(DisNames, EveryQueryRefillsTheOneList)
{
    luDis dis;
    // Held by reference on purpose: the address comparison below would mean nothing on a copy.
    DArray<TypePair>& kinds = dis.kinds();
    ASSERT_EQ(kinds.count, 10);
    DArray<TypePair>& domains = dis.domains(2);
    EXPECT_EQ(&kinds, &domains);
    EXPECT_EQ(&domains, &dis.names);
    // kinds.count reads 13 by now as well, because both names refer to the same list.
    EXPECT_EQ(domains.count, 13);
    EXPECT_STREQ(domains.items[0]->name, "Other");
    EXPECT_STREQ(domains.items[1]->name, "Anti-Air");
    dis.clear();
    EXPECT_EQ(dis.names.count, 0);
}

TEST(DisNames, CountriesByProperty)
{
    luDis dis;
    const DArray<TypePair>& list = dis.countries();
    // An assertion that stops the test, since the fixed indexes below need a filled list.
    ASSERT_EQ(list.count, 267);
    EXPECT_EQ(list.items[0]->value, 0);
    EXPECT_STREQ(list.items[0]->name, "Other");

    // The rest ascend by lower-cased name, the five "St." entries kept together as shown.
    const std::vector<std::string> saints = {"St. Helena", "St. Lucia", "St. Vincent and the Grenadines",
                                             "St. Kitts and Nevis", "St. Pierre and Miquelon"};
    std::vector<std::string> rest, saintsSeen;
    int firstSaint = -1;
    // Starts at 1 because "Other" at index 0 stands ahead of the alphabetical part.
    for (int i = 1; i < list.count; ++i) {
        const std::string name = list.items[i]->name;
        if (name.starts_with("St. ")) {
            if (firstSaint < 0)
                firstSaint = i;
            saintsSeen.push_back(name);
        } else {
            rest.push_back(lower(name));
        }
    }
    EXPECT_EQ(saintsSeen, saints);
    // Guards the index arithmetic below: without a "St." entry firstSaint stays -1 and firstSaint
    // - 1 would be -2.
    ASSERT_GT(firstSaint, 0);
    EXPECT_STREQ(list.items[firstSaint - 1]->name, "Rwanda");
    // The five "St." entries take firstSaint to firstSaint + 4, so their successor is at + 5.
    EXPECT_STREQ(list.items[firstSaint + 5]->name, "San Marino");
    // The comparison is strict, so a name listed twice among the rest fails too.
    for (size_t i = 1; i < rest.size(); ++i)
        EXPECT_LT(rest[i - 1], rest[i]) << "at " << i;

    std::map<int, std::vector<std::string>> byCode;
    for (int i = 0; i < list.count; ++i)
        byCode[list.items[i]->value].push_back(list.items[i]->name);
    // Codes 0 to 266 are 267 numbers; four are absent, which leaves 263. Four others carry two
    // names each, and 263 + 4 gives the 267 entries counted above.
    EXPECT_EQ(byCode.size(), 263u);
    EXPECT_EQ(byCode.begin()->first, 0);
    EXPECT_EQ(byCode.rbegin()->first, 266);
    for (int code = 0; code <= 266; ++code) {
        const size_t expected = code == 103 || code == 167 || code == 238 || code == 239 ? 0
                                : code == 23 || code == 34 || code == 35 || code == 107  ? 2
                                                                                         : 1;
        // count() is asked first because operator[] would insert an empty entry for an absent
        // code.
        EXPECT_EQ(byCode.count(code) ? byCode[code].size() : 0, expected) << code;
    }
    // Names under one code keep their list order, so the alphabetical order shows here again.
    EXPECT_EQ(byCode[23], (std::vector<std::string>{"Benin (Dahomey)", "Dahomey (Benin)"}));
}

namespace {

// tshark's value strings: field -> value -> name.
std::map<std::string, std::map<int, std::string>> tsharkValues()
{
    std::map<std::string, std::map<int, std::string>> fields;
    // popen starts a shell, so a missing tshark does not give a null pointer; it shows up as a
    // non-zero status at pclose. Messages on stderr are dropped.
    FILE* p = popen("tshark -G values 2>/dev/null", "r");
    if (!p) {
        ADD_FAILURE() << "cannot run tshark";
        return fields;
    }
    std::string text;
    char buf[65536];
    size_t n;
    // Reads until the end before closing, so tshark never writes into a closed pipe and its exit
    // status stays meaningful.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        text.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << "tshark (package tshark) is needed";
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream cols(line);
        std::string tag, field, value, name;
        // The tests run left to right and stop at the first failure, so a column is examined only
        // once it has been read. Records with another tag than V and fields of other protocols are
        // skipped; the name takes the rest of the line.
        if (!std::getline(cols, tag, '\t') || tag != "V" || !std::getline(cols, field, '\t') ||
            !field.starts_with("dis.") || !std::getline(cols, value, '\t') || !std::getline(cols, name))
            continue;
        fields[field][std::stoi(value)] = name;
    }
    return fields;
}

}  // namespace

TEST(DisNames, AgreeWithTsharksDissector)
{
    const auto fields = tsharkValues();
    // Stops here if the field is absent, because at() below would throw.
    ASSERT_TRUE(fields.count("dis.entityKind")) << "no DIS value strings from tshark";

    const auto& kinds = fields.at("dis.entityKind");
    // Built as a map so that it compares with tshark's in both directions: a kind missing on
    // either side or a differing name fails.
    std::map<int, std::string> ours;
    for (const DisName& k : disKindNames())
        ours[k.value] = k.name;
    EXPECT_EQ(ours, kinds);

    // Country names are not compared, just codes. The sets fold the codes with two names, such as
    // 23, into one entry.
    std::set<int> ourCodes, theirCodes;
    for (const DisName& c : disCountryNames())
        ourCodes.insert(c.value);
    // Codes of tshark's outside 0 to 266 are left out, as our list ends at 266.
    for (const auto& [code, name] : fields.at("dis.country"))
        if (code >= 0 && code <= 266)
            theirCodes.insert(code);
    EXPECT_EQ(ourCodes, theirCodes);

    const char* domains[] = {"land", "air", "surface", "subsurface", "space"};
    for (int domain = 1; domain <= 5; ++domain) {
        const std::string field = std::string("dis.category.") + domains[domain - 1];
        ASSERT_TRUE(fields.count(field)) << field;
        const auto& theirs = fields.at(field);
        // Checked one way: each category of ours must be known to tshark, while tshark may know
        // more. The name is there for the failure message.
        for (const DisName& c : disCategoryNames(1, domain))
            EXPECT_TRUE(theirs.count(c.value)) << field << " " << c.value << " " << c.name;
    }
}
