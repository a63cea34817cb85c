/*
 * Holds the definitions of plug-ins and binds each one to its shared libraries on request.
 * Definitions are added from texts, looked up by findDefinition, and filled by loadPlugin with
 * library handles, entry points and the data the plug-in makes. The list owns all of this:
 * unloadPlugins cleans the data, releases the libraries and deletes the definitions, and the
 * destructor runs it. A PluginDef pointer handed out earlier is therefore valid only until then.
 */
#include "features/PluginDef.h"

#include <cstdio>
#include <cstring>

#include "features/FeatureConfig.h"
#include "foundation/FileHelpers.h"
#include "foundation/InstallFolders.h"
#include "foundation/ScratchPool.h"
#include "os/LibraryHandle.h"

namespace {

// N comes from the array itself, so the limit always fits the field. Longer text is cut to N - 1
// characters plus the terminator, and null becomes an empty text.
template <std::size_t N>
void copyText(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text ? text : "");
}

// Moves a message out of a temporary string, so that it is still there after loadPlugin returns.
const char* scratch(const std::string& text) { return strGetNew(static_cast<int>(text.size()), text.c_str()); }

// A library name from a file must stay a plain name inside the plug-in folder.
bool plainFileName(const char* dll)
{
    return dll && *dll && !std::strchr(dll, '/') && !std::strchr(dll, '\\') && !std::strstr(dll, "..");
}

}  // namespace

PluginDefList::PluginDefList(const char* folder_) { copyText(folder, folder_); }

PluginDefList::~PluginDefList() { unloadPlugins(); }

// Duplicates are not looked for: a second definition with the same name is listed, but
// findDefinition keeps returning the first.
PluginDef* PluginDefList::addDefinition(const char* name, const char* dll, const char* include, const char* lib)
{
    auto* def = new PluginDef;
    copyText(def->name, name);
    copyText(def->dll, dll);
    copyText(def->include, include);
    copyText(def->lib, lib);
    if (!definitions.add(def)) {
        delete def;
        return nullptr;
    }
    return def;
}

PluginDef* PluginDefList::addFromRow(const FeatureConfig& row)
{
    return addDefinition(row.name, row.dll, row.include, row.lib);
}

// Two passes, so that a name anywhere in the list wins over a library name. If the first entry has
// the dll "b" and the second the name "b", the text "b" finds the second.
PluginDef* PluginDefList::findDefinition(const char* text) const
{
    if (!text)
        return nullptr;
    for (int i = 0; i < definitions.count; ++i)
        if (std::strcmp(definitions.items[i]->name, text) == 0)
            return definitions.items[i];
    for (int i = 0; i < definitions.count; ++i)
        if (std::strcmp(definitions.items[i]->dll, text) == 0)
            return definitions.items[i];
    return nullptr;
}

// The count is only kept here; loadPlugin and unloadPlugins do not look at it.
PluginDef* PluginDefList::useDefinition(const char* text)
{
    PluginDef* def = findDefinition(text);
    if (def)
        ++def->useCount;
    return def;
}

void PluginDefList::resetUseCounts()
{
    for (int i = 0; i < definitions.count; ++i)
        definitions.items[i]->useCount = 0;
}

// With the folder "Feature", the dll "Wind" and the suffix "X" the path ends in
// "/Feature/WindX.so".
std::string PluginDefList::libraryPath(const char* dll, const char* suffix) const
{
    const char* install = getInstallDir();
    return std::string(install ? install : "") + "/" + folder + "/" + (dll ? dll : "") + suffix + ".so";
}

int PluginDefList::loadPlugin(const char* text, const char** message)
{
    const char* ignored = nullptr;
    const char** out = message ? message : &ignored;
    *out = nullptr;
    PluginDef* def = findDefinition(text);
    if (!def) {
        *out = scratch(std::string("Cannot find definitions for: ") + (text ? text : ""));
        return 0;
    }
    const std::string path = libraryPath(def->dll, "");
    // Checked before anything is released, so a refused or missing file leaves an earlier load of
    // this definition in place.
    if (!plainFileName(def->dll) || !fileExists(path.c_str())) {
        *out = scratch("Cannot Find: " + path);
        return 0;
    }
    char why[512];
    // A definition loaded again lets go of its earlier libraries first.
    if (def->module || def->xModule) {
        // dataClean is code inside module, so it has to run before that library is released.
        if (def->dataClean)
            def->dataClean(def->data);
        osLibraryRelease(def->xModule);
        osLibraryRelease(def->module);
        def->xModule = nullptr;
        def->data = nullptr;
    }
    def->module = osLibraryLoad(path.c_str(), why, sizeof why);
    if (!def->module) {
        // The loader gives no error number: -1 with its text.
        *out = scratch(path + ": " + why);
        return -1;
    }
    def->dataFactory = reinterpret_cast<PluginDataFactory>(osLibrarySymbol(def->module, "dataFactory"));
    def->dataClean = reinterpret_cast<PluginDataClean>(osLibrarySymbol(def->module, "dataClean"));
    // A library without "dataFactory" is no error: data stays null and loading goes on.
    def->data = def->dataFactory ? def->dataFactory("tmp", nullptr, nullptr) : nullptr;

    const std::string xPath = libraryPath(def->dll, "X");
    // From here on the main library and its data stay loaded whatever the result, and
    // unloadPlugins still takes care of them.
    if (!fileExists(xPath.c_str())) {
        *out = scratch("Cannot Find: " + xPath);
        def->draw = nullptr;
        return kPluginNoCompanion;
    }
    def->xModule = osLibraryLoad(xPath.c_str(), why, sizeof why);
    if (!def->xModule) {
        *out = scratch(xPath + ": " + why);
        return -1;
    }
    def->draw = reinterpret_cast<PluginDraw>(osLibrarySymbol(def->xModule, "draw"));
    if (!def->draw) {
        *out = scratch(std::string("Cannot find draw() function in ") + def->dll + "X.so!\n");
        return kPluginNoDraw;
    }
    return 1;
}

// For each definition the data is cleaned while the code of dataClean is still loaded, and only
// then are the libraries released. Afterwards the list is empty, so definitions must be added
// again before the next loadPlugin.
void PluginDefList::unloadPlugins()
{
    for (int i = 0; i < definitions.count; ++i) {
        PluginDef* def = definitions.items[i];
        if (def->dataClean)
            def->dataClean(def->data);
        def->data = nullptr;
        osLibraryRelease(def->xModule);
        osLibraryRelease(def->module);
        def->xModule = nullptr;
        def->module = nullptr;
        def->draw = nullptr;
        def->dataFactory = nullptr;
        def->dataClean = nullptr;
    }
    definitions.clear(1);
}
