#pragma once
// The catalogue of recorded runs that the database root keeps: the recording settings
// stored with the database, and the recordings found in the log folder, each with its
// scenario title, start time and duration.
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/Array.h"

struct LogEntry {
    static constexpr int kTitleSize = 80, kDescriptionSize = 100;
    // Whole paths: a cut one would name another file, which a delete would remove.
    std::string logFile, entFile, evtFile, recFile, usrFile;
    char title[kTitleSize] = {};
    char description[kDescriptionSize] = {};
    int32_t unixTime = 0;
};

class LogCatalog {
public:
    LogCatalog();

    // Database hooks: cleared with the database, scanned when it links itself.
    void reset() { clear(); }
    void link() { scan(0); }
    void keepValues() { flag = 0; }
    void restoreValues() { flag = 0; }

    // 1 when every field was scanned.
    int read(FILE* file, int version);
    void write(FILE* file) const;

    // Rebuilds the list from the log folder; the number of recordings listed.
    int scan(int selectLast);
    void clear();
    int32_t getSelectedTime() const;
    float getSelectedDuration();
    // Deletes the recording's five files and its entry; 0 for an index outside the list.
    int deleteRecording(int index);

    // The recordings are named after the program; nothing is listed until it is set.
    void setProgramName(const char* name);
    const char* programName() const { return program; }
    const char* logFolder() const { return folder.c_str(); }
    void setLogFolder(const char* path) { folder = path ? path : ""; }
    // The five paths of a recording of this program in the log folder: "<folder>/<program>_<id>.<ext>".
    std::string recordingPath(uint32_t recordId, const char* extension) const;

    // The title stored at the start of a ".log" file into out (size bytes); empty when unreadable.
    static void readTitle(const char* logFile, char* out, int size);
    // The same from an open stream at the file's start, left open.
    static void readTitle(FILE* file, char* out, int size);
    // "At %02d:%02d the %d/%d/%d" of a Unix time in local time, into out.
    static void timeText(int64_t unixTime, char* out, int size);
    // The first f32 of an ".evt" file (the end time of the run); 0 when unreadable.
    float readDuration(const char* evtFile);

    int32_t framePeriod = 10;  // ticks between recorded frames
    int32_t selected = -1;
    int32_t flag = 0;
    int16_t options[3] = {0, 1, 0};  // record drawings, scenario events, user records
    DArray<LogEntry> recordings{"LogCatalog", 20, 100};
    int32_t second = 0;
    float lastDuration = 0.0f;

private:
    // Kept whole, however long: a cut folder is another folder, where recordings would go.
    std::string folder;       // the folder in use
    std::string folderToken;  // as the database file holds it, written back unchanged
    char program[80] = {};
};
