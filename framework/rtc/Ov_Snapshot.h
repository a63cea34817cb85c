#pragma once
// The snapshot store: a pair of files in the snapshot folder, the data stream
// "<name>.srf" that every run-time object writes its state into and the pointer
// table "<name>.ptr", with the primitives the objects use, the names and ids of
// the snapshots taken in this process, and their deletion.
//
// Data file: the stream's bytes as written (no header). Pointer table: i32 count,
// then count records of 32 bytes: u64 address, u64 0, i32 1, i32 use count,
// i32 value, 4 bytes 0. The table only tells a reader which objects repeat; no
// stored address is ever followed.

#include "simobjects/SnapshotStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

// One record of the pointer table file.
struct SnapshotPointerRecord {
    static constexpr std::size_t kAddress = 0;
    static constexpr std::size_t kPair = 8;
    static constexpr std::size_t kOne = 16;
    static constexpr std::size_t kUses = 20;
    static constexpr std::size_t kValue = 24;
    static constexpr std::size_t kReserved = 28;
    static constexpr std::size_t kSize = 32;
    static_assert(kAddress + 8 == kPair && kPair + 8 == kOne && kOne + 4 == kUses && kUses + 4 == kValue &&
                  kValue + 4 == kReserved && kReserved + 4 == kSize);

    static void encode(unsigned char out[kSize], const SnapshotPointer& p);
    static SnapshotPointer decode(const unsigned char in[kSize]);
};

class Ov_Snapshot {
public:
    enum Mode { kClosed = 0, kWriting = 1, kReading = 2 };
    static constexpr int kNameSize = 80;

    struct IndexEntry {
        std::int32_t id = 0;
        char name[kNameSize] = {};
        std::int32_t spare = 0;
    };
    struct NameEntry {
        std::string name;
        std::int32_t value = 0;
    };

    Ov_Snapshot() = default;
    ~Ov_Snapshot();
    Ov_Snapshot(const Ov_Snapshot&) = delete;
    Ov_Snapshot& operator=(const Ov_Snapshot&) = delete;

    // A name that may stand in a path under the snapshot folder: not empty, at most
    // 79 characters, no '/' or '\', no "..", not beginning with '.'.
    static bool isPlainName(const char* name);

    // The snapshot folder (trailing separators dropped).
    void setFolder(const char* folder);
    const std::string& folder() const { return folder_; }
    // Files go to this sub-folder of the snapshot folder; "" or null: the folder itself.
    // 0 (and nothing changed) for a name that is not plain.
    int setSubFolder(const char* name);
    const std::string& subFolder() const { return subFolder_; }
    // "<folder>/<name>.srf" or "<folder>/<sub-folder>/<name>.srf", and the same for ".ptr".
    std::string dataPath(const char* name) const { return path(name, ".srf"); }
    std::string tablePath(const char* name) const { return path(name, ".ptr"); }

    // Mode 1 starts a snapshot of that name and id, mode 2 reads one back with its
    // pointer table; nonzero when both files opened (and, reading, the table is sound).
    int open(const char* name, int mode, int id);
    // Reading a snapshot held in memory, the data file's bytes and the pointer table's:
    // what open in mode 2 does once it has read the two files.
    int openBytes(std::span<const std::uint8_t> data, std::span<const std::uint8_t> table);
    // Writing: the data and the table reach their files, replacing an older snapshot
    // of the name only when both were written whole. Reading: the files are let go.
    // 1 when nothing failed. The store is closed afterwards either way.
    int close();

    // The primitives of the objects' save and load.
    void write(const void* bytes, std::size_t length) { data_.writeBytes(bytes, length); }
    void read(void* bytes, std::size_t length) { data_.readBytes(bytes, length); }
    void writeString(const char* text) { data_.writeString(text); }
    void readString(char* buffer, std::size_t size) { data_.readString(buffer, size); }
    char* readStringNew() { return data_.readStringNew(); }
    int registerPointer(const void* address, std::int32_t value) { return data_.registerPointer(address, value); }
    SnapshotPointer* findPointer(const void* address) { return data_.findPointer(address); }
    SnapshotStream& stream() { return data_; }
    // Reads that ran past the data or were refused since the last open.
    int shortReads() const { return data_.shortReads; }

    // The indexed snapshot of that id, else the nearest (the first of equally near
    // ones); null when nothing was taken.
    const IndexEntry* findSnapshot(int id) const;
    void forgetName(const char* name);
    // Without a sub-folder: the files of every indexed snapshot (the index stays), or
    // of those with a greater id (their entries go).
    void deleteAll();
    void deleteAfter(int id);

    int mode() const { return mode_; }
    const std::vector<IndexEntry>& index() const { return index_; }
    const std::vector<NameEntry>& names() const { return names_; }

private:
    std::string path(const char* name, const char* extension) const;
    void removeFiles(const char* name) const;
    bool readAll(std::FILE* f, std::vector<std::uint8_t>& out) const;
    bool startReading(std::vector<std::uint8_t> data, std::span<const std::uint8_t> table);
    void dropFiles();

    int mode_ = kClosed;
    std::string folder_;
    std::string subFolder_;
    std::string name_;
    // While writing, the stream goes to these and is moved over the snapshot at close.
    std::string tmpData_, tmpTable_;
    std::FILE* data_file_ = nullptr;
    std::FILE* table_file_ = nullptr;
    SnapshotStream data_;
    std::vector<NameEntry> names_;
    std::vector<IndexEntry> index_;
};
