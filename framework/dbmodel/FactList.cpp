#include "dbmodel/FactList.h"

#include <clocale>
#include <cstring>
#include <string>

#include "dbmodel/NameOrder.h"
#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"

namespace {
std::string blanksToUnderscores(const char* text)
{
    std::string out = text ? text : "";
    for (char& ch : out)
        if (ch == ' ')
            ch = '_';
    return out;
}
}  // namespace

FactList::FactList() : Root(76, "FactList") {}

FactList::FactList(const char* name) : Root(76, name) {}

FactList::~FactList() { FactList::clear(); }

void FactList::clear() { facts.clear(1); }

void FactList::write(FILE* file)
{
    fprintf(file, "%d\n", facts.count);
    for (int i = 0; i < facts.count; ++i)
        facts.items[i]->write(file);
}

void FactList::read(FILE* file, int version)
{
    clear();
    int count = 0;
    if (dbScan(file, "%d\n", &count) != 1)
        return;
    for (int i = 0; i < count && !feof(file); ++i) {
        auto* fact = new FctObj;
        const long before = ftell(file);
        fact->read(file, version);
        if (!streamMovedOn(file, before)) {
            delete fact;
            break;
        }
        facts.add(fact);
    }
    sortByName();
}

void FactList::copyListTo(FactList* dest) const
{
    if (!dest || dest == this)
        return;
    dest->facts.reset(0);
    copyRootTo(dest);
    for (int i = 0; i < facts.count; ++i) {
        auto* copy = new FctObj(facts.items[i]->name);
        copy->value = facts.items[i]->value;
        copy->type = facts.items[i]->type;
        dest->facts.add(copy);
    }
}

FctObj* FactList::find(const char* factName) const
{
    const std::string wanted = blanksToUnderscores(factName);
    for (int i = 0; i < facts.count; ++i)
        if (facts.items[i] && wanted == facts.items[i]->name)
            return facts.items[i];
    return nullptr;
}

void FactList::setFact(const char* factName, int hasValue, int value, int type)
{
    const std::string wanted = blanksToUnderscores(factName);
    FctObj* fact = find(wanted.c_str());
    if (!fact) {
        fact = new FctObj(wanted.c_str());
        facts.add(fact);
    }
    fact->value = hasValue ? value : 0;
    fact->setTypeText(type, nullptr);
    sortByName();
}

void FactList::removeFact(const char* factName)
{
    const std::string wanted = blanksToUnderscores(factName);
    for (int i = facts.count - 1; i >= 0; --i)
        if (facts.items[i] && wanted == facts.items[i]->name)
            facts.removeAt(i, 1);
}

int FactList::swap(int i, int j) { return facts.swap(i, j); }

void FactList::sortByName()
{
    sortStableByName(facts, [](const FctObj* fact) { return fact->name; });
}
