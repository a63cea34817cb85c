#include "network/CodeCopy.h"

#include <cstdlib>

#include "foundation/StringCopy.h"

namespace {
char* copyOf(const char* text) { return text ? strDup(text) : nullptr; }
}  // namespace

void copyCodeBlock(CodeBlock& dest, const CodeBlock& source)
{
    if (&dest == &source)
        return;
    dest.releaseText();
    free(dest.name);
    free(dest.extraText);
    dest.text = copyOf(source.text);
    dest.borrowed = 0;
    dest.name = copyOf(source.name);
    dest.extraText = copyOf(source.extraText);
    dest.value = source.value;
    dest.wordA = source.wordA;
    dest.wordB = source.wordB;
}

void moveCodeText(CodeBlock& dest, CodeBlock& snippet)
{
    if (!snippet.text || !*snippet.text) {
        snippet.releaseText();
        return;
    }
    dest.releaseText();
    dest.text = strDup(snippet.text);
    dest.borrowed = 0;
    snippet.releaseText();
}
