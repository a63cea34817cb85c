#pragma once
// The plain cost a reader is held against: a text scanned line by line, nothing kept.

#include <cstdio>

namespace bench {

// The lines of the open file from where it stands to its end.
inline long countLines(std::FILE* in)
{
    char line[4096];
    long lines = 0;
    while (std::fgets(line, sizeof line, in))
        ++lines;
    return lines;
}

}  // namespace bench
