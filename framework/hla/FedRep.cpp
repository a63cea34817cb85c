#include "hla/FedRep.h"

#include <cstdio>

FedRep::FedRep(const char* name_) : BaseObj(kKind, name_) {}

void FedRep::addInstance(int32_t handle, const char* text)
{
    FedInstance* at = findInstance(handle);
    if (!at) {
        instances.emplace_back();
        at = &instances.back();
        at->handle = handle;
    }
    std::snprintf(at->name, sizeof at->name, "%s", text ? text : "");
}

FedInstance* FedRep::findInstance(int32_t handle)
{
    for (FedInstance& i : instances)
        if (i.handle == handle)
            return &i;
    return nullptr;
}

int FedRep::removeInstance(int32_t handle)
{
    for (auto it = instances.begin(); it != instances.end(); ++it)
        if (it->handle == handle) {
            instances.erase(it);
            return 1;
        }
    return 0;
}
