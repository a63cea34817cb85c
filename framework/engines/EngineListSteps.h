#pragma once
// The steps that an entity's engine lists (its logics, its knowledge bases) share: each
// goes over the list in order.
#include <cstring>

#include "dbmodel/UsrInterface.h"
#include "engines/Ov_Logic.h"
#include "foundation/Array.h"

namespace enginelist {

// Only the enabled engines.
template <class T, class F>
void eachEnabled(const DArray<T>& engines, F f)
{
    for (int i = 0; i < engines.count; ++i)
        if (!engines.items[i]->disabled)
            f(*engines.items[i]);
}

// To the first engine whose definition has the interface's name.
template <class T>
void setUserData(const DArray<T>& engines, UsrInterface* ui)
{
    if (!ui)
        return;
    for (int i = 0; i < engines.count; ++i)
        if (std::strcmp(engines.items[i]->defName(), ui->name) == 0) {
            engines.items[i]->setUserData(ui);
            return;
        }
}

// Frozen and disabled engines are passed by; one that aborted is ended with 2.
template <class T>
void cycle(const DArray<T>& engines, int cycleNumber)
{
    for (int i = 0; i < engines.count; ++i) {
        T* e = engines.items[i];
        if (e->frozen || e->disabled)
            continue;
        if (e->runCycle(cycleNumber) == kExitAbort)
            e->deactivate(kExitAbort);
    }
}

template <class T>
void endAll(const DArray<T>& engines, int code)
{
    for (int i = 0; i < engines.count; ++i)
        engines.items[i]->deactivate(code);
}

}  // namespace enginelist
