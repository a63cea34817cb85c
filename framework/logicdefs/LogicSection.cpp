/*
 * Presents one LogkList to the database as a section, sets the makers for this library's sections,
 * and finds the list again from a database.
 */
#include "logicdefs/LogicSection.h"

#include "dbmodel/Database.h"
#include "logicdefs/BhvTreeSection.h"
#include "logicdefs/GraphSection.h"
#include "logicdefs/KnowledgeSection.h"

// Counts logics only: the kind of a node inside a logic gives 0.
int LogicSection::countOfKind(int kind) const
{
    if (kind == LogkRep::kKind || kind == kAnyKind)
        return list.count();
    return 0;
}

// A record that is no logic becomes null in the cast, and the list answers 0 for it.
int LogicSection::remove(Base* record) { return list.remove(dynamic_cast<LogkRep*>(record)); }

void LogicSection::keepValues()
{
    for (int i = 0; i < list.count(); ++i)
        if (UsrInterface* data = list.at(i)->getInterface())
            data->keepValues();
}

void LogicSection::restoreValues()
{
    for (int i = 0; i < list.count(); ++i)
        if (UsrInterface* data = list.at(i)->getInterface())
            data->restoreValues();
}

// The null folder keeps every logic inside the one temporary file, with no side files. Relink has
// to follow the read, since links get their nodes there. When no temporary file can be opened, the
// copy comes back empty.
DbSection* LogicSection::clone() const
{
    auto* copy = new LogicSection;
    if (FILE* buffer = tmpfile()) {
        const_cast<LogkList&>(list).write(buffer, nullptr);
        rewind(buffer);
        copy->list.read(buffer, kDbFormatVersion, nullptr);
        fclose(buffer);
        copy->list.relink();
    }
    return copy;
}

void installLogicdefsSections()
{
    dbSectionSetMaker(DbSectionKind::Logics, [] { return static_cast<DbSection*>(new LogicSection); });
    dbSectionSetMaker(DbSectionKind::Knowledge, [] { return static_cast<DbSection*>(new KnowledgeSection); });
    dbSectionSetMaker(DbSectionKind::BhvTrees, [] { return static_cast<DbSection*>(new BhvTreeSection); });
    dbSectionSetMaker(DbSectionKind::Graphs, [] { return static_cast<DbSection*>(new GraphSection); });
}

LogkList* databaseLogics(Database* database)
{
    auto* section = database ? dynamic_cast<LogicSection*>(database->logics.get()) : nullptr;
    return section ? &section->list : nullptr;
}
