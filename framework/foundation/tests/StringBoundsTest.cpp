// Every helper over awkward texts held in exact-size heap blocks, so that any read past
// a terminator or a buffer fails under ASan.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/StringHelpers.h"

namespace {

// Owns a heap copy that ends at its terminator. A literal or the buffer of a std::string may have
// readable bytes after the text, which would hide an overrun from ASan.
struct HeapText {
    char* p;
    explicit HeapText(const std::string& s) : p(strDup(s.c_str())) {}
    // The copy comes from strDup, so it goes back through std::free rather than delete.
    ~HeapText() { std::free(p); }
    // A copied object would hold the same pointer, and the block would be freed twice.
    HeapText(const HeapText&) = delete;
};

// Many of these stop where a scanner expects more: a quote or bracket that never closes, a comment
// opener at the very end, a number that ends in its point, a line end without a line. The bytes
// \xB5 and \xFF are negative where char is signed, which matters to code that uses a character as
// an index. No text holds an inner zero, because HeapText copies through c_str().
const std::vector<std::string> kTexts = {
    "",
    "a",
    "(",
    ")",
    "\"",
    "/",
    "*",
    "/*",
    "*/",
    "//",
    "-",
    ".",
    "#",
    "\n",
    "\r\n",
    " ",
    "\t",
    "ab",
    "a(",
    "(a",
    "a\"",
    "\"a",
    "x=",
    "=x",
    "1.",
    ".1",
    "-1",
    "a b",
    "::",
    "a::",
    "\xB5",
    "\xFF",
    "f(a(b)c) \"q)\" // c\n/* d /* e */ */ z",
    "Tank12",
    "12",
    "a,,b,",
    "one\r\ntwo\n\nthree",
};
// Several patterns are longer than the short texts, so a comparison that ignores the terminator
// would run off the end of the block.
const std::vector<std::string> kPatterns = {"a", "(", "\"", "//", "ab", "=", "::", "x=1", "\n"};

// Runs the helpers over every pair of text and pattern and mostly drops the results, since correct
// answers are not the point here. A new helper belongs in the group that matches how it treats its
// input: read-only text, output pointers or in-place editing.
TEST(StringBounds, AwkwardInputsStayInBounds)
{
    for (const std::string& ts : kTexts) {
        for (const std::string& ps : kPatterns) {
            // Fresh blocks for each pair, so damage done by one pair is not carried into the next.
            HeapText t(ts), p(ps);
            const char* text = t.p;
            const char* pat = p.p;
            // Names the pair in the report of a failed expectation; without it the loops would not
            // show which input was at fault.
            SCOPED_TRACE("text \"" + ts + "\" pattern \"" + ps + "\"");

            strGetCopyN(text, 3);
            strEllipsis(text, 3);
            strCapitalizeWords(text);
            strToggleFirst(text);

            strBlankTo('_', text);
            strRemoveFirst(text, pat);
            strRemoveBetween(text, '(', ')', 1);
            strInsertAfter("S", text, pat, 1);
            strInsertAfterNth("S", text, pat, 2, 1);
            strInsertAfterLast("S", text, pat, 1);
            // Position 1 is already past the terminator of the empty text, so a fixed position has
            // to be checked against the length.
            strInsertAt("S", text, 1);
            strReplace(pat, "R", text);
            strReplaceRange(pat, ")", "R", text);
            strReplaceStandalone(pat, "RRR", text, 1);
            strNewlinesToBr(text);
            strScopedName(text, pat);
            strRemoveToLineEnd(text, pat);
            strRemoveLineOf(pat, text, nullptr);
            strRemoveLinesOf(pat, text, nullptr, ")");

            // For texts shorter than the range, both the start and the end can lie beyond the
            // text.
            strSub(text, 1, 5);
            strField(text, 2, ',');
            strBetween(text, '(', ')', 1);
            strBetweenPatterns(text, pat, ")");
            strAfter(text, pat);
            strHead(text, '=');
            strTail(text, '=');
            strBefore(text, '=');
            strBeforePattern(text, pat);
            strBeforeLastPattern(text, pat);
            strBeforeLast(text, '/');
            strAfterLast(text, '/');
            strAfterCharPtr(text, '/');
            strBetweenChars(text, '(', ')');
            strArgument(pat, text);
            strParenHead(text);
            const char* cursor = text;
            strGetBlock(pat, &cursor);
            // The cursor is moved through its pointer and may reach the terminator but not pass
            // it, or a caller that loops on it would read outside the block.
            EXPECT_LE(cursor, text + std::strlen(text));
            strLeadingNumber(text, nullptr);
            strNumberAt(2, text);
            strNthNumber(text, 2);
            char *num = nullptr, *unit = nullptr;
            strSplitValueUnit(text, &num, &unit);
            strWord(text, nullptr);
            strNthWord(2, text);
            strLastWord(text);
            strIdentifier(text);
            strWordBefore(text, pat);
            strWordBeforeLast(text, pat);
            strLine(text, 2);
            strLineStart(text, pat);
            strLineOf(text, pat);
            strAfterCommonPrefix(text, pat);

            strFind(pat, text, 0);
            strFindInLine(pat, text, 0);
            strFindBetween(pat, text, "(", ")", 0);
            strFindWord(pat, text, 0);
            strFindUnquoted(text, ',');
            strFindAfter(text, 1, pat, nullptr);
            strEqual(text, pat);
            strSameNoCase(text, pat);
            strCompare(text, pat);
            strEndsWith(pat, text, 0);
            strBegins(pat, text, 0);
            strEqualAt(text, 1, pat);
            strMatchList(text, pat, ',');
            strInList(text, pat);
            strIsLocalHost(text);
            strEditDistance(text, pat);
            strCountPattern(text, pat);
            strCountMatches(pat, text, 0);
            strMaxLineLength(text);
            strLineCount(text);
            strWordCount(text);
            strLastChar(text);
            strIsNumber(text);
            strIsCommentLine(text);

            int count = 0;
            strSplitStatic(text, ',', count);
            char *head = nullptr, *number = nullptr;
            strSplitNumber(text, &head, &number);
            // The list is a heap object that belongs to the caller; delete also accepts a null
            // result.
            delete strSplitList(text, ' ', 1);
            FArray<char> lines;
            strSplitLines(text, lines);
            strStripComments(text, 0);
            strStripComments(text, 1);
            strStripBlockComments(text, 0);

            // The helpers below take a writable buffer, so they get a copy and leave the text
            // alone. They run on the same copy in turn, so each one meets whatever the one before
            // it left.
            char* edit = strDup(text);
            strCollapseBlanks(edit);
            strTrim(edit);
            strRemoveCharBetween(' ', edit, pat, ")");
            strRemoveBlanksAt(pat, edit);
            strRemoveLinesWith(pat, edit, 0);
            std::free(edit);
        }
    }
}

}  // namespace
