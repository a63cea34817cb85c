/*
 * Connects the networks to the database as a section, with a maker to create it and a lookup to
 * reach it.
 */
#include "network/NetworkSection.h"

#include "dbmodel/Database.h"

int NetworkSection::remove(Base* record) { return networks.remove(dynamic_cast<BaseObj*>(record)); }

DbSection* NetworkSection::clone() const
{
    auto* copy = new NetworkSection;
    // The copy is made by a save and load round trip; without a temporary file it stays as newly
    // constructed.
    if (FILE* buffer = tmpfile()) {
        const_cast<Networks&>(networks).save(buffer, nullptr);
        rewind(buffer);
        // Set before load, so that loading already runs under the source's setting.
        copy->networks.fedList.keepObjectModel = networks.fedList.keepObjectModel;
        copy->networks.load(buffer, kDbFormatVersion, nullptr);
        fclose(buffer);
        copy->networks.link();
    }
    return copy;
}

void installNetworkSections()
{
    dbSectionSetMaker(DbSectionKind::Networks, [] { return static_cast<DbSection*>(new NetworkSection); });
}

Networks* databaseNetworks(Database* database)
{
    // A null database, an empty slot or a section of another type all end in null.
    auto* section = database ? dynamic_cast<NetworkSection*>(database->networks.get()) : nullptr;
    return section ? &section->networks : nullptr;
}
