/*
 * Reads text input line by line and cuts a line at its commas; quotes have no special meaning, so
 * a comma inside them still separates.
 */
#include "features/FeatureTextLine.h"

int readFeatureLine(FILE* file, std::string& line, std::size_t keep)
{
    line.clear();
    int c = std::fgetc(file);
    if (c == EOF)
        return 0;
    // Characters past keep are still consumed, so the next call starts on a new line.
    for (; c != EOF && c != '\n'; c = std::fgetc(file))
        if (c != '\r' && line.size() < keep)
            line.push_back(static_cast<char>(c));
    return 1;
}

std::vector<std::string> splitFeatureFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    // "a,, b" gives "a", "" and "b"; an empty line gives one empty field.
    for (;;) {
        const std::size_t comma = line.find(',', from);
        std::string field = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        field.erase(0, field.find_first_not_of(" \t") == std::string::npos ? field.size()
                                                                           : field.find_first_not_of(" \t"));
        fields.push_back(field);
        if (comma == std::string::npos)
            return fields;
        from = comma + 1;
    }
}
