/*
 * Keeps the CIGI link settings and moves them to and from the database file. write() puts out a
 * single layout; read() follows the same order but chooses lines, word counts and code blocks by
 * version, and gives up at the first number line that is cut. Beside the file access, link() feeds
 * one settings word from the variable, and checkAddress() compares the address with the cast mode.
 */
#include "network/CigiSetup.h"

#include <cctype>
#include <cstdlib>
#include <initializer_list>

#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"

namespace {
// The settings word that a linked variable drives.
constexpr int kLinkedWord = 3;
// The first number of an IPv4 multicast address.
constexpr int kMulticastLow = 224;
constexpr int kMulticastHigh = 239;

bool inBand(int v, int low, int high) { return v >= low && v <= high; }

// The two port lines of the versions that had the short words on a line of their own.
bool hasShortWordLine(int version) { return inBand(version, 480, 499) || version >= 506; }
}  // namespace

CigiSetup::CigiSetup() { usrCopyField(address, sizeof address, "224.0.0.1"); }

CigiSetup::~CigiSetup() { free(reference); }

void CigiSetup::freeCode()
{
    for (CodeBlock& block : code)
        block.releaseText();
}

// Zeroes the three counters; settings, code and variable stay as they are.
void CigiSetup::keepValues()
{
    for (uint64_t& counter : counters)
        counter = 0;
}

void CigiSetup::link()
{
    if (!variable.extra1)
        return;
    // The default counts only when the value is empty. atoi() reads the leading number, so "12 ms"
    // gives 12 and a text without a number gives 0.
    const char* from = variable.value[0] ? variable.value : variable.defaultValue;
    words[kLinkedWord] = static_cast<int16_t>(atoi(from));
}

const char* CigiSetup::checkAddress() const
{
    // Only the first four characters can hold the first number.
    int first = 0;
    for (int i = 0; i < 4 && std::isdigit(static_cast<unsigned char>(address[i])); ++i)
        first = first * 10 + (address[i] - '0');
    const bool multicastAddress = inBand(first, kMulticastLow, kMulticastHigh);
    if (multicast && !multicastAddress)
        return "CIGI: Multicast and IP are incompatible!";
    if (!multicast && multicastAddress)
        return "CIGI: Unicast and IP are incompatible!";
    return nullptr;
}

void CigiSetup::write(FILE* file)
{
    for (int n : {1, 2, 3})
        code[n].write(file);
    fprintf(file, "%d\n", multicast);
    fprintf(file, "%d\t%d\t%d\t%d\n", firstPort, secondPort, words[0], words[2]);
    // The order 3, 5, 7, 1, 6, 4, 8, 9 must stay: the shorter lines of older versions are the
    // beginning of this one.
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", words[3], words[5], words[7], words[1], words[6], words[4],
            words[8], words[9]);
    dbWriteToken(file, address);
    code[4].write(file);
    code[0].write(file);
    variable.write(file);
    dbWriteToken(file, reference);
}

// A 0 leaves the fields read so far in place. A field that the version does not have keeps its
// former value.
int CigiSetup::read(FILE* file, int version)
{
    code[1].read(file, version);
    if (version >= 470) {
        code[2].read(file, version);
        code[3].read(file, version);
        if (fscanf(file, "%d\n", &multicast) != 1)
            return 0;
    }
    if (version > 390) {
        // Versions 391 to 479 and 500 to 505 take the other branch, with one line of five numbers.
        if (hasShortWordLine(version)) {
            if (fscanf(file, "%d\t%d\t%hd\t%hd\n", &firstPort, &secondPort, &words[0], &words[2]) != 4)
                return 0;
            int got = 0;
            int wanted = 0;
            // The later the version, the longer the line. At 516, for example, words 3, 5 and 7
            // are read and the other five of this line keep what they held.
            if (version <= 515) {
                wanted = 2;
                got = fscanf(file, "%hd\t%hd\n", &words[3], &words[5]);
            } else if (version == 516) {
                wanted = 3;
                got = fscanf(file, "%hd\t%hd\t%hd\n", &words[3], &words[5], &words[7]);
            } else if (version <= 538) {
                wanted = 7;
                got = fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &words[3], &words[5], &words[7], &words[1],
                             &words[6], &words[4], &words[8]);
            } else {
                wanted = 8;
                got = fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &words[3], &words[5], &words[7],
                             &words[1], &words[6], &words[4], &words[8], &words[9]);
            }
            if (got != wanted)
                return 0;
        } else {
            // Read only to move past the number; no setting takes it.
            int16_t dropped = 0;
            if (fscanf(file, "%d\t%d\t%hd\t%hd\t%hd\n", &firstPort, &secondPort, &words[0], &words[2], &dropped) != 5)
                return 0;
        }
        usrCopyField(address, sizeof address, dbReadToken(file));
    }
    if (version > 470) {
        // Read even where the text is dropped at once, because the file position has to move past
        // the block.
        code[4].read(file, version);
        // Those versions kept another text in this block.
        if (version <= 479 || inBand(version, 500, 505))
            code[4].releaseText();
    }
    if (version > 473)
        code[0].read(file, version);
    if (version > 535) {
        variable.read(file, version);
        const char* text = dbReadToken(file);
        // The old text is owned, so it is freed before the pointer is replaced; an empty token is
        // kept as null.
        free(reference);
        reference = *text ? strDup(text) : nullptr;
    }
    return ferror(file) ? 0 : 1;
}
