/*
 * Finds, reads and writes the viewer's configuration file. A name, given directly or read from the
 * default file, becomes a full path, and load opens that path and reads the sections in file
 * order. The version on the first line decides which sections are expected. save writes the same
 * order, so a change to one side must be made to the other.
 */
#include "core/ViewerDatabase.h"

#include <cstdlib>
#include <string>

#include "core/DbLines.h"
#include "core/ViewerHome.h"
#include "foundation/DbTextCodec.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"

luDatabase::~luDatabase() { free(path); }

namespace {
const char* homeFromEnv()
{
    const char* home = getenv("LUMBRA_DIR");
    return home ? home : "";
}
}  // namespace

void luDatabase::setPath(const char* name)
{
    // The old path is freed before name is read, so name must not point into it.
    free(path);
    path = nullptr;
    if (!name)
        return;
    std::string result = name;
    if (!*pathExtension(name, 1))
        result += ".lmb";
    // The pointers are equal when the name has no folder part. With LUMBRA_DIR set to /opt/v,
    // "demo" becomes /opt/v/Data/Db/demo.lmb.
    if (pathFileName(result.c_str()) == result.c_str())
        result = std::string(homeFromEnv()) + "/Data/Db/" + result;
    path = strDup(result.c_str());
}

void luDatabase::readDefault()
{
    const char* home = getenv("LUMBRA_DIR");
    if (!home)
        return;
    std::string name = std::string(home) + "/default.db";
    FILE* f = viewerOpen(name.c_str(), "r");
    if (!f)
        return;
    readDefault(f);
    fclose(f);
}

void luDatabase::readDefault(FILE* f)
{
    const char* token = dbScanToken(f);
    if (token)
        setPath(std::string(token).c_str());
}

int luDatabase::load()
{
    if (!path)
        return 0;
    // A file that does not open leaves the sections empty, as a file that does not scan.
    dis.clear();
    terrains.clear();
    models.clear();
    FILE* f = viewerOpen(path, "r");
    if (!f) {
        printf("Cannot load database: %s\n", path);
        return 0;
    }
    printf("Loading database: %s\n", path);
    const int ok = load(f);
    fclose(f);
    return ok;
}

int luDatabase::load(FILE* f)
{
    dis.clear();
    terrains.clear();
    models.clear();

    // Sections in file order, which is not the member order.
    int version = 0;
    // From here the first failure skips the remaining reads. Version 13 reads lan, dis, terrains
    // and models; version 16 adds the base luRtc part and osg; version 26 adds earth. A section
    // that is not read is left as it was.
    int ok = dbScanLine(f, "%d\n", &version) && version > 0;
    if (ok && version > 14)
        ok = luRtc::read(f, version);
    if (ok && version > 12)
        ok = lan.read(f, version);
    if (ok)
        ok = dis.read(f, version);
    if (ok)
        ok = terrains.read(f, version);
    if (ok)
        ok = models.read(f, version);
    if (ok && version > 15)
        ok = osg.read(f, version);
    if (ok && version > 25)
        ok = earth.read(f);
    if (!ok)
        printf("Cannot read database: %s (line %d)\n", path ? path : "", dbLineNumber(f));

    // The models come after dis in the file, so the two can be joined only here, and this happens
    // after a failed read too.
    dis.bindModels(models);
    return ok;
}

void luDatabase::save(FILE* file)
{
    fprintf(file, "%d\n", kVersion);
    luRtc::write(file);
    lan.write(file);
    dis.write(file);
    terrains.write(file);
    models.write(file);
    osg.write(file);
    earth.write(file);
}

int luDatabase::save(const char* file)
{
    FILE* f = viewerOpen(file, "w");
    if (!f)
        return 0;
    save(f);
    int ok = !ferror(f);
    // Closing flushes buffered text and can fail on its own, for example on a full disk. fclose
    // stands first so that the file is closed even when ok is already 0.
    return fclose(f) == 0 && ok;
}
