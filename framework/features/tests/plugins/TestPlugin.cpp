// A feature plug-in for the loader's tests: each call appends a line to the file that
// ORV_PLUGIN_LOG names.
#include <cstdio>
#include <cstdlib>

namespace {
int data = 42;

void note(const char* what, const char* a, const void* b, const void* c)
{
    const char* path = std::getenv("ORV_PLUGIN_LOG");
    if (!path)
        return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s %s %s %s\n", what, a ? a : "null", b ? "set" : "null", c ? "set" : "null");
        std::fclose(f);
    }
}
}  // namespace

extern "C" void* dataFactory(const char* name, void* owner, void* argument)
{
    note("dataFactory", name, owner, argument);
    return &data;
}

extern "C" void dataClean(void* what) { note("dataClean", what == &data ? "data" : "other", nullptr, nullptr); }
