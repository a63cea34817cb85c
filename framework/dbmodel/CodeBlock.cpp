/*
 * Manages a block of code text with its name, an extra text and three numbers, and edits, copies,
 * saves and loads it. The borrowed flag tells whether the block owns text: releaseText frees it
 * only when the flag is 0. As releaseText does not reset the flag, a method that stores a new copy
 * sets it to 0 itself.
 */
#include "dbmodel/CodeBlock.h"

#include <cstdlib>
#include <cstring>

#include "dbmodel/RuntimeFileMode.h"
#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "foundation/StringSearch.h"
#include "foundation/StringSplit.h"

namespace {
// An empty token stands for "no text".
char* tokenCopy(const char* token) { return (token && *token) ? strDup(token) : nullptr; }
}  // namespace

CodeBlock::~CodeBlock()
{
    releaseText();
    strFree(extraText);
    strFree(name);
}

void CodeBlock::releaseText()
{
    if (!borrowed)
        strFree(text);
    text = nullptr;
}

namespace {
char* copyOrNull(const char* text) { return text ? strDup(text) : nullptr; }
}  // namespace

// The copy owns its text even when the source only borrowed its own.
void CodeBlock::copyTextAndName(const CodeBlock& source)
{
    if (&source == this)
        return;
    releaseText();
    strFree(name);
    text = copyOrNull(source.text);
    borrowed = 0;
    name = copyOrNull(source.name);
}

void CodeBlock::copyFrom(const CodeBlock& source)
{
    if (&source == this)
        return;
    copyTextAndName(source);
    strFree(extraText);
    extraText = copyOrNull(source.extraText);
    value = source.value;
    wordA = source.wordA;
    wordB = source.wordB;
}

void CodeBlock::write(FILE* file)
{
    // In runtime file mode the text is left out, but its place is still written, so read finds the
    // later fields in order.
    dbWriteText(file, runtimeFileMode() ? nullptr : text);
    dbWriteToken(file, name);
    dbWriteNumbers(file, {value, wordA, wordB});
    dbWriteToken(file, extraText);
}

void CodeBlock::read(FILE* file, int version)
{
    releaseText();
    strFree(extraText);
    extraText = nullptr;
    strFree(name);
    name = nullptr;
    readMark = 0;
    char* block = dbReadText(file);
    if (block && *block) {
        text = block;
        borrowed = 0;
    } else {
        strFree(block);
    }
    // A file of version 550 holds the numbers and extraText but no name; below 546 there is only
    // the text, and the numbers keep their values.
    if (version >= 557)
        name = tokenCopy(dbReadToken(file));
    if (version >= 546) {
        if (dbScan(file, "%d\t%hd\t%hd\n", &value, &wordA, &wordB) != 3)
            return;
        extraText = tokenCopy(dbReadToken(file));
    }
}

void CodeBlock::freeText(const char*, const char*) { releaseText(); }

void CodeBlock::append(const char* more)
{
    // Joined before the release, because strCat still reads the old text.
    char* joined = strDup(strCat(text, more));
    releaseText();
    text = joined;
    borrowed = 0;
}

// Tries the pattern as written, then with text and pattern in lower case. The second way keeps the
// lowered text: replacing "set" by "get" in "Set X" leaves "get x". With no match it answers 0 and
// changes nothing.
int CodeBlock::replaceText(const char* pattern, const char* replacement)
{
    if (!text || !pattern || !*pattern)
        return 0;
    const char* replaced = nullptr;
    if (strFind(pattern, text, 1)) {
        replaced = strReplace(pattern, replacement, text);
    } else {
        const char* lowText = strLower(text);
        const char* lowPattern = strLower(pattern);
        if (!strFind(lowPattern, lowText, 1))
            return 0;
        replaced = strReplace(lowPattern, replacement, strGetCopy(lowText));
    }
    char* fresh = strDup(replaced);
    releaseText();
    text = fresh;
    borrowed = 0;
    return 1;
}

int CodeBlock::textDiffers(const char* other) const { return strEqual(text, other) ? 0 : 1; }

// Empties dest, not this block; dest keeps its extraText and numbers.
void CodeBlock::clearInto(CodeBlock* dest) const
{
    if (!dest || dest == this)
        return;
    if (!dest->borrowed)
        strFree(dest->text);
    dest->text = nullptr;
    strFree(dest->name);
    dest->name = nullptr;
}

int CodeBlock::declare(int, int, int, const char*, int) { return 1; }

// Null counts as blank, and so does a text with only whitespace left once its comments are
// stripped.
int CodeBlock::isBlankText(const char* text)
{
    if (!text)
        return 1;
    const char* stripped = strStripComments(const_cast<char*>(text), 0);
    if (!stripped)
        return 1;
    for (const char* p = stripped; *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            return 0;
    return 1;
}
