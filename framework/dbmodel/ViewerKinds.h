#pragma once
// The viewer kinds other than the scene-graph family: each adds the settings of one
// image-generator product and its lines in the viewer text.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BWin.h"
#include "dbmodel/Viewer.h"

// The run-time entity's id, read through a seam the simulation objects install: the
// database records know entities only by declaration. Without it ids read as -1.
using ViewerEntityIdReader = int (*)(const Ov_Entity* entity);
ViewerEntityIdReader setViewerEntityIdReader(ViewerEntityIdReader reader);

class VwrConsole : public Viewer {
public:
    explicit VwrConsole(ViewerRep* owner) : Viewer(0, owner) {}
    void assign(const VwrConsole& src);
    const char* headerSnippet() override;
};

class VwrUser : public Viewer {
public:
    explicit VwrUser(ViewerRep* owner) : Viewer(1, owner) {}
    void assign(const VwrUser& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    const char* headerSnippet() override;

    char userFile[256] = {};
};

class VwrVegaPrime : public Viewer {
public:
    explicit VwrVegaPrime(ViewerRep* owner) : Viewer(3, owner) {}
    void assign(const VwrVegaPrime& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    const char* headerSnippet() override;

    char firstPath[256] = {};
    char secondPath[256] = {};
    int32_t option = 1;
};

class VwrGEarth : public Viewer {
public:
    explicit VwrGEarth(ViewerRep* owner) : Viewer(4, owner) {}
    void assign(const VwrGEarth& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void endPass() override;
    const char* headerSnippet() override;
    void entityAdded(Ov_Entity* entity) override;
    void entityRemoved(Ov_Entity* entity) override;

    char outputDir[256] = {};
    int32_t option = 3;
    CodeBlock kmlText;
    // The entities announced (not owned; one may come more than once). Held untyped:
    // the entity is only declared here, and the list never releases its elements.
    KArray<void> addedEntities;
    FArray<char> removedIds;  // decimal ids
};

class VwrSTK : public Viewer {
public:
    explicit VwrSTK(ViewerRep* owner);
    void assign(const VwrSTK& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    const char* headerSnippet() override;
    int ownsMainLoop() override { return mode == 1 ? 1 : 0; }

    char firstPath[256] = {};
    char secondPath[256] = {};
    int32_t mode = 0;
    float rateA = 30.0f;
    float rateB = 0.1f;
    float rateC = 1.0f;
    char modeNameA[20] = "HighSpeed";
    char modeNameB[20] = "XRealTime";
};

// Kind 8 has a layout but no class in the factory: no description gets one.
class VwrNVSG : public Viewer {
public:
    explicit VwrNVSG(ViewerRep* owner) : Viewer(8, owner) {}
    void assign(const VwrNVSG& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    const char* headerSnippet() override;

    char nvsgFile[256] = {};
};

class VwrGlStudio : public Viewer {
public:
    explicit VwrGlStudio(ViewerRep* owner) : Viewer(9, owner) {}
    void assign(const VwrGlStudio& src);
    const char* headerSnippet() override;
    int ownsMainLoop() override;
};

class VwrTriton : public Viewer {
public:
    explicit VwrTriton(ViewerRep* owner) : Viewer(10, owner) {}
    void assign(const VwrTriton& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    const char* headerSnippet() override;
    int ownsMainLoop() override { return mode == 0 ? 1 : 0; }

    char firstPath[256] = {};
    char secondPath[256] = {};
    int32_t mode = 0;
    int32_t option = 1;
    DArray<BWin> items;  // nothing fills it
};

class VwrQt : public Viewer {
public:
    explicit VwrQt(ViewerRep* owner) : Viewer(11, owner) {}
    void assign(const VwrQt& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void relink() override {}
    const char* headerSnippet() override;
    int ownsMainLoop() override { return 1; }

    int32_t openGl = 0;
    char name[80] = {};
    char path[256] = {};
};

class VwrSimQt : public Viewer {
public:
    explicit VwrSimQt(ViewerRep* owner) : Viewer(12, owner) {}
    void assign(const VwrSimQt& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    const char* headerSnippet() override;
    int ownsMainLoop() override { return 1; }

    int32_t option = 0;
    char path[256] = {};
};

class VwrSilverLining : public Viewer {
public:
    explicit VwrSilverLining(ViewerRep* owner) : Viewer(13, owner) {}
    void assign(const VwrSilverLining& src);
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    const char* headerSnippet() override;
    int ownsMainLoop() override { return mode == 0 ? 1 : 0; }

    char firstPath[256] = {};
    char secondPath[256] = {};
    int32_t mode = 0;
    DArray<BWin> items;  // nothing fills it
};

class VwrTitan : public Viewer {
public:
    explicit VwrTitan(ViewerRep* owner) : Viewer(15, owner) {}
    void assign(const VwrTitan& src);
    const char* headerSnippet() override;
};

// Token and fixed-buffer helpers shared by the kinds' readers.
namespace viewertext {
// The token cut to the buffer (size - 1 characters at most), optionally passed
// through the version-folder upgrade.
void readToken(FILE* file, char* dest, size_t size, bool upgrade);
void copyText(char* dest, size_t size, const char* text);
// A scratch string of at least size characters holding the text.
const char* snippet(int size, const char* text);
}  // namespace viewertext
