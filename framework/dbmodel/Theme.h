#pragma once
// The display theme of the framework editor: light or dark, with its colours (packed
// 0x00BBGGRR) and colour texts (six hexadecimal digits, red first).

#include <cstdio>
#include <string>

class Theme {
public:
    int isDark = 0;
    std::string name;
    int colour1 = 0, colour2 = 0, colour3 = 0, colour4 = 0;
    std::string text1, text2, text3;
    int colour5 = 0, colour6 = 0, colour7 = 0, colour8 = 0, colour9 = 0, colour10 = 0;

    Theme();  // light, applied

    // Sets the name and colours from isDark; answers 0.
    int apply();

    // "%d\n" isDark, then the name as a token.
    void write(FILE* file) const;
    // The same back, then apply.
    void read(FILE* file);

    int isPlainColour1(int colour) const;
    int isPlainColour2(int colour) const;
    int isPlainColour3(int colour) const;
    int isDarkColour1(int colour) const;
    int isDarkColour2(int colour) const;
    int isDarkColour3(int colour) const;
};
