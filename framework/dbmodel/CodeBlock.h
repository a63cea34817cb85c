#pragma once
// One piece of user code of a record, with its name, three numbers and a second
// one-word text. The runtime file is written without code text.
#include <cstdint>
#include <cstdio>

class CodeBlock {
public:
    CodeBlock() = default;
    CodeBlock(const CodeBlock&) = delete;
    CodeBlock& operator=(const CodeBlock&) = delete;
    ~CodeBlock();

    void write(FILE* file);
    void read(FILE* file, int version);

    // Drops the code: the library keeps no code text set through here.
    void freeText(const char* text, const char* defaultText);
    void append(const char* more);
    const char* getText() const { return text ? text : ""; }
    int replaceText(const char* pattern, const char* replacement);
    int textDiffers(const char* other) const;
    // Leaves the destination without text and name, whatever it borrowed.
    void clearInto(CodeBlock* dest) const;
    // Own copies of the source's text and name; the numbers and the second text stay.
    void copyTextAndName(const CodeBlock& source);
    // Own copies of everything the source holds but its read mark.
    void copyFrom(const CodeBlock& source);
    int declare(int ownerNumber, int ownerId, int index, const char* label, int flag);
    static int isBlankText(const char* text);

    void releaseText();

    char* text = nullptr;  // owned unless borrowed
    char* name = nullptr;  // owned
    int32_t value = 0;
    int16_t wordA = 0;
    int16_t wordB = 0;
    int16_t readMark = 0;
    int16_t borrowed = 0;
    char* extraText = nullptr;  // owned
};
