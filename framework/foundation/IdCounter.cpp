#include "foundation/IdCounter.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/FileHelpers.h"

namespace {
constinit int g_ownCounter = 0;
constinit int* g_counter = &g_ownCounter;
constinit char* g_idFile = nullptr;
}  // namespace

int* idSetCounter(int* counter)
{
    int* before = g_counter;
    g_counter = counter ? counter : &g_ownCounter;
    return before;
}

void idForgetCounter(const int* counter)
{
    if (counter && g_counter == counter)
        g_counter = &g_ownCounter;
}

int idNext()
{
    // Wraps like the 32-bit field it is rather than overflowing.
    *g_counter = static_cast<int>(static_cast<unsigned>(*g_counter) + 1u);
    return *g_counter;
}

int idCurrent() { return *g_counter; }

void idSet(int n) { *g_counter = n; }

void idAtLeast(int n)
{
    if (*g_counter < n)
        *g_counter = n;
}

void idSetFile(const char* folder)
{
    idClearFile();
    std::string path = std::string(folder ? folder : "") + "/last_id.txt";
    g_idFile = static_cast<char*>(std::malloc(path.size() + 1));
    if (g_idFile)
        std::memcpy(g_idFile, path.c_str(), path.size() + 1);
}

void idClearFile()
{
    std::free(g_idFile);
    g_idFile = nullptr;
}

int idFileExists() { return g_idFile && fileExists(g_idFile); }
