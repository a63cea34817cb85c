#pragma once
// The plug-in slots of a database (.plg side file): 28 named slots, each naming the
// library of a drawing or view plug-in. Nothing here loads a library; loaded ones are
// only released.
#include <cstdint>
#include <cstdio>

class PluginSlot {
public:
    PluginSlot() = default;
    ~PluginSlot() { releaseModule(); }
    PluginSlot(const PluginSlot&) = delete;
    PluginSlot& operator=(const PluginSlot&) = delete;

    void reset();
    void unload();
    void unloadAndForget();
    // Keeps the file-name part of the path; 1 when that part is not empty.
    int setLibFile(const char* path);
    void read(FILE* file, int version);
    void write(FILE* file) const;

    char name[80] = {};
    char libFile[256] = {};
    char dllFile[256] = {};
    void* entry = nullptr;
    void* module = nullptr;  // the loaded library, released through the platform layer
    int32_t loaded = 0;

private:
    void releaseModule();
};

inline constexpr int kPluginSlotCount = 28;

class PluginSlots {
public:
    PluginSlots() = default;
    ~PluginSlots();
    PluginSlots(const PluginSlots&) = delete;
    PluginSlots& operator=(const PluginSlots&) = delete;

    void resetAll();
    int load(const char* path);
    int save(const char* path);
    int loadedCount() const;

    PluginSlot slots[kPluginSlotCount];
    int32_t version = 0;
    char filePath[256] = {};
};
