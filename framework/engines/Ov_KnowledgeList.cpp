#include "engines/Ov_KnowledgeList.h"

#include "engines/Ov_Logic.h"

#include <cstring>

#include "dbmodel/UsrInterface.h"
#include "foundation/StringSearch.h"
#include "logicdefs/KnowList.h"
#include "simobjects/ClassTable.h"
#include "simobjects/Ov_Entity.h"
#include "simobjects/RunContext.h"

namespace {

template <class F>
void eachEnabled(const DArray<Ov_Knowledge>& bases, F f)
{
    for (int i = 0; i < bases.count; ++i)
        if (!bases.items[i]->disabled)
            f(*bases.items[i]);
}

}  // namespace

Ov_Knowledge* Ov_KnowledgeList::attach(const char* name, KnowList* definitions, Ov_Scenario* scenario,
                                       Ov_Entity* entity)
{
    const RunContext& rc = runContext();
    const ClassEntry* entry = findLastClass(rc.knowledgeClasses, name);
    Ov_Knowledge* k = rc.newKnowledge ? rc.newKnowledge(entry ? entry->code : -1) : nullptr;
    if (!k)
        return nullptr;
    KnowRep* def = definitions && name ? definitions->findKnowledge(name) : nullptr;
    // A knowledge base without definition could not be activated, ended or traced: it
    // is refused as one without class is.
    if (!def) {
        if (!bases.contains(k))
            delete k;
        return nullptr;
    }
    k->definition = def;
    k->knowledge = k;
    k->entity = entity;
    k->scenario = scenario;
    k->setScenario(scenario);
    k->setEntity(entity);
    if (!def->disabled) {
        k->buildNodes();
        k->bind();
    }
    // It waits for its behaviour to activate it.
    k->disabled = 1;
    if (!bases.contains(k) && !bases.add(k)) {
        delete k;
        return nullptr;
    }
    return k;
}

EngineScope* Ov_KnowledgeList::attachNamed(const char* name, Ov_Scenario* scenario, Ov_Entity* entity)
{
    return attach(name, runContext().knowledgeDefinitions, scenario, entity);
}

int Ov_KnowledgeList::add(EngineScope* engine)
{
    if (!engine || engine->type != kTypeKnowledge)
        return 0;
    return bases.add(static_cast<Ov_Knowledge*>(engine), 1);
}

Ov_Knowledge* Ov_KnowledgeList::find(const char* name, const char* label) const
{
    for (int i = 0; name && i < bases.count; ++i) {
        Ov_Knowledge* k = bases.items[i];
        if (!k->definition || !k->definition->name || std::strcmp(k->definition->name, name) != 0)
            continue;
        if (!label || !*label)
            return k;
        const char* mine = k->definition->description ? k->definition->description : "";
        if (std::strcmp(mine, label) == 0 || strSameNoCase(mine, label))
            return k;
    }
    return nullptr;
}

void Ov_KnowledgeList::dispatchEvent(Ov_Event* event, int mode)
{
    eachEnabled(bases, [&](Ov_Knowledge& k) { k.dispatchEvent(event, mode, nullptr); });
}

void Ov_KnowledgeList::dispatchFact(Ov_Fact* fact, int mode)
{
    eachEnabled(bases, [&](Ov_Knowledge& k) { k.dispatchFact(fact, mode, nullptr); });
}

void Ov_KnowledgeList::setUserData(UsrInterface* ui)
{
    if (!ui)
        return;
    for (int i = 0; i < bases.count; ++i)
        if (std::strcmp(bases.items[i]->defName(), ui->name) == 0) {
            bases.items[i]->setUserData(ui);
            return;
        }
}

int Ov_KnowledgeList::cycle(int cycleNumber)
{
    for (int i = 0; i < bases.count; ++i) {
        Ov_Knowledge* k = bases.items[i];
        if (k->frozen || k->disabled)
            continue;
        if (k->runCycle(cycleNumber) == kExitAbort)
            k->deactivate(kExitAbort);
    }
    return 0;
}

void Ov_KnowledgeList::startAll()
{
    eachEnabled(bases, [](Ov_Knowledge& k) { k.start(); });
}

void Ov_KnowledgeList::pauseAll()
{
    eachEnabled(bases, [](Ov_Knowledge& k) { k.pause(); });
}

void Ov_KnowledgeList::resumeAll()
{
    eachEnabled(bases, [](Ov_Knowledge& k) { k.resume(); });
}

void Ov_KnowledgeList::stopAll()
{
    eachEnabled(bases, [](Ov_Knowledge& k) { k.stop(); });
}

void Ov_KnowledgeList::resetAll()
{
    eachEnabled(bases, [](Ov_Knowledge& k) { k.reset(); });
}

void Ov_KnowledgeList::endAll(int code)
{
    for (int i = 0; i < bases.count; ++i)
        bases.items[i]->deactivate(code);
}
