#include "dbmodel/RecordWord.h"

#include <cctype>

#include "os/StreamLock.h"

std::string readRecordWord(FILE* file)
{
    std::string word;
    if (!file)
        return word;
    StreamLock in(file);
    int ch = in.get();
    while (ch != EOF && std::isspace(static_cast<unsigned char>(ch)))
        ch = in.get();
    while (ch != EOF && !std::isspace(static_cast<unsigned char>(ch))) {
        // A word is used as a C string: a NUL byte inside it would cut it there, and what
        // was kept would be written back as a shorter (or empty) field.
        if (ch != '\0')
            word.push_back(static_cast<char>(ch));
        ch = in.get();
    }
    while (ch != EOF && std::isspace(static_cast<unsigned char>(ch)))
        ch = in.get();
    if (ch != EOF)
        in.unget(ch);
    return word;
}

std::string readRecordWord(FILE* file, size_t maxLen)
{
    std::string word = readRecordWord(file);
    if (word.size() > maxLen)
        word.resize(maxLen);
    return word;
}
