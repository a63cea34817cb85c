#include "dbmodel/LogCatalog.h"

#include <cstring>
#include <string>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/InstallFolders.h"
#include "foundation/LeField.h"
#include "foundation/PathHelpers.h"
#include "foundation/TimeFormat.h"
#include "os/FileSystem.h"
#include "os/LocalTimeFields.h"

namespace {

void defaultFolder(char* out, std::size_t size) { std::snprintf(out, size, "%s/Log", getDataDir()); }

// "<prefix>_<digits>.log": the number, or -1 when the name has another form.
long long recordNumber(const char* fileName, std::size_t prefixLength)
{
    const char* p = fileName + prefixLength + 1;
    long long n = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        n = n * 10 + (*p - '0');
        if (n > 0x7fffffff)
            return -1;
    }
    return digits && std::strcmp(p, ".log") == 0 ? n : -1;
}

}  // namespace

LogCatalog::LogCatalog() { defaultFolder(folder, sizeof folder); }

int LogCatalog::read(FILE* file, int version)
{
    if (dbScan(file, "%d\t%d\n", &framePeriod, &second) != 2)
        return 0;
    std::snprintf(folderToken, sizeof folderToken, "%s", dbReadToken(file));
    // An old database may name a folder of another machine: use it only when it exists here.
    char local[sizeof folderToken];
    pathToSlashes(folderToken, local);
    if (*local && osIsDirectory(local))
        std::snprintf(folder, sizeof folder, "%s", local);
    else
        defaultFolder(folder, sizeof folder);
    if (version >= 450)
        return dbScan(file, "%hd\t%hd\t%hd\n", &options[0], &options[1], &options[2]) == 3;
    int16_t dropped = 0;
    return dbScan(file, "%hd\t%hd\n", &dropped, &options[1]) == 2;
}

void LogCatalog::write(FILE* file) const
{
    std::fprintf(file, "%d\t%d\n", framePeriod, 0);
    dbWriteToken(file, *folderToken ? folderToken : folder);
    std::fprintf(file, "%d\t%d\t%d\n", options[0], options[1], options[2]);
}

void LogCatalog::setProgramName(const char* name) { std::snprintf(program, sizeof program, "%s", name ? name : ""); }

void LogCatalog::recordingPath(char* out, int size, uint32_t recordId, const char* extension) const
{
    std::snprintf(out, static_cast<std::size_t>(size), "%s/%s_%u.%s", folder, program, recordId, extension);
}

void LogCatalog::clear()
{
    recordings.clear(1);
    selected = -1;
}

void LogCatalog::readTitle(const char* logFile, char* out, int size)
{
    if (!out || size <= 0)
        return;
    out[0] = '\0';
    FILE* f = logFile ? std::fopen(logFile, "rb") : nullptr;
    if (!f)
        return;
    readTitle(f, out, size);
    std::fclose(f);
}

void LogCatalog::readTitle(FILE* f, char* out, int size)
{
    if (!out || size <= 0)
        return;
    out[0] = '\0';
    uint8_t word[4];
    if (std::fread(word, 1, 4, f) == 4) {
        const int32_t length = le::get<int32_t>(word, 0);
        // A negative length must not pass as "short".
        if (length >= 0 && length < LogEntry::kTitleSize && length < size) {
            const std::size_t got = std::fread(out, 1, static_cast<std::size_t>(length), f);
            out[got == static_cast<std::size_t>(length) ? got : 0] = '\0';
        }
    }
}

float LogCatalog::readDuration(const char* evtFile)
{
    float d = 0.0f;
    if (FILE* f = evtFile ? std::fopen(evtFile, "rb") : nullptr) {
        uint8_t b[4];
        if (std::fread(b, 1, 4, f) == 4)
            d = le::get<float>(b, 0);
        std::fclose(f);
    }
    lastDuration = d;
    return d;
}

void LogCatalog::timeText(int64_t unixTime, char* out, int size)
{
    LocalTimeFields t;
    if (!osLocalTimeFields(unixTime, &t))
        t = LocalTimeFields{};
    std::snprintf(out, static_cast<std::size_t>(size), "At %02d:%02d the %d/%d/%d", t.hour, t.minute, t.day, t.month,
                  t.year);
}

int LogCatalog::scan(int selectLast)
{
    recordings.clear(1);
    if (!*program)
        return 0;
    const std::size_t prefixLength = std::strlen(program);
    for (const OsDirEntry& d : osListDir(folder)) {
        const char* n = d.name.c_str();
        const std::size_t len = d.name.size();
        if (d.isDirectory || len < 4 || std::strcmp(n + len - 4, ".log") != 0)
            continue;
        const char* last = std::strrchr(n, '_');
        if (!last || static_cast<std::size_t>(last - n) != prefixLength || std::strncmp(n, program, prefixLength) != 0)
            continue;
        const long long number = recordNumber(n, prefixLength);
        if (number < 0)
            continue;
        auto* e = new LogEntry;
        e->unixTime = static_cast<int32_t>(number);
        const uint32_t id = static_cast<uint32_t>(number);
        recordingPath(e->logFile, LogEntry::kPathSize, id, "log");
        recordingPath(e->entFile, LogEntry::kPathSize, id, "ent");
        recordingPath(e->evtFile, LogEntry::kPathSize, id, "evt");
        recordingPath(e->recFile, LogEntry::kPathSize, id, "rec");
        recordingPath(e->usrFile, LogEntry::kPathSize, id, "usr");
        readTitle(e->logFile, e->title, LogEntry::kTitleSize);
        const float duration = readDuration(e->evtFile);
        // Runs shorter than a second (and unreadable end times) are not worth replaying.
        if (!(duration >= 1.0f)) {
            delete e;
            continue;
        }
        char when[64];
        timeText(e->unixTime, when, sizeof when);
        std::snprintf(e->description, LogEntry::kDescriptionSize, "%s - duration: %s", when, timeFormat(duration));
        recordings.add(e);
    }
    if (selectLast)
        selected = recordings.count - 1;
    if (selected >= recordings.count)
        selected = -1;
    return recordings.count;
}

int32_t LogCatalog::getSelectedTime() const
{
    return selected >= 0 && selected < recordings.count ? recordings.items[selected]->unixTime : 0;
}

float LogCatalog::getSelectedDuration()
{
    if (selected < 0 || selected >= recordings.count)
        return 0.0f;
    return readDuration(recordings.items[selected]->evtFile);
}

int LogCatalog::deleteRecording(int index)
{
    if (index < 0 || index >= recordings.count)
        return 0;
    LogEntry* e = recordings.items[index];
    for (const char* path : {e->logFile, e->entFile, e->evtFile, e->recFile, e->usrFile})
        if (osIsRegularFile(path))
            std::remove(path);
    recordings.removeAt(index, 1);
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
    return 1;
}
