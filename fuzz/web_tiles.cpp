// What a web-tile layer reads from outside: a tile server's answer (only a complete
// "200" answer gives a body, which lies inside the answer) and a ".wmap" file (a file
// that reads is written and must read back as itself).
//
// Input: one byte choosing the reader (even: the answer, odd: the file), then the bytes.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "terrain/TileHttp.h"
#include "terrain/TileLayer.h"

#include <string_view>

namespace {

std::string written(const TileLayer& layer)
{
    fuzz::OutputFile out;
    layer.writeSection(out.get());
    return out.bytes();
}

std::vector<fuzz::Seed> seeds()
{
    std::vector<fuzz::Seed> out;
    auto add = [&](const std::string& name, std::uint8_t reader, const std::string& bytes) {
        std::vector<std::uint8_t> in{reader};
        in.insert(in.end(), bytes.begin(), bytes.end());
        out.push_back({name, in});
    };
    add("tile", 0, "HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 4\r\n\r\n\x89PNG");
    add("missing_tile", 0, "HTTP/1.1 200 OK\r\n\r\n" + std::string(1033, 'm'));
    add("not_found", 0, "HTTP/1.0 404 Not Found\n\r\n\r<html></html>");
    TileLayer layer;
    layer.style = 3;
    layer.southWest = WCoord(-1, -2, 0, 0);
    add("layer", 1, written(layer));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::startHarness(seeds); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const fuzz::FreshProcess fresh;
    if (data[0] % 2 == 0) {
        const std::string answer(reinterpret_cast<const char*>(data) + 1, size - 1);
        std::string_view body;
        std::string why;
        if (TileHttp::readAnswer(answer, body, why)) {
            FUZZ_CHECK(body.data() >= answer.data() && body.data() + body.size() <= answer.data() + answer.size() &&
                           body.size() != TileHttp::kMissingTileSize,
                       answer);
        } else {
            FUZZ_CHECK(body.empty() && !why.empty(), answer);
        }
        return 0;
    }
    TileLayer layer;
    int ok = 0;
    {
        fuzz::InputFile in(data + 1, size - 1);
        ok = layer.readWmap(in.get());
    }
    if (!ok)
        return 0;
    const std::string once = written(layer);
    TileLayer again;
    fuzz::InputFile in(fuzz::bytesOf(once));
    FUZZ_CHECK(again.readWmap(in.get()) == 1, once);
    FUZZ_CHECK(written(again) == once, once);
    return 0;
}

FUZZ_TEXT_MUTATOR(1)
