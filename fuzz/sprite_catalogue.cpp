// The sprite catalogue's list files ("sprites.lst", "sprites_user.lst"): comment lines,
// tab-separated rows of five fields, long lines and fields cut to their rows.
//
// Input: the list file.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "display/SpriteCatalogue.h"

#include <cstring>

namespace {

std::vector<fuzz::Seed> seeds()
{
    // The second seed holds a field of 70 characters and one of 300, with a short row after them,
    // so the corpus has a row that follows an overlong line.
    return {
        {"catalogue", fuzz::bytesOf("//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n"
                                    "  \t// a comment\n"
                                    "1\t\tGauges\t\tgauges\t\tgauges.lib\t\tgauges.h\r\n"
                                    "0\tLamps\tlamps\tlamps.lib\n"
                                    "0\tKnobs\tknobs\tknobs.lib\tknobs.h")},
        {"long", fuzz::bytesOf("1\t" + std::string(70, 'w') + "\tdll\tlib\tinc\n1\tA\tb\tc\t" + std::string(300, 'x') +
                               "\n1\tNext\tn\tl\ti\n")},
    };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Declared first and so destroyed last: the stream and the rows are gone before the process
    // state is put back the second time.
    const fuzz::FreshProcess fresh;
    DArray<SpriteCatalogueRow> rows;
    fuzz::InputFile in(data, size);
    readSpriteCatalogue(in.get(), 1, rows);
    // Five one-character fields and the four tabs between them take 9 bytes, so an input of 90
    // bytes may give at most 11 rows here.
    FUZZ_CHECK(static_cast<std::size_t>(rows.count) <= size / 9 + 1, std::to_string(rows.count));
    for (int i = 0; i < rows.count; ++i) {
        const SpriteCatalogueRow& r = *rows.items[i];
        FUZZ_CHECK(r.userFile == 1, "");
        // strnlen stops at the field's size, so a field without its zero byte gives kFieldSize and
        // fails the check.
        for (const char* field : {r.name, r.dll, r.lib, r.include})
            FUZZ_CHECK(strnlen(field, SpriteCatalogueRow::kFieldSize) < SpriteCatalogueRow::kFieldSize, "no end");
    }
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
