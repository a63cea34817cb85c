// The small catalogue files a database names: the icon catalogue list (CatalogList), the
// two-line-element file of the space catalogue (SpaceCatalog::readTle) and the title at
// the start of a recorded run's ".log" file (LogCatalog::readTitle).
//
// Input: one byte choosing the file (its value modulo 3, in the order above), then the file.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "dbmodel/LogCatalog.h"
#include "dbmodel/SpaceCatalog.h"
#include "foundation/CatalogList.h"

#include <cstring>

namespace {

enum File : std::uint8_t { kIcons, kElements, kLogTitle, kFiles };

fuzz::Seed seed(const char* name, File file, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> bytes{file};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return {name, bytes};
}

// The icon catalogue of the foundation tests, element sets as the space catalogue tests
// write them (names on "0 " lines and bare, a repeated name, CR LF), and log titles.
std::vector<fuzz::Seed> seeds()
{
    const std::string line1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
    const std::string line2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
    const std::string tle = "0 ISS (ZARYA)   \n" + line1 + "\n" + line2 + "\n\n# comment\nISS (ZARYA)\n" + line1 +
                            "\n" + line2 + "\nHUBBLE\r\n" + line1 + "\r\n" + line2 + "\r\n";
    auto title = [](const std::string& text) {
        std::vector<std::uint8_t> b;
        const auto n = static_cast<std::uint32_t>(text.size());
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
        b.insert(b.end(), text.begin(), text.end());
        b.insert(b.end(), {0, 0, 0x20, 0x41});
        return b;
    };
    return {
        seed("catalog.lst", kIcons,
             fuzz::fileBytes(std::string(ORV_SOURCE_DIR) + "/framework/foundation/tests/fixtures/catalog.lst")),
        seed("stations.tle", kElements, fuzz::bytesOf(tle)),
        seed("patrol.log", kLogTitle, title("Patrol at dawn")),
        seed("empty.log", kLogTitle, title("")),
    };
}

void readIcons(fuzz::InputFile& in)
{
    CatalogList list;
    list.read(in.get());
    for (int i = 0; i < list.count; ++i) {
        const TextureRef* entry = list.items[i];
        FUZZ_CHECK(entry && (!entry->name || std::strlen(entry->name) <= CatalogList::kNameMax), "");
    }
}

void readElements(fuzz::InputFile& in)
{
    SpaceCatalog catalog;
    const int sets = catalog.readTle(in.get());
    FUZZ_CHECK(sets >= catalog.entries.count, std::to_string(sets));
    // Every stored text ends in CR LF within its field, so a lookup by name finds it.
    for (int i = 0; i < catalog.entries.count; ++i) {
        const TleEntry& e = *catalog.entries.items[i];
        for (const char* text : {e.name, e.line1, e.line2}) {
            const std::size_t n = strnlen(text, sizeof e.line1);
            FUZZ_CHECK(n >= 2 && text[n - 2] == '\r' && text[n - 1] == '\n', text);
        }
    }
}

void readLogTitle(fuzz::InputFile& in)
{
    char title[LogEntry::kTitleSize];
    std::memset(title, 'x', sizeof title);
    LogCatalog::readTitle(in.get(), title, sizeof title);
    FUZZ_CHECK(std::memchr(title, '\0', sizeof title) != nullptr, "the title has no end");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    fuzz::InputFile in(data + 1, size - 1);
    switch (data[0] % kFiles) {
    case kIcons: readIcons(in); break;
    case kElements: readElements(in); break;
    default: readLogTitle(in); break;
    }
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
