#pragma once
// Stand-in of a section whose records no library of the build keeps yet: it reads and
// writes the section's empty form (its counts, each from the version that added it)
// and refuses any other content with a message that names the section.
#include <vector>

#include "dbmodel/DbSection.h"

class EmptySection : public DbSection {
public:
    // One line of the empty form: a count (0) or a token (empty), from a version on.
    struct Line {
        int from;
        char kind;  // 'n' count, 't' token
    };
    // rtVersionLine: the runtime form starts with a version line.
    EmptySection(const char* title, std::vector<Line> lines, int rtVersionLine = 0)
        : DbSection(title), lines(std::move(lines)), rtVersionLine(rtVersionLine)
    {}

    int read(FILE* file, int version, const char* folder) override;
    void write(FILE* file, const char* folder) override;
    int readRt(FILE* file) override;
    void writeRt(FILE* file) override;
    DbSection* clone() const override { return new EmptySection(title, lines, rtVersionLine); }

private:
    int readCounts(FILE* file, int version);

    std::vector<Line> lines;
    int rtVersionLine;
};
