#include "engines/Ov_LogicList.h"

#include <cstring>

#include "dbmodel/UsrInterface.h"

int Ov_LogicList::add(EngineScope* engine)
{
    if (!engine || engine->type != kTypeLogic)
        return 0;
    return logics.add(static_cast<Ov_Logic*>(engine), 1);
}

EngineScope* Ov_LogicList::find(const char* name) const
{
    for (int i = 0; name && i < logics.count; ++i)
        if (std::strcmp(logics.items[i]->defName(), name) == 0)
            return logics.items[i];
    return nullptr;
}

void Ov_LogicList::dispatchEvent(Ov_Event* event, int mode)
{
    for (int i = 0; i < logics.count; ++i)
        if (!logics.items[i]->disabled)
            logics.items[i]->dispatchEvent(event, mode, nullptr);
}

void Ov_LogicList::dispatchFact(Ov_Fact* fact, int mode)
{
    for (int i = 0; i < logics.count; ++i)
        if (!logics.items[i]->disabled)
            logics.items[i]->dispatchFact(fact, mode, nullptr);
}

void Ov_LogicList::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    for (int i = 0; i < logics.count; ++i)
        if (std::strcmp(logics.items[i]->defName(), ui->name) == 0) {
            logics.items[i]->setUserData(ui);
            return;
        }
}

int Ov_LogicList::cycle(int cycleNumber)
{
    for (int i = 0; i < logics.count; ++i) {
        Ov_Logic* l = logics.items[i];
        if (l->frozen || l->disabled)
            continue;
        if (l->runCycle(cycleNumber) == kExitAbort)
            l->deactivate(kExitAbort);
    }
    return 0;
}

void Ov_LogicList::startAll()
{
    for (int i = 0; i < logics.count; ++i)
        if (!logics.items[i]->disabled)
            logics.items[i]->start();
}

void Ov_LogicList::pauseAll()
{
    for (int i = 0; i < logics.count; ++i)
        if (!logics.items[i]->disabled)
            logics.items[i]->pause();
}

void Ov_LogicList::resumeAll()
{
    for (int i = 0; i < logics.count; ++i)
        if (!logics.items[i]->disabled)
            logics.items[i]->resume();
}

void Ov_LogicList::stopAll()
{
    for (int i = 0; i < logics.count; ++i)
        if (!logics.items[i]->disabled)
            logics.items[i]->stop();
}

void Ov_LogicList::resetAll()
{
    for (int i = 0; i < logics.count; ++i)
        if (!logics.items[i]->disabled)
            logics.items[i]->resetAll();
}

void Ov_LogicList::endAll(int code)
{
    for (int i = 0; i < logics.count; ++i)
        logics.items[i]->deactivate(code);
}
