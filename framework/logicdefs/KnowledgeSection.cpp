/*
 * Answers the database's requests on its knowledge list: counting, keeping and restoring interface
 * values, and copying the whole section through its file form.
 */
#include "logicdefs/KnowledgeSection.h"

#include "dbmodel/Database.h"

int KnowledgeSection::countOfKind(int kind) const
{
    if (kind == KnowRep::kKind || kind == kAnyKind)
        return list.count();
    return 0;
}

void KnowledgeSection::keepValues()
{
    for (int i = 0; i < list.count(); ++i)
        if (UsrInterface* data = list.at(i)->getInterface())
            data->keepValues();
}

void KnowledgeSection::restoreValues()
{
    for (int i = 0; i < list.count(); ++i)
        if (UsrInterface* data = list.at(i)->getInterface())
            data->restoreValues();
}

DbSection* KnowledgeSection::clone() const
{
    auto* copy = new KnowledgeSection;
    // The null folder writes every record inline, so no side file is touched. read leaves the
    // records unlinked and unsorted, hence the relinkAll. Without a temporary file the copy stays
    // empty.
    if (FILE* buffer = tmpfile()) {
        const_cast<KnowList&>(list).write(buffer, nullptr);
        rewind(buffer);
        copy->list.read(buffer, kDbFormatVersion, nullptr);
        fclose(buffer);
        copy->list.relinkAll();
    }
    return copy;
}

KnowList* databaseKnowledge(Database* database)
{
    auto* section = database ? dynamic_cast<KnowledgeSection*>(database->knowledge.get()) : nullptr;
    return section ? &section->list : nullptr;
}
