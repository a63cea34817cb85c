/*
 * Switches between two built-in colour sets according to isDark. The file holds only the switch
 * and the name, and the colours are worked out again by apply after a read.
 */
#include "dbmodel/Theme.h"

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"

Theme::Theme() { apply(); }

int Theme::apply()
{
    if (isDark) {
        name = "Dark Theme";
        colour1 = 0xEFEFEF;
        colour2 = 0x393431;
        colour3 = 0xEFEFEF;
        colour4 = 0xE0E02C;
        text1 = "FFFFFF";
        text2 = "313439";
        text3 = "FFFFFF";
    } else {
        name = "Light Theme";
        colour1 = 0x000000;
        colour2 = 0xEEEEEE;
        colour3 = 0x000000;
        colour4 = 0xFF0000;
        text1 = "000000";
        text2 = "EEEEEE";
        text3 = "000000";
    }
    // These do not depend on isDark: colour5 to colour7 repeat the light set's first three
    // colours, colour8 to colour10 the dark set's.
    colour5 = 0;
    colour6 = 0xEEEEEE;
    colour7 = 0;
    colour8 = 0xEFEFEF;
    colour9 = 0x393431;
    colour10 = 0xEFEFEF;
    return 0;
}

void Theme::write(FILE* file) const
{
    std::fprintf(file, "%d\n", isDark);
    dbWriteToken(file, name.c_str());
}

void Theme::read(FILE* file)
{
    int dark = isDark;
    if (dbScan(file, "%d\n", &dark) == 1)
        isDark = dark;
    // The token must be consumed to keep the file position right, although apply then replaces the
    // name.
    name = dbReadToken(file);
    apply();
}

// Black, white and the matching default of either theme count as plain, whichever theme is active.
int Theme::isPlainColour1(int c) const { return c == 0 || c == 0xFFFFFF || c == colour8 || c == colour5; }
int Theme::isPlainColour2(int c) const { return c == 0 || c == 0xFFFFFF || c == colour9 || c == colour6; }
int Theme::isPlainColour3(int c) const { return c == 0 || c == 0xFFFFFF || c == colour10 || c == colour7; }
int Theme::isDarkColour1(int c) const { return isDark && (c == 0xFFFFFF || c == colour8); }
int Theme::isDarkColour2(int c) const { return isDark && c == colour9; }
int Theme::isDarkColour3(int c) const { return isDark && c == colour10; }
