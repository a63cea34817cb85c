#include "logicdefs/CntxtList.h"

#include "dbmodel/RecordWord.h"
#include "foundation/DbScan.h"

CntxtList::~CntxtList() { deleteAll(); }

BaseObj* CntxtList::find(const char* name) { return objListFind(contexts, name); }

int CntxtList::read(FILE* file, int version)
{
    int n = 0;
    if (dbScan(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build contexts.
        if (feof(file) || ferror(file))
            return 0;
        auto* context = new CntxtRep(0, 0, "");
        const long before = ftell(file);
        context->read(file, version);
        if (context->readDamaged() || ferror(file) || !streamMovedOn(file, before)) {
            delete context;
            return 0;
        }
        if (!contexts.add(context))
            delete context;
    }
    return 1;
}

void CntxtList::write(FILE* file) { objListWrite(file, contexts); }

CntxtRep* CntxtList::add(CntxtRep* context)
{
    if (!context)
        return nullptr;
    if (context->id < 0)
        context->assignId();
    if (!contexts.contains(context) && !contexts.add(context))
        return nullptr;
    sort();
    return context;
}

CntxtRep* CntxtList::addNew(BaseObj* knowledge, int x, int y, const char* name)
{
    auto* context = new CntxtRep(x, y, name);
    context->setKnowledge(knowledge);
    if (!add(context)) {
        delete context;
        return nullptr;
    }
    return context;
}

void CntxtList::setKnowledge(BaseObj* knowledge)
{
    for (int i = 0; i < contexts.count; ++i)
        contexts.items[i]->setKnowledge(knowledge);
}

void CntxtList::deleteAll()
{
    // A context's destructor asks its knowledge base to forget it, so each leaves first.
    while (contexts.count > 0) {
        BaseObj* context = contexts.items[contexts.count - 1];
        contexts.items[contexts.count - 1] = nullptr;
        --contexts.count;
        delete context;
    }
    ++contexts.changes;
}

int CntxtList::remove(CntxtRep* context)
{
    if (!context || !contexts.contains(context))
        return 0;
    contexts.remove(context, 0);
    delete context;
    return 1;
}

void CntxtList::copyTo(CntxtList& other) const
{
    if (&other == this)
        return;
    other.deleteAll();
    for (int i = 0; i < contexts.count; ++i) {
        auto* copy = new CntxtRep(*at(i));
        if (!other.contexts.add(copy))
            delete copy;
    }
}

int CntxtList::rename(const char* oldName, const char* newName)
{
    if (!newName || find(newName))
        return 0;
    if (BaseObj* context = find(oldName))
        context->rename(newName, 0);
    sort();
    return 1;
}

void CntxtList::clearFlags()
{
    for (int i = 0; i < contexts.count; ++i)
        at(i)->flagWord = 0;
}
