#include "foundation/StringEdit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HelperRows.h"

namespace {

// Runs an in-place edit on a copy of text and answers the edited copy.
template <class Edit>
const char* edited(const char* text, Edit edit)
{
    static thread_local char buf[256];
    std::strcpy(buf, text);
    char* r = edit(buf);
    EXPECT_EQ(r, buf) << "in-place edits answer their argument";
    return buf;
}

TEST(StringEdit, InPlace)
{
    checkRows(std::vector<TextRow>{
        {"remove char", [] { return edited("a-b-c", [](char* s) { return strRemoveChar('-', s); }); }, "abc"},
        {"delete char", [] { return edited("a-b-c", [](char* s) { return strDeleteChar(s, '-'); }); }, "abc"},
        {"replace char", [] { return edited("a-b", [](char* s) { return strReplaceChar('-', '+', s); }); }, "a+b"},
        {"newlines to blank", [] { return edited("a\r\nb;c", [](char* s) { return strNewlinesToBlank(s, ';'); }); },
         "a  b c"},
        {"collapse", [] { return edited("a \t  b\tc", [](char* s) { return strCollapseBlanks(s); }); }, "a b c"},
        {"trim left", [] { return edited(" _ a_", [](char* s) { return strTrimLeft(s, '_'); }); }, "a_"},
        {"trim right", [] { return edited("_a _ ", [](char* s) { return strTrimRight(s, '_'); }); }, "_a"},
        {"trim", [] { return edited(" \t a b\t ", [](char* s) { return strTrim(s); }); }, "a b"},
        {"trim all blank", [] { return edited(" \t ", [](char* s) { return strTrim(s); }); }, ""},
        {"trim leading char", [] { return edited("00120", [](char* s) { return strTrimLeadingChar(s, '0'); }); },
         "120"},
        {"trim trailing char", [] { return edited("1200", [](char* s) { return strTrimTrailingChar(s, '0'); }); },
         "12"},
        {"trim leading keeps blanks", [] { return edited(" 0", [](char* s) { return strTrimLeadingChar(s, '0'); }); },
         " 0"},
        {"cut at", [] { return edited("key=value", [](char* s) { return strCutAt(s, '='); }); }, "key"},
        {"cut after", [] { return edited("key=value", [](char* s) { return strCutAfter(s, '='); }); }, "key="},
        {"cut at absent", [] { return edited("key", [](char* s) { return strCutAt(s, '='); }); }, "key"},
    });
    EXPECT_EQ(strTrim(nullptr), nullptr);
    EXPECT_EQ(strRemoveChar('a', nullptr), nullptr);
}

TEST(StringEdit, RemoveCharBetween)
{
    checkRows(std::vector<TextRow>{
        {"each pair",
         [] { return edited("a b(c d)e f(g h)i j", [](char* s) { return strRemoveCharBetween(' ', s, "(", ")"); }); },
         "a b(cd)e f(gh)i j"},
        {"empty start: from the beginning",
         [] { return edited("a b(c d)", [](char* s) { return strRemoveCharBetween(' ', s, "", "("); }); }, "ab(c d)"},
        {"empty end: to the end",
         [] { return edited("a b(c d)", [](char* s) { return strRemoveCharBetween(' ', s, "(", ""); }); }, "a b(cd)"},
        {"start absent", [] { return edited("a b", [](char* s) { return strRemoveCharBetween(' ', s, "[", "]"); }); },
         "a b"},
        {"end absent", [] { return edited("a[b c", [](char* s) { return strRemoveCharBetween(' ', s, "[", "]"); }); },
         "a[b c"},
        {"null start", [] { return edited("a b", [](char* s) { return strRemoveCharBetween(' ', s, nullptr, "]"); }); },
         "a b"},
    });
}

TEST(StringEdit, RemoveBlanksAtAndLines)
{
    checkRows(std::vector<TextRow>{
        {"blanks at a pattern", [] { return edited("x = 1 = 2", [](char* s) { return strRemoveBlanksAt(" =", s); }); },
         "x= 1= 2"},
        {"walk ends at a quote", [] { return edited("a \"b c", [](char* s) { return strRemoveBlanksAt("a", s); }); },
         "a\"b c"},
        {"pattern absent", [] { return edited("a b", [](char* s) { return strRemoveBlanksAt("z", s); }); }, "a b"},
        {"lines with",
         [] { return edited("keep\ndrop me\nkeep2\ndrop", [](char* s) { return strRemoveLinesWith("drop", s, 0); }); },
         "keep\nkeep2\n"},
        {"lines at line start",
         [] { return edited("xdrop\ndrop\nok", [](char* s) { return strRemoveLinesWith("drop", s, 1); }); },
         "xdrop\nok"},
        {"last line cut at its start",
         [] { return edited("a\nb drop", [](char* s) { return strRemoveLinesWith("drop", s, 0); }); }, "a\n"},
        {"pattern on the next line only",
         [] { return edited("ab\ncd", [](char* s) { return strRemoveLinesWith("b\nc", s, 0); }); }, "ab\ncd"},
    });
}

TEST(StringEdit, ScratchEdits)
{
    checkRows(std::vector<TextRow>{
        {"blank to", [] { return strBlankTo('_', "a b c"); }, "a_b_c"},
        {"without char", [] { return strWithoutChar("a.b.c", '.'); }, "abc"},
        {"remove newlines", [] { return strRemoveNewlines("a\r\nb\n"); }, "ab"},
        {"remove first", [] { return strRemoveFirst("abcabc", "bc"); }, "aabc"},
        {"remove first absent", [] { return strRemoveFirst("abc", "x"); }, "abc"},
        {"remove between keeps delimiters", [] { return strRemoveBetween("a(b)c(d)e", '(', ')', 0); }, "a()c()e"},
        {"remove between drops delimiters", [] { return strRemoveBetween("a(b)c", '(', ')', 1); }, "ac"},
        {"remove between no close", [] { return strRemoveBetween("a(bc", '(', ')', 0); }, "a("},
        {"cat", [] { return strCat("ab", "cd"); }, "abcd"},
        {"cat null", [] { return strCat(nullptr, "cd"); }, "cd"},
        {"cat both null", [] { return strCat(nullptr, nullptr); }, ""},
        {"cat3", [] { return strCat3("a", nullptr, "c"); }, "ac"},
        {"cat blank", [] { return strCatBlank("a", "b"); }, "a b"},
        {"cat blank null", [] { return strCatBlank("a", nullptr); }, "a"},
        {"append char", [] { return strAppendChar("ab", 'c'); }, "abc"},
        {"append char to null", [] { return strAppendChar(nullptr, 'c'); }, "c"},
    });
    static const char noBlank[] = "abc";
    static const char text[] = "abc";
    checkRows(std::vector<SameRow>{
        {"blank to without blanks", [] { return strBlankTo('_', noBlank) == noBlank; }},
        {"blank to null", [] { return strBlankTo('_', nullptr) == nullptr; }},
        {"remove first empty pattern", [] { return strRemoveFirst(text, "") == text; }},
    });
}

TEST(StringEdit, Inserts)
{
    checkRows(std::vector<TextRow>{
        {"after", [] { return strInsertAfter("X", "a=b=c", "=", 0); }, "a=Xb=c"},
        {"after at line end", [] { return strInsertAfter("X", "a=b\r\nc", "=", 1); }, "a=bX\r\nc"},
        {"after absent", [] { return strInsertAfter("X", "abc", "=", 0); }, "abcX"},
        {"after empty pattern", [] { return strInsertAfter("X", "abc", "", 0); }, "abcX"},
        {"after, no line end", [] { return strInsertAfter("X", "a=b", "=", 1); }, "a=bX"},
        {"after nth", [] { return strInsertAfterNth("X", "a=b=c", "=", 2, 0); }, "a=b=Xc"},
        {"after nth of 0 is first", [] { return strInsertAfterNth("X", "a=b=c", "=", 0, 0); }, "a=Xb=c"},
        {"after nth too few", [] { return strInsertAfterNth("X", "a=b", "=", 3, 0); }, "a=bX"},
        {"after last", [] { return strInsertAfterLast("X", "a=b=c", "=", 0); }, "a=b=Xc"},
        {"after last at line end", [] { return strInsertAfterLast("X", "a=b\nc=d\ne", "=", 1); }, "a=b\nc=dX\ne"},
        {"at", [] { return strInsertAt("X", "abc", 1); }, "aXbc"},
        {"at last char", [] { return strInsertAt("X", "abc", 2); }, "abXc"},
    });
    static const char text[] = "abc";
    checkRows(std::vector<SameRow>{
        {"at 0", [] { return strInsertAt("X", text, 0) == text; }},
        {"at end", [] { return strInsertAt("X", text, 3) == text; }},
        {"at beyond", [] { return strInsertAt("X", text, 9) == text; }},
    });
}

TEST(StringEdit, Replacements)
{
    checkRows(std::vector<TextRow>{
        {"replace all", [] { return strReplace("ab", "x", "abcabc"); }, "xcxc"},
        {"replace grows", [] { return strReplace("a", "aaa", "aba"); }, "aaabaaa"},
        {"replace continues after the inserted text", [] { return strReplace("a", "ba", "aa"); }, "baba"},
        {"replace first", [] { return strReplaceFirst("ab", "x", "abcabc"); }, "xcabc"},
        {"replace with null", [] { return strReplace("b", nullptr, "abc"); }, "ac"},
        {"replace absent copies", [] { return strReplace("z", "x", "abc"); }, "abc"},
        {"range", [] { return strReplaceRange("<", ">", "R", "a<b>c<d>"); }, "aRc<d>"},
        {"range end before start is sought after it", [] { return strReplaceRange("<", ">", "R", ">a<b>c"); }, ">aRc"},
        {"standalone everywhere", [] { return strReplaceStandalone("id", "X", "id aid", 0); }, "X aX"},
        {"standalone skips after a letter", [] { return strReplaceStandalone("id", "X", "id aid \"id", 1); },
         "X aid \"id"},
        {"standalone skips a path", [] { return strReplaceStandalone("c", "X", "c:/ c", 1); }, "c:/ X"},
        {"standalone skips before a slash", [] { return strReplaceStandalone("ab", "X", "ab/ ab", 1); }, "ab/ X"},
        {"standalone one char at the end", [] { return strReplaceStandalone("c", "X", "a c", 1); }, "a X"},
        {"br", [] { return strNewlinesToBr("a\nb>\nc"); }, "a<br>b>\nc"},
        {"br first char kept", [] { return strNewlinesToBr("\na"); }, "\na"},
        {"br from marker",
         [] {
             return strNewlinesToBr("a\xB5"
                                    "b");
         },
         "a<br>b"},
        {"scoped", [] { return strScopedName("A::B", "name"); }, "A_B_name"},
        {"scoped no scope", [] { return strScopedName("", "name"); }, "name"},
        {"scoped null scope", [] { return strScopedName(nullptr, "name"); }, "name"},
        {"to line end", [] { return strRemoveToLineEnd("a // x\nb // y", "//"); }, "a b"},
        {"line of", [] { return strRemoveLineOf("two", "one\ntwo 2\nthree", nullptr); }, "one\nthree"},
        {"line of any case", [] { return strRemoveLineOf("TWO", "one\ntwo\nthree", nullptr); }, "one\nthree"},
        {"line of after start", [] { return strRemoveLineOf("x", "x1\n[s]\nx2\n", "[s]"); }, "x1\n[s]\n"},
        {"line of absent start", [] { return strRemoveLineOf("x", "x1\n", "[s]"); }, "x1\n"},
        {"lines of", [] { return strRemoveLinesOf("x", "x0\n[s]\nx1\nx2\n[e]\nx3", "[s]", "[e]"); },
         "x0\n[s]\n[e]\nx3"},
        {"lines of without end", [] { return strRemoveLinesOf("x", "a\nx1\nX2", nullptr, nullptr); }, "a\n"},
    });
    static const char text[] = "abc";
    checkRows(std::vector<SameRow>{
        {"replace empty pattern", [] { return strReplace("", "x", text) == text; }},
        {"replace null text", [] { return strReplace("a", "x", nullptr) == nullptr; }},
        {"range absent", [] { return strReplaceRange("<", ">", "R", text) == text; }},
        {"standalone absent", [] { return strReplaceStandalone("z", "R", text, 1) == text; }},
        {"line of absent", [] { return strRemoveLineOf("z", text, nullptr) == text; }},
    });
}

TEST(StringEdit, FixedResultsStayWithinTheirLimits)
{
    std::string scope(300, 's');
    char* r = strScopedName(scope.c_str(), "name");
    EXPECT_EQ(std::strlen(r), 255u);
    std::string worst(200, 'a');
    EXPECT_EQ(std::strlen(strReplaceStandalone("a", "xyz", worst.c_str(), 0)), 600u);
    std::string lines(100, '\n');
    EXPECT_EQ(std::strlen(strNewlinesToBr(("x" + lines).c_str())), 401u);
}

}  // namespace
