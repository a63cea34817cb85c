#include "simobjects/Ov_FactBase.h"

#include <cstring>

#include "simobjects/Ov_Event.h"

int Ov_FactBase::assertFact(Ov_Fact* fact)
{
    if (!fact)
        return 0;
    if (Ov_Fact* known = findFact(fact->name)) {
        if (known == fact)
            return 0;
        known->validity = fact->validity;
        known->source = fact->source;
        known->time = fact->time;
        fact->release();
        return 0;
    }
    if (!facts.add(fact)) {
        fact->release();
        return 0;
    }
    return 1;
}

Ov_Fact* Ov_FactBase::findFact(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < facts.count; ++i)
        if (std::strcmp(facts.items[i]->name, name) == 0)
            return facts.items[i];
    return nullptr;
}

int Ov_FactBase::removeFacts(const char* name)
{
    if (!name)
        return 0;
    int removed = 0;
    for (int i = 0; i < facts.count; ++i) {
        Ov_Fact* fact = facts.items[i];
        if (std::strcmp(fact->name, name) != 0)
            continue;
        facts.items[i] = nullptr;
        fact->release();
        ++removed;
    }
    facts.pack();
    return removed;
}

void Ov_FactBase::clear()
{
    for (int i = 0; i < facts.count; ++i)
        if (facts.items[i])
            facts.items[i]->release();
    facts.removeAll();
    expirySecond = 0;
}

int Ov_FactBase::expire(int second)
{
    if (second == expirySecond)
        return 0;
    expirySecond = second;
    int gone = 0;
    for (int i = 0; i < facts.count; ++i) {
        Ov_Fact* fact = facts.items[i];
        if (fact->validity > 0 && second - fact->time > fact->validity) {
            facts.items[i] = nullptr;
            fact->release();
            ++gone;
        }
    }
    if (gone)
        facts.pack();
    return gone;
}

void Ov_FactBase::print(FILE* file) const
{
    if (!file)
        return;
    for (int i = 0; i < facts.count; ++i)
        std::fprintf(file, "  Fact %s (%d s)\n", facts.items[i]->name, facts.items[i]->validity);
}
