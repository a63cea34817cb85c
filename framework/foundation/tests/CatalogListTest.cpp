/*
 * Checks how a texture reference takes its type from a path and filters names, and how a list of
 * such references is loaded from a fixture file. The first test sends one reference through a
 * chain of setters, so an expectation can depend on what earlier calls stored. The second copies
 * the loaded entries into plain comparable records and compares them, order included, with a
 * written-out table.
 */
#include "foundation/CatalogList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestText.h"
#include "foundation/TextureRef.h"

namespace {

TEST(TextureRef, PathAndName)
{
    TextureRef t;
    t.width = 30;
    t.scale = 1.0f;
    t.setPath("C:\\maps\\chart.png");
    EXPECT_EQ(textOf(t.type), "PNG");
    EXPECT_EQ(textOf(t.path), "C:\\maps\\chart.png");
    // Without an extension nothing is stored, and the path and type of the call before are
    // cleared.
    t.setPath("chart");
    EXPECT_EQ(t.path, nullptr);
    EXPECT_EQ(t.type, nullptr);
    // The last dot decides, and the type is in capitals: the dot in the folder "a.b" does not
    // count.
    t.setPath("/a.b/chart.Jpeg");
    EXPECT_EQ(textOf(t.type), "JPEG");
    t.setPath("");
    EXPECT_EQ(t.path, nullptr);
    t.setName("42");
    EXPECT_EQ(t.name, nullptr);
    t.setName("Harbour");
    EXPECT_EQ(textOf(t.name), "Harbour");
    t.setName(nullptr);
    EXPECT_EQ(t.name, nullptr);
    t.setPath("x.tga");
    t.setName("Sea");
    t.release();
    EXPECT_EQ(t.type, nullptr);
    EXPECT_EQ(t.name, nullptr);
    EXPECT_EQ(t.path, nullptr);
    EXPECT_EQ(t.width, 30);
    EXPECT_EQ(t.scale, 1.0f);
}

struct Entry {
    int id;
    std::string name;
    int value;
    float scale;
    std::string type;
    std::string path;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    return os << "{" << e.id << " " << e.name << " " << e.value << " " << e.scale << " " << e.type << " " << e.path
              << "}";
}

TEST(CatalogList, ReadsTheListFile)
{
    const std::string nameCut(79, 'N');
    const std::vector<Entry> expected = {
        {7, "<null>", 3, 1.5f, "PNG", "C:\\icons\\tank.png"},
        {8, "Truck", 65539, 2.0f, "<null>", "<null>"},
        {9, "Jeep", 4, 0.5f, "<null>", "<null>"},
        {10, nameCut, 5, 1.0f, "GIF", "/a/b.Gif"},
        {12, "Radar", 1, 1.0f, "TGA", "/r/radar.tga"},
        {14, "Url", 0, 1.0f, "PNG", "http://h/x.png"},
        {13, "Last", 0, 1.0f, "JPEG", "last.jpeg"},
    };
    CatalogList list;
    for (int pass = 0; pass < 2; ++pass) {  // a reload replaces the entries
        ASSERT_EQ(list.load(ORV_FIXTURES_DIR "/catalog.lst"), 1);
        std::vector<Entry> got;
        for (int i = 0; i < list.count; ++i) {
            const TextureRef* t = list.items[i];
            // The OR is zero only when all three values are zero.
            EXPECT_EQ(t->width | t->height | static_cast<int>(t->texture), 0);
            got.push_back({t->reserved1, textOf(t->name), t->reserved2, t->scale, textOf(t->type), textOf(t->path)});
        }
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(list.load(ORV_FIXTURES_DIR "/no-such.lst"), 0);
    // A failed load empties the list that the passes above had filled with seven entries.
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.load(nullptr), 0);
}

}  // namespace
