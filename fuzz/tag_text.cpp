// The tagged-text reader over a hostile file: every line parsed as a string and every
// attribute it yields read back whole, then the file readers walked over the same bytes,
// with the value-with-unit reader among them.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "foundation/TagText.h"
#include "foundation/UnitValue.h"

#include <cstring>
#include <string>

namespace {

// Touches every byte of a text the reader handed out, so a freed or overwritten buffer shows.
std::size_t touch(const char* text)
{
    if (!text)
        return 0;
    volatile std::size_t sum = 0;
    const std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < n; ++i)
        sum = sum + static_cast<unsigned char>(text[i]);
    return n + sum;
}

void parseLines(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        touch(tagParse(line.c_str()));
        // Read every record only once the line is parsed: the records live until the next parse.
        for (int i = 0; i < tagAttrCount(); ++i) {
            touch(tagAttrName(i));
            touch(tagAttrValue(i));
        }
        touch(tagAttrName(tagAttrCount()));
        touch(tagLineAttrs(line.c_str(), nullptr));
        touch(tagLineAttrs(line.c_str(), "trkpt"));
        touch(tagValueText(line.c_str()));
        touch(tagAttr(line.c_str(), "lat"));
        touch(tagAttrAfter(line.c_str(), "<", "value"));
        tagInLine(line.c_str(), "ele");
    }
}

void readFile(const std::uint8_t* data, std::size_t size)
{
    // Each reader in turn from the start; the readers that do not move on at a match are
    // followed by one that does, so every loop ends with the file.
    {
        fuzz::InputFile in(data, size);
        for (int i = 0; i < 4096 && !std::feof(in.get()); ++i) {
            touch(tagPeekName(in.get()));
            if (tagNextIs(in.get(), "trk"))
                touch(tagReadAttrs(in.get(), nullptr));
            touch(tagReadName(in.get()));
        }
    }
    {
        fuzz::InputFile in(data, size);
        for (int i = 0; i < 4096 && tagSeek(in.get(), "val"); ++i) {
            UnitValue v;
            v.read(in.get(), nullptr);
        }
    }
    {
        fuzz::InputFile in(data, size);
        for (int i = 0; i < 4096 && tagSkipToNext(in.get()); ++i)
            std::free(tagReadContent(in.get(), i & 1, 1));
    }
    {
        fuzz::InputFile in(data, size);
        char line[64];
        for (int i = 0; i < 4096 && !std::feof(in.get()); ++i) {
            const char* name = tagPeekName(in.get());
            const std::string kept = name;
            tagSkipElement(kept.c_str(), in.get(), (i & 1) ? line : nullptr, sizeof line);
            touch(tagReadContent(in.get(), 0, 0));
        }
    }
}

std::vector<fuzz::Seed> seeds()
{
    std::string wide = "<a";
    for (int i = 0; i < 40; ++i)
        wide += " k" + std::to_string(i) + "=\"" + std::string(i % 3, 'x') + "\"";
    wide += ">\n";
    return {
        {"gpx", fuzz::bytesOf("<gpx>\n <trk>\n  <trkseg>\n   <trkpt lat=\"48.5\" lon=\"6.25\">\n    <ele>312.5</ele>\n"
                              "   </trkpt>\n   <trkpt lat=\"48.6\" lon=\"6.3\"/>\n  </trkseg>\n </trk>\n</gpx>\n")},
        {"unit_values", fuzz::bytesOf("<speed value=12.500000 unit=\"m/s\">\n<val value=3 unit=\"km\">\n"
                                      "<range=\"4.5\">\n<name>text / more</name>\n")},
        {"many_attributes", fuzz::bytesOf(wide)},
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked(seeds);
    fuzz::silenceStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    parseLines(std::string(reinterpret_cast<const char*>(data), size));
    readFile(data, size);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
