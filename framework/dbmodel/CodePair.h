/*
 * Joins two code blocks and two plain function pointers in a type without copy construction or
 * assignment, so a copy goes through copyTo, which hands over the callbacks but no code text.
 */
#pragma once
// Two code blocks with two callbacks, carried by entity and scenario definitions.
#include <cstdio>

#include "dbmodel/CodeBlock.h"

using CodePairCallback = int (*)(void* owner);

class CodePair {
public:
    CodePair() = default;
    CodePair(const CodePair&) = delete;
    CodePair& operator=(const CodePair&) = delete;

    void write(FILE* file);
    void read(FILE* file, int version);
    void clear();
    void copyTo(CodePair* dest) const;
    void setCallbacks(CodePairCallback firstCallback, CodePairCallback secondCallback);

    CodeBlock first;
    CodeBlock second;
    CodePairCallback firstCallback = nullptr;
    CodePairCallback secondCallback = nullptr;
};
