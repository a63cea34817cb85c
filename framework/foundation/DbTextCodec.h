#pragma once
// The byte format in which every database file stores its strings and code texts.
//
//   token           one word on one line, readable with a single "%s" scan:
//                   "***" for null or empty, '@' for a blank, 0xA3 for CR, 0xAC for LF
//   character token one character on one line, a blank written 0xA3
//   text block      "%d\n" length, then exactly that many encoded bytes (no terminator,
//                   no line feed after them); 0xBD stands for a lone CR or a leading
//                   blank, 0xBC for a line feed
//
// The token buffer is one process-wide 2048-byte buffer shared by the token reader and
// writer and the line search of FileHelpers: a token read is valid only until the next
// of those calls, so readers copy it at once.

#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>

// Size of the shared token buffer; a token holds at most kDbTokenMax bytes.
inline constexpr int kDbTokenSize = 2048;
inline constexpr int kDbTokenMax = kDbTokenSize - 1;

// The shared token buffer itself (for the line search that reuses it).
char* dbTokenBuffer();

// Writes one token line; null or empty writes "***". At most kDbTokenMax bytes of str.
// Blanks, tabs, vertical tabs and form feeds are written as '@' (read back as blanks),
// CR and LF as their stand-in bytes, so the word reads back whole.
void dbWriteToken(FILE* file, const char* str);
// Reads one token into the token buffer and returns it decoded (never null); a word
// longer than kDbTokenMax is read whole and cut. End of file gives "".
char* dbReadToken(FILE* file);
// Decodes a token word read by other means, in place: "***" becomes "", '@' a blank,
// 0xA3 a CR and 0xAC a LF. Answers its argument.
char* dbDecodeToken(char* word);
// The word dbWriteToken writes for str, without its line end: for a token that shares a
// line with other fields.
std::string dbTokenWord(const char* str);

// Writes the numbers on one line as fprintf's "%d" writes them, a tab between two and a
// line feed after the last: one plain write where a formatted print costs more.
void dbWriteNumbers(FILE* file, std::initializer_list<int> numbers);
void dbWriteNumbers(FILE* file, std::span<const int> numbers);

// One number of a line dbWriteValues writes: an int (or a narrower integer) as "%d"
// writes it, a float or a double as "%f" writes it.
struct DbValue {
    DbValue(int value) : whole(true), i(value) {}
    DbValue(double value) : whole(false), d(value) {}
    bool whole;
    union {
        int i;
        double d;
    };
};
// Writes the values on one line as fprintf's "%d" and "%f" write them, a tab between two
// and a line feed after the last.
void dbWriteValues(FILE* file, std::initializer_list<DbValue> values);

void dbWriteChar(FILE* file, char ch);
char dbReadChar(FILE* file);

// Writes one text block. The caller's text is normalised in place: afterwards it reads
// exactly as a reader of the block will get it back.
void dbWriteText(FILE* file, char* text);
// Reads one text block into heap memory the caller frees; null for length 0, and null
// for a missing or negative length or a file that ends before the stated bytes.
char* dbReadText(FILE* file);

// In-place encoding and decoding of a text block's bytes; each returns its argument.
char* dbEncodeText(char* text);
char* dbDecodeText(char* text);
// Encode then decode: the text as a reader would get it back.
char* dbNormalizeText(char* text);

// One left-to-right pass that turns every `from` outside double quotes into `to`,
// deleting the characters of a run beyond maxRun; line breaks close an open quote.
char* textTranslate(char from, char to, char* text, int maxRun);

// Empties the token buffer.
void dbClearToken();
