/*
 * Moves or edits a block's code text by giving the block a fresh copy of its own and clearing its
 * borrowed mark.
 */
#include "network/CodeCopy.h"

#include <cstdlib>
#include <cstring>

#include "foundation/StringCopy.h"

void moveCodeText(CodeBlock& dest, CodeBlock& snippet)
{
    // An empty snippet leaves the destination's text as it was.
    if (!snippet.text || !*snippet.text) {
        snippet.releaseText();
        return;
    }
    dest.releaseText();
    dest.text = strDup(snippet.text);
    dest.borrowed = 0;
    snippet.releaseText();
}

void replaceInBlock(CodeBlock& block, const std::string& from, const std::string& to)
{
    if (!block.text || from.empty() || !std::strstr(block.text, from.c_str()))
        return;
    std::string text = block.text;
    // The search resumes behind the inserted text, so turning "a" into "aa" goes on at position 2
    // and ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    char* fresh = strDup(text.c_str());
    block.releaseText();
    block.text = fresh;
    block.borrowed = 0;
}
