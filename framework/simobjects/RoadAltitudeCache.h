#pragma once
// The road altitude cache file (".alts"), a text file beside the runtime database:
//   "%d\n"             the number of roads
//   per road:  "%d\t%s\n"  the number of its route strips and its name (the rest of the line)
//     per strip with samples: "%d\t%d\n" the number of samples and the strip's id,
//                             then one "%f\n" per sample
// Numbers are written and read in the C locale; lines may end in CRLF. The reader
// scans a byte buffer, so that a file and bytes in memory read the same way.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class RoadStrip;

// The number of samples a strip of that length gets at that step (a step of 0 or
// less stands for 1.0 m).
int roadSampleCount(float length, float step);

// One strip's block of the file. Reading frees the strip's old samples and answers 0
// when the block is damaged (the strip then without samples).
void writeStripAltitudes(FILE* file, const RoadStrip* strip);
int readStripAltitudes(FILE* file, RoadStrip* strip);

// A cursor over the file's bytes that never reads past them.
class RoadAltitudeText {
public:
    explicit RoadAltitudeText(std::string_view bytes) : text(bytes) {}
    // The whole stream from its current position.
    static std::string slurp(FILE* file);

    // An integer alone on its line, or two of them; 0 when the line holds none.
    int readInt(int* value);
    int readIntPair(int* first, int* second);
    // An integer, then the rest of the line as a name.
    int readIntAndName(int* value, std::string* name);
    int readFloat(float* value);
    std::size_t remaining() const { return text.size() - at; }

private:
    std::string_view nextLine();

    std::string_view text;
    std::size_t at = 0;
};
