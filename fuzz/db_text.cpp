// The database text tokens and text blocks over a hostile file. Whatever a reader
// returns is written back and read again: a token comes back as it was read, and a text
// block is stable from its first round trip on (a second write and read changes nothing).

#include "FuzzSupport.h"

#include "foundation/DbTextCodec.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string roundTripToken(const std::string& token)
{
    fuzz::OutputFile out;
    dbWriteToken(out.get(), token.c_str());
    const std::string written = out.bytes();
    fuzz::InputFile in(reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
    return dbReadToken(in.get());
}

// Writes the text as a block and reads it back; "" for the null a reader gives for length 0.
std::string roundTripBlock(const std::string& text)
{
    std::string buffer = text;  // the writer normalises its argument in place
    fuzz::OutputFile out;
    dbWriteText(out.get(), buffer.data());
    const std::string written = out.bytes();
    fuzz::InputFile in(reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
    char* back = dbReadText(in.get());
    std::string result = back ? back : "";
    std::free(back);
    // What the writer left in the caller's text is what a reader gets back.
    FUZZ_CHECK(std::strcmp(buffer.c_str(), result.c_str()) == 0, "written: " + written);
    return result;
}

void checkToken(const char* read)
{
    const std::string token = read;
    FUZZ_CHECK(token.size() <= static_cast<std::size_t>(kDbTokenMax), token);
    const std::string back = roundTripToken(token);
    FUZZ_CHECK(back == token, token + " came back as " + back);
}

void checkBlock(char* read)
{
    if (!read)
        return;
    const std::string text = read;
    std::free(read);
    const std::string once = roundTripBlock(text);
    const std::string twice = roundTripBlock(once);
    FUZZ_CHECK(twice == once, "text: " + text + "\nonce: " + once + "\ntwice: " + twice);
    std::string normal = text;
    dbNormalizeText(normal.data());
    FUZZ_CHECK(std::strcmp(normal.c_str(), once.c_str()) == 0, text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::writeSeedsWhenAsked([] {
        return std::vector<fuzz::Seed>{
            {"record", fuzz::bytesOf("Leader@One\n***\n12\n\xbd\xbdif (a)\xbc{\xbc}x\n0\n\xa3\nname\n")},
            {"crlf_block", fuzz::bytesOf("18\nline one\xbcline two\xbc\xbc")},
            {"quoted", fuzz::bytesOf("24\nprint(\"open \\\" quote)\xbc"
                                     "done\n")},
        };
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    {
        fuzz::InputFile in(data, size);
        for (int i = 0; i < 10000 && !std::feof(in.get()); ++i)
            checkToken(dbReadToken(in.get()));
    }
    {
        fuzz::InputFile in(data, size);
        for (int i = 0; i < 10000 && !std::feof(in.get()); ++i) {
            const long before = std::ftell(in.get());
            checkBlock(dbReadText(in.get()));
            if (std::ftell(in.get()) == before)
                dbReadToken(in.get());  // a stray word: step over it as a record reader would
        }
    }
    {
        // Tokens, characters and blocks one after another, as the records mix them.
        fuzz::InputFile in(data, size);
        for (int i = 0; i < 10000 && !std::feof(in.get()); ++i) {
            checkToken(dbReadToken(in.get()));
            dbReadChar(in.get());
            checkBlock(dbReadText(in.get()));
        }
    }
    return 0;
}
