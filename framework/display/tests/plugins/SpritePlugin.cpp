// A sprite plug-in's main library for the loader's tests. At load ("tmp") it answers its
// own data; asked for a set, it makes one through the HMI definition's set factory (the
// test's), so that nothing of the framework is linked in. Each dataClean counts one.
#include "display/HmiSprites.h"

namespace {
int data = 42;
}  // namespace

extern "C" {
int cleanCount = 0;
}

extern "C" void* dataFactory(const char* name, void* owner, void*)
{
    if (!owner)
        return &data;
    auto* hmi = static_cast<HmiSprites*>(owner);
    return hmi->newSpriteSet ? hmi->newSpriteSet(name) : nullptr;
}

extern "C" void dataClean(void* what)
{
    if (what == &data)
        ++cleanCount;
}
