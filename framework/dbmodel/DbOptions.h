/*
 * Holds the option values as public fields whose initialisers give a new object its defaults,
 * beside fixed-size text buffers and a few texts on the heap. The switches can be read and set
 * directly, while many of the texts have setters and the lists have calls that add or remove an
 * entry. load and save take a path; read and write work on a FILE that is already open.
 */
#pragma once
// The options of one scenario database: run-time switches of the controller, editor
// settings kept as stored, text options, the two symbol files, the catalogue list files
// and a home page. One options section opens every run-time file and fills the .opt file.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

class DbOptions {
public:
    DbOptions();
    ~DbOptions();
    // Copying is barred because the object owns raw char pointers: a memberwise copy would leave
    // two objects owning the same blocks.
    DbOptions(const DbOptions&) = delete;
    DbOptions& operator=(const DbOptions&) = delete;

    void reset();
    int load(const char* path);
    int save(const char* path);
    void read(FILE* file);
    void write(FILE* file);
    void afterLoad() {}

    void setRootPath(const char* text);
    const char* getRootPath();
    void setEnvName(const char* path);
    void setExtraText(const char* text);
    void setSymbolFile(const char* path);
    void setSymbol2525File(const char* path);
    void setHomePage(const char* text);
    void setTextBlock1(const char* text);
    void setTextBlock2(const char* text);
    void setListB(const char* text);

    void addToListA(const char* item);
    void addToListB(const char* item);
    void removeFromListA(const char* item);
    void removeFromListB(const char* item);

    void addDataModelList(const char* name);
    void addComponentList(const char* name);
    void removeDataModelList(const char* name);
    void removeComponentList(const char* name);
    void addDefaultLists(int kind);
    const char* targetExtension() const;

    int32_t monitorOn = 1;
    int32_t interfaceOn = 1;
    int32_t option1 = 1;
    int32_t timeControl = 0;
    int32_t dropLateTime = 1;
    int32_t startPaused = 0;
    int32_t option2 = 1;
    int32_t option3 = 1;
    int32_t noPacing = 0;
    // The same number that DbSection::readRt passes as the version when it falls back on the
    // stream form.
    int32_t version = 687;
    int32_t frequency = 30;
    // Kept as read, 0 included: the controller guards its division by it.
    int32_t tickFrequency = 30;
    int32_t periodMs = 0;
    int32_t usePeriod = 0;
    int32_t option4 = 1;
    int32_t targetKind = 0;
    int32_t option5 = 0;
    // The 16-bit fields need a matching conversion such as %hd when scanned; a plain %d would
    // store four bytes and run over the neighbouring field.
    int16_t option6 = 0;
    int16_t option7 = 0;
    int32_t option8 = 2;
    int32_t option9 = 0;
    int32_t option10 = 1;
    int32_t option11 = 1;
    int32_t option12 = 1;
    int32_t option13 = 0;
    int32_t option14 = 0;
    int32_t option15 = 0;
    int32_t backColour = 0xeeeeee;
    int32_t option16 = 1;
    int32_t option17 = 0;
    int32_t option18 = 0;
    int32_t option19 = 1;
    int32_t terrainOption = 0;
    int32_t option20 = 1;
    int32_t option21 = 0;
    int32_t option22 = 0;
    int32_t option23 = 1;
    int32_t decimalDegrees = 0;
    int32_t option24 = 0;
    int16_t option25 = 1;
    int16_t option26 = 0;
    float option27 = 100.0f;
    float option28 = 100.0f;
    float option29 = 100.0f;
    int32_t option30 = 0x888888;
    int32_t option31 = 0;
    float option32 = 10.0f;
    float option33 = 50.0f;

    // Each buffer's size includes the terminating zero, so 256 bytes hold at most 255 characters.
    // A new object starts with all of them as empty strings.
    char filePath[256] = {};
    char symbolFile[256] = {};
    char symbol2525File[256] = {};
    char text1[256] = {};
    char text4[512] = {};
    // One buffer holds the whole list, so its entries and whatever separates them share 1023
    // characters.
    char listA[1024] = {};
    char text8[1024] = {};
    char text2[256] = {};
    char text5[512] = {};
    char listB[1024] = {};
    char text10[512] = {};
    char text11[1024] = {};
    char rootPath[180] = {};
    char envName[80] = {};
    char extraText[1024] = {};

    FArray<char> list_dml;
    FArray<char> list_cmp;
    // The four owned pointers start null, so code that uses them must allow for a text that is
    // absent.
    char* textBlock1 = nullptr;        // owned
    char* textBlock2 = nullptr;        // owned
    char* homePage = nullptr;          // owned
    char* rootPathExpanded = nullptr;  // owned
    int32_t option34 = 1;

private:
    void readHomePage(FILE* file);
};
