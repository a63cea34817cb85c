#pragma once
// Plug-in libraries of a folder below the installation ("Feature" for feature kinds,
// "Sprite" for sprites): the definition made from a catalogue row, and the list of
// definitions with its loader and unloader. A plug-in "<dll>" is the library
// "<install>/<folder>/<dll>.so" with the exports "dataFactory" and "dataClean", and its
// companion "<dll>X.so" with the export "draw".
#include <cstdint>
#include <string>

#include "foundation/Array.h"

struct FeatureConfig;

// What the plug-in makes: called with a name, an owner and an argument.
using PluginDataFactory = void* (*)(const char* name, void* owner, void* argument);
using PluginDataClean = void (*)(void* data);
// The companion's drawing entry; nothing in the system calls it.
using PluginDraw = void (*)(void*);

struct PluginDef {
    static constexpr int kTextSize = 80;  // each text holds at most 79 characters

    int32_t useCount = 0;
    char name[kTextSize] = {};
    char dll[kTextSize] = {};
    char include[kTextSize] = {};
    char lib[kTextSize] = {};
    void* data = nullptr;  // what dataFactory made at load time
    PluginDraw draw = nullptr;
    void* module = nullptr;
    void* xModule = nullptr;
    PluginDataFactory dataFactory = nullptr;
    PluginDataClean dataClean = nullptr;
};

// Result codes of PluginDefList::loadPlugin besides 1 (loaded), 0 (no definition, a
// refused or missing library) and -1 (a library that does not load).
inline constexpr int kPluginNoCompanion = -98;
inline constexpr int kPluginNoDraw = -99;

class PluginDefList {
public:
    // folder: the folder below the installation that holds the libraries.
    explicit PluginDefList(const char* folder = "Feature");
    ~PluginDefList();
    PluginDefList(const PluginDefList&) = delete;
    PluginDefList& operator=(const PluginDefList&) = delete;

    // A new definition with the row's texts (cut at 79 characters).
    PluginDef* addFromRow(const FeatureConfig& row);
    PluginDef* addDefinition(const char* name, const char* dll, const char* include, const char* lib);
    // The first definition of that name, else the first of that library name.
    PluginDef* findDefinition(const char* text) const;
    PluginDef* useDefinition(const char* text);
    void resetUseCounts();
    // Loads the libraries of the definition: see the result codes above. message is a
    // scratch text (or null) that the caller copies if it keeps it.
    int loadPlugin(const char* text, const char** message);
    // dataClean of every definition's data, both libraries released, every definition
    // deleted.
    void unloadPlugins();
    // "<install>/<folder>/<dll><suffix>.so".
    std::string libraryPath(const char* dll, const char* suffix) const;

    DArray<PluginDef> definitions;
    char folder[32] = {};
};
