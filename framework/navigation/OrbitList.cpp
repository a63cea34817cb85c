/*
 * Keeps orbits in a sorted list and runs checks, tracking, conversion and file transfer over them.
 * An orbit joins through add, which sets its owner and navigation before sorting it in; create and
 * read both end there. The list does not own its records: removeAll and the destructor only let go
 * of them, while deleteAll destroys them, so whoever holds the list must call that first.
 */
#include "navigation/OrbitList.h"

#include <cstring>
#include <string>

#include "dbmodel/RuntimeFileMode.h"
#include "navigation/Navigation.h"
#include "navigation/OrbitTLE.h"
#include "navigation/RecordListOps.h"

OrbitList::~OrbitList() { orbits.removeAll(); }

OrbitRep* OrbitList::find(const char* name) { return static_cast<OrbitRep*>(objListFind(orbits, name)); }

OrbitRep* OrbitList::add(OrbitRep* orbit)
{
    if (!orbit)
        return nullptr;
    orbit->owner = this;
    if (navigation)
        orbit->setNavigation(navigation);
    objListAddSorted(orbits, orbit);
    return orbit;
}

OrbitRep* OrbitList::create(int x, int y, int isTle, const char* name)
{
    OrbitRep* orbit = isTle ? new OrbitTLE(this, x, y, name) : new OrbitRep(this, x, y, name);
    // Only a plain orbit is given this epoch; an element set keeps what its constructor set.
    if (!isTle)
        orbit->epoch = 2451545.0;
    return add(orbit);
}

OrbitRep* OrbitList::findById(int id) const { return static_cast<OrbitRep*>(objListFindById(orbits, id)); }

BaseObj* OrbitList::findByKindId(int kind, int id) const { return objListFindByKindId(orbits, kind, id); }

Base* OrbitList::getSelected(int kind) const
{
    for (int i = 0; i < orbits.count; ++i)
        if (Base* hit = at(i)->getSelected(kind))
            return hit;
    return nullptr;
}

void OrbitList::removeAll()
{
    orbits.removeAll();
    quiet = 0;
}

void OrbitList::deleteAll()
{
    orbits.clear(1);
    quiet = 0;
}

void OrbitList::relinkAll()
{
    for (int i = 0; i < orbits.count; ++i)
        at(i)->relink();
}

int OrbitList::checkAll()
{
    int all = 1;
    // The loop does not stop at the first failure, so every orbit's check runs.
    for (int i = 0; i < orbits.count; ++i)
        if (!at(i)->check())
            all = 0;
    return all;
}

const char* OrbitList::firstError() const
{
    for (int i = 0; i < orbits.count; ++i)
        if (const char* text = at(i)->getError())
            return text;
    return nullptr;
}

Base* OrbitList::firstErrorObject() const
{
    for (int i = 0; i < orbits.count; ++i)
        if (Base* problem = at(i)->getProblem())
            return problem;
    return nullptr;
}

void OrbitList::showAll()
{
    for (int i = 0; i < orbits.count; ++i)
        at(i)->visible = 1;
}

void OrbitList::hideAll()
{
    for (int i = 0; i < orbits.count; ++i)
        at(i)->visible = 0;
}

int OrbitList::update(double date)
{
    int tracked = 0;
    // Any nonzero answer counts as one, so the sum is the number of orbits tracked.
    for (int i = 0; i < orbits.count; ++i)
        tracked += at(i)->updateTrack(date) ? 1 : 0;
    return tracked;
}

void OrbitList::purge() { purgeMarked<OrbitRep>(orbits); }

void OrbitList::markAll()
{
    for (int i = 0; i < orbits.count; ++i)
        at(i)->markHook();
}

const char* OrbitList::uniqueName(OrbitRep* orbit) { return uniqueListName(*this, orbit, "Orb_%d"); }

KArray<BaseObj>* OrbitList::getAll(int kind) const { return kind == OrbitRep::kKind ? copyOfList(orbits) : nullptr; }

OrbitRep* OrbitList::findByListener(const Base* object) const
{
    for (int i = 0; i < orbits.count; ++i)
        if (at(i)->listener == object)
            return at(i);
    return nullptr;
}

void OrbitList::convertSelectedTle()
{
    for (int i = 0; i < orbits.count; ++i) {
        OrbitRep* orbit = at(i);
        if (orbit->selectCount <= 0 || !orbit->isTle)
            continue;
        auto* converted = new OrbitRep(orbit);
        converted->isTle = 0;
        // The new orbit takes the same slot before the old one is deleted, so the list never holds
        // a dead pointer and the index stays valid. The slot is written directly, hence the change
        // counter is raised by hand.
        orbits.items[i] = converted;
        ++orbits.changes;
        delete orbit;
        converted->deselect();
    }
}

void OrbitList::write(FILE* file)
{
    // The records' code is written whatever the kind of file.
    const int mode = runtimeFileMode();
    setRuntimeFileMode(0);
    // Order of the file: count, then a kind line and a record for each orbit, then the list's
    // header. read depends on it.
    std::fprintf(file, "%d\n", orbits.count);
    for (int i = 0; i < orbits.count; ++i) {
        // The kind line follows the record's class: the element line's flag may say
        // otherwise in old files, and a reader must find the element set it is told of.
        std::fprintf(file, "%d\n", dynamic_cast<OrbitTLE*>(at(i)) ? 1 : 0);
        at(i)->write(file);
    }
    writeHeader(file);
    // The mode is not this list's own, so the caller's setting is put back for whatever is written
    // next.
    setRuntimeFileMode(mode);
}

int OrbitList::read(FILE* file, int version)
{
    // Orbits still listed are let go of, not deleted; Navigation::load has deleted them through
    // clear by this point.
    removeAll();
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    for (int i = 0; i < n; ++i) {
        // The count is only believed while the stream lasts.
        if (std::feof(file))
            return 0;
        // Files before version 420 have no kind line, and each of their records is read as an
        // element set.
        int tle = 1;
        if (version >= 420 && std::fscanf(file, "%d\n", &tle) != 1)
            return 0;
        OrbitRep* orbit = tle ? new OrbitTLE(this, 0, 0, nullptr) : new OrbitRep(this, 0, 0, nullptr);
        if (!orbit->readRecord(file, version)) {
            // This orbit has not joined the list, so nobody else would delete it. Those read
            // before it stay listed.
            delete orbit;
            return 0;
        }
        // The orbit joins only after its record is read, because its place in the sorted list
        // depends on what was read.
        add(orbit);
    }
    return readHeader(file, version) && !std::ferror(file) ? 1 : 0;
}
