/*
 * Declares four settings classes on the shared Viewer base, each handing its kind number to the
 * base constructor. The member initialisers double as the values for whatever an older file does
 * not store, since read() leaves absent fields untouched; changing one changes how old files load.
 * The integer widths are tied to the scan formats in read(), %hd for int16_t and %d for int32_t,
 * so a field's type and its format must change together.
 */
#pragma once
// The scene-graph family of viewer kinds: OpenGL (2), OpenSceneGraph (5), Delta3D (7)
// and osgEarth (14), with their many version gates.
#include <cstdint>
#include <cstdio>

#include "dbmodel/Viewer.h"
#include "foundation/WCoord.h"

class VwrOpenGl : public Viewer {
public:
    explicit VwrOpenGl(ViewerRep* owner) : Viewer(2, owner) {}
    void assign(const VwrOpenGl& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    const char* headerSnippet() override;
    // The other three kinds here keep the base's answer.
    int ownsMainLoop() override { return 1; }
    // A 0x00BBGGRR colour.
    void setColor(int32_t packed);

    int32_t windowX = 10;
    int32_t windowY = 10;
    int32_t windowWidth = 800;
    int32_t windowHeight = 800;
    float colorR = 1.0f;
    float colorG = 1.0f;
    float colorB = 1.0f;
    // Files with two or three flags fill the first entries, and the rest come from here.
    int16_t flags[6] = {1, 1, 0, 0, 1, 0};
};

// Owns two heap strings. Copies go through assign(), which duplicates them; a plain member copy
// would leave two objects freeing the same pointers.
class VwrOSG : public Viewer {
public:
    explicit VwrOSG(ViewerRep* owner) : Viewer(5, owner) {}
    void assign(const VwrOSG& src);
    ~VwrOSG() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void forget(Base* record) override;
    const char* headerSnippet() override;

    void setConfigName(const char* text);
    const char* getConfigName() const { return configName ? configName : "default"; }
    void setReferencedName(const char* text);
    void setWindow(int x, int y, int width, int height);

    char includeFile[256] = {};
    char* configName = nullptr;  // owned; none reads as "default"
    int32_t windowX = 300;
    int32_t windowY = 200;
    int32_t windowWidth = 800;
    int32_t windowHeight = 600;
    int32_t optionA = 0;
    int32_t optionsB[3] = {0, 0, 0};
    int32_t optionsC[3] = {4, 0, 5};
    char* referencedName = nullptr;  // owned; another record of the database
    int32_t optionsD[3] = {0, 0, 0};
    // Goes into the header text and is replaced by files from version 317 on.
    int32_t osgVersion = 34;
    float distanceA = 200.0f;
    float distanceB = 1000.0f;
    int16_t flags[6] = {1, 0, 0, 0, 0, 0};
    float colorR = 1.0f;
    float colorG = 1.0f;
    float colorB = 1.0f;
    float valuesE[2] = {0.05f, 100.0f};
    int32_t valuesF[3] = {0, 12, 0};
};

// A new object starts with its base source file added and, if DELTA_ROOT is set, with a demo map
// path.
class VwrDelta3D : public Viewer {
public:
    explicit VwrDelta3D(ViewerRep* owner);
    void assign(const VwrDelta3D& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    const char* headerSnippet() override;

    void addBaseFile();
    void setWindow(int x, int y, int width, int height);

    char firstPath[256] = {};
    char secondPath[256] = {};
    char mapPath[180] = {};
    int32_t windowX = 300;
    int32_t windowY = 200;
    int32_t windowWidth = 800;
    int32_t windowHeight = 600;
    int32_t optionA = 0;
    int32_t optionB = 0;
    int32_t optionC = 4;
    int32_t optionD = 0;
    int32_t optionE = -1;
    int32_t optionF = 5;
    int32_t optionG = 0;
    int32_t optionH = 0;
};

// Holds its texts in fixed arrays whose sizes read() and assign() take by sizeof, so a length is
// changed here alone.
class VwrOsgEarth : public Viewer {
public:
    explicit VwrOsgEarth(ViewerRep* owner) : Viewer(14, owner) {}
    void assign(const VwrOsgEarth& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    const char* headerSnippet() override;
    void setWindow(int x, int y, int width, int height);

    char firstPath[256] = {};
    char name[256] = {};
    char secondPath[256] = {};
    int16_t flagA = 0;
    int16_t flagB = 1;
    int16_t flagC = 0;
    WCoord position;
    int32_t windowX = 300;
    int32_t windowY = 200;
    int32_t windowWidth = 800;
    int32_t windowHeight = 600;
    int16_t optionA = 1;
    int16_t optionB = 0;
    int16_t optionC = -1;
    int32_t optionD = 150;
    int16_t switches[4] = {0, 0, 0, 0};
    int32_t valueA = 0;
    int16_t valueB = 0;
    int16_t valueC = 0;
    float vector[3] = {0, 0, 0};
};
