// The database text tokens and text blocks over a hostile file. Whatever a reader
// returns is written back and read again: a token comes back as it was read, and a text
// block is stable from its first round trip on (a second write and read changes nothing).

#include "FuzzSupport.h"
#include "Mutate.h"

#include "foundation/DbTextCodec.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The tokens written one after another and read back in one stream.
std::vector<std::string> roundTripTokens(const std::vector<std::string>& tokens)
{
    fuzz::OutputFile out;
    for (const std::string& t : tokens)
        dbWriteToken(out.get(), t.c_str());
    const std::string written = out.bytes();
    fuzz::InputFile in(reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
    std::vector<std::string> back;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        back.emplace_back(dbReadToken(in.get()));
    return back;
}

// The texts written as blocks one after another and read back; "" for the null a reader
// gives for length 0. What the writer leaves in each caller's text is what is read back.
std::vector<std::string> roundTripBlocks(const std::vector<std::string>& texts)
{
    std::vector<std::string> normalised = texts;
    fuzz::OutputFile out;
    for (std::string& t : normalised) {
        dbWriteText(out.get(), t.data());
        t.resize(std::strlen(t.c_str()));
    }
    const std::string written = out.bytes();
    fuzz::InputFile in(reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
    std::vector<std::string> back;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        char* got = dbReadText(in.get());
        back.emplace_back(got ? got : "");
        std::free(got);
        FUZZ_CHECK(back.back() == normalised[i], "written: " + written);
    }
    return back;
}

void checkTokens(const std::vector<std::string>& tokens)
{
    for (const std::string& t : tokens)
        FUZZ_CHECK(t.size() <= static_cast<std::size_t>(kDbTokenMax), t);
    const std::vector<std::string> back = roundTripTokens(tokens);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        FUZZ_CHECK(back[i] == tokens[i], tokens[i] + " came back as " + back[i]);
}

void checkBlocks(const std::vector<std::string>& texts)
{
    const std::vector<std::string> once = roundTripBlocks(texts);
    const std::vector<std::string> twice = roundTripBlocks(once);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        FUZZ_CHECK(twice[i] == once[i], "text: " + texts[i] + "\nonce: " + once[i] + "\ntwice: " + twice[i]);
        std::string normal = texts[i];
        dbNormalizeText(normal.data());
        FUZZ_CHECK(std::strcmp(normal.c_str(), once[i].c_str()) == 0, texts[i]);
    }
}

void keepBlock(std::vector<std::string>& blocks, char* read)
{
    if (!read)
        return;
    blocks.emplace_back(read);
    std::free(read);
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
    std::vector<std::string> tokens, blocks;
    {
        fuzz::InputFile in(data, size);
        for (int i = 0; i < 10000 && !std::feof(in.get()); ++i)
            tokens.emplace_back(dbReadToken(in.get()));
    }
    {
        fuzz::InputFile in(data, size);
        for (int i = 0; i < 10000 && !std::feof(in.get()); ++i) {
            const long before = std::ftell(in.get());
            keepBlock(blocks, dbReadText(in.get()));
            if (std::ftell(in.get()) == before)
                dbReadToken(in.get());  // a stray word: step over it as a record reader would
        }
    }
    {
        // Tokens, characters and blocks one after another, as the records mix them.
        fuzz::InputFile in(data, size);
        for (int i = 0; i < 10000 && !std::feof(in.get()); ++i) {
            tokens.emplace_back(dbReadToken(in.get()));
            dbReadChar(in.get());
            keepBlock(blocks, dbReadText(in.get()));
        }
    }
    checkTokens(tokens);
    checkBlocks(blocks);
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
