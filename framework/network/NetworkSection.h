#pragma once
// The network definitions as the database root's section, and the installer of the
// section maker, which every program, tool and test that reads a database with network
// definitions calls before it makes its database (and so before its controller).
#include <cstdio>

#include "dbmodel/DbSection.h"
#include "network/Networks.h"

class Database;

class NetworkSection : public DbSection {
public:
    NetworkSection() : DbSection("Networks") {}

    // The editor's database family keeps the object model, in its folder or in the one-file
    // form alike; only the runtime file drops it.
    int read(FILE* file, int version, const char* folder) override
    {
        networks.fedList.keepObjectModel = runtimeRead ? 0 : 1;
        return networks.load(file, version, folder);
    }
    void setRuntimeRead(int on) override { runtimeRead = on; }
    void write(FILE* file, const char* folder) override { networks.save(file, folder); }
    void link() override { networks.link(); }
    void clear() override
    {
        networks.clear();
        networks.resetSettings();
    }
    Base* findByKindId(int kind, int id) override { return networks.findById(kind, id); }
    int countOfKind(int kind) const override { return networks.count(kind); }
    int remove(Base* record) override;
    void forget(Base* record) override { networks.forget(record); }
    void keepValues() override { networks.keepValues(); }
    void restoreValues() override { networks.clearVariables(); }
    int nameTaken(int kind, const char* name, const Root* self) override
    {
        return networks.nameTaken(kind, name, self);
    }
    void setDirectory(RecordDirectory* records) override { networks.setDirectory(records); }
    // Through the stream form, so the copy keeps every id and place.
    DbSection* clone() const override;
    const HlaDef* hlaSettings() const override { return &networks.fedList.settings; }

    Networks networks;

private:
    int runtimeRead = 0;
};

// Installs the maker of the database's network section.
void installNetworkSections();
// The network definitions of a database, or null when its section is not this library's.
Networks* databaseNetworks(Database* database);
