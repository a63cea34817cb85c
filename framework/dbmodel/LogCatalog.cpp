/*
 * Lists the recorded runs of one program by matching file names in a folder, and loads and saves
 * the recording settings kept in the database file. scan takes the number out of a ".log" name,
 * builds the entry's five paths from it, then reads the title from the ".log" file and the
 * duration from the ".evt" file. Program name and folder both go into those paths, so a change to
 * either shows in the list only after another scan. The selection is a plain index into the list,
 * which scan, clear and deleteRecording each have to keep in range.
 */
#include "dbmodel/LogCatalog.h"

#include <cstring>
#include <string>

#include "foundation/DbScan.h"
#include "foundation/DbTextCodec.h"
#include "foundation/InstallFolders.h"
#include "foundation/LeField.h"
#include "foundation/TimeFormat.h"
#include "os/FileSystem.h"
#include "os/LocalTimeFields.h"

namespace {

std::string defaultFolder() { return std::string(getDataDir()) + "/Log"; }

// "<prefix>_<digits>.log": the number, or -1 when the name has another form.
long long recordNumber(const char* fileName, std::size_t prefixLength)
{
    // The caller has checked that the underscore stands at prefixLength, so this is the first
    // character after it.
    const char* p = fileName + prefixLength + 1;
    long long n = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        n = n * 10 + (*p - '0');
        // Tested at each digit, so n cannot overflow however long the name is, and the result fits
        // an int32_t: 2147483647 passes, 2147483648 gives -1.
        if (n > 0x7fffffff)
            return -1;
    }
    // "run_.log" fails for want of a digit, and "run_12a.log" because the rest is "a.log".
    return digits && std::strcmp(p, ".log") == 0 ? n : -1;
}

}  // namespace

LogCatalog::LogCatalog() : folder(defaultFolder()) {}

int LogCatalog::read(FILE* file, int version)
{
    if (dbScan(file, "%d\t%d\n", &framePeriod, &second) != 2)
        return 0;
    folderToken = dbReadToken(file);
    // An old database may name a folder of another machine: use it only when it exists here.
    std::string local = folderToken;
    // Only the copy is changed, "C:\Sim\Log" to "C:/Sim/Log"; folderToken keeps the spelling that
    // write puts back.
    for (char& c : local)
        if (c == '\\')
            c = '/';
    folder = !local.empty() && osIsDirectory(local.c_str()) ? local : defaultFolder();
    if (version >= 450)
        return dbScan(file, "%hd\t%hd\t%hd\n", &options[0], &options[1], &options[2]) == 3;
    // Files before 450 hold two settings. The first is read only to get past it, so options[0] and
    // options[2] keep the values they had.
    int16_t dropped = 0;
    return dbScan(file, "%hd\t%hd\n", &dropped, &options[1]) == 2;
}

void LogCatalog::write(FILE* file) const
{
    std::fprintf(file, "%d\t%d\n", framePeriod, 0);
    // The stored token wins over the folder in use, so saving on a machine that lacks the folder
    // does not replace it with the default.
    dbWriteToken(file, !folderToken.empty() ? folderToken.c_str() : folder.c_str());
    std::fprintf(file, "%d\t%d\t%d\n", options[0], options[1], options[2]);
}

void LogCatalog::setProgramName(const char* name) { std::snprintf(program, sizeof program, "%s", name ? name : ""); }

std::string LogCatalog::recordingPath(uint32_t recordId, const char* extension) const
{
    // With a program name of 79 characters, a ten-digit id and a three-letter extension the text
    // takes 1 + 79 + 1 + 10 + 1 + 3 = 95 characters, so it is not cut.
    char name[128];
    std::snprintf(name, sizeof name, "/%s_%u.%s", program, recordId, extension);
    return folder + name;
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

// The file starts with a 32-bit length followed by that many characters. A title that does not fit
// with its terminator is left empty, not cut: with size 80 the longest one read has 79 characters.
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
            // A file that ends inside the title gives an empty text: length 10 with 4 bytes read
            // puts the terminator at index 0.
            out[got == static_cast<std::size_t>(length) ? got : 0] = '\0';
        }
    }
}

// Also leaves its result in lastDuration, 0 after a failure, so after a scan that field belongs to
// the last ".evt" file tried, listed or not.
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
    for (const OsDirEntry& d : osListDir(folder.c_str())) {
        const char* n = d.name.c_str();
        const std::size_t len = d.name.size();
        if (d.isDirectory || len < 4 || std::strcmp(n + len - 4, ".log") != 0)
            continue;
        // The last underscore is the one before the number, so a program name may hold underscores
        // itself. For "my_sim" the file "my_sim_12.log" has it at 6, the length of the name;
        // "my_sim2_12.log" has it at 7 and is passed over.
        const char* last = std::strrchr(n, '_');
        if (!last || static_cast<std::size_t>(last - n) != prefixLength || std::strncmp(n, program, prefixLength) != 0)
            continue;
        const long long number = recordNumber(n, prefixLength);
        if (number < 0)
            continue;
        auto* e = new LogEntry;
        // The number in the name is both the start time and the id in the paths; recordNumber's
        // limit keeps it whole in 32 bits.
        e->unixTime = static_cast<int32_t>(number);
        const uint32_t id = static_cast<uint32_t>(number);
        e->logFile = recordingPath(id, "log");
        e->entFile = recordingPath(id, "ent");
        e->evtFile = recordingPath(id, "evt");
        e->recFile = recordingPath(id, "rec");
        e->usrFile = recordingPath(id, "usr");
        readTitle(e->logFile.c_str(), e->title, LogEntry::kTitleSize);
        // A missing ".evt" file gives 0 here. The test below is written as a negation so that a
        // NaN is dropped too, which "duration < 1.0f" would let through.
        const float duration = readDuration(e->evtFile.c_str());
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
    // An empty list gives -1, the value for no selection. Without selectLast the old index stays
    // as long as the new list reaches that far.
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

// Reads the ".evt" file again, because an entry keeps its duration only as part of the description
// text.
float LogCatalog::getSelectedDuration()
{
    if (selected < 0 || selected >= recordings.count)
        return 0.0f;
    return readDuration(recordings.items[selected]->evtFile.c_str());
}

int LogCatalog::deleteRecording(int index)
{
    if (index < 0 || index >= recordings.count)
        return 0;
    LogEntry* e = recordings.items[index];
    // The files go first, while the entry that holds their paths is still in the list. A run need
    // not have all five.
    for (const std::string* path : {&e->logFile, &e->entFile, &e->evtFile, &e->recFile, &e->usrFile})
        if (osIsRegularFile(path->c_str()))
            std::remove(path->c_str());
    recordings.removeAt(index, 1);
    // Later entries move down one place, so the index follows its recording: with 4 selected,
    // deleting 2 leaves 3 selected.
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
    return 1;
}
