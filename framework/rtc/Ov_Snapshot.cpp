/*
 * Keeps a snapshot in memory as one stream and exchanges it with disk only at the ends of a
 * session. In writing mode, open creates two temporary files and close fills them and renames them
 * into place; in reading mode, open loads both files whole, so later reads are served from memory.
 * mode_ tells the shared cleanup in dropFiles whether temporary files have to be removed. The
 * index and name list grow as snapshots are opened for writing, and lookup and deletion work from
 * that index, not from a scan of the folder.
 */
#include "rtc/Ov_Snapshot.h"

#include "foundation/LeField.h"
#include "os/FileSystem.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// An empty vector may hand over a null data pointer, so a zero length succeeds without reaching
// fwrite.
bool writeAll(std::FILE* f, const void* bytes, std::size_t n) { return n == 0 || std::fwrite(bytes, 1, n, f) == n; }

}  // namespace

void SnapshotPointerRecord::encode(unsigned char out[kSize], const SnapshotPointer& p)
{
    // Clears the whole record first, so the four reserved bytes at the end are stored as zeros.
    std::memset(out, 0, kSize);
    const std::span<unsigned char> r(out, kSize);
    le::put<std::uint64_t>(r, kAddress, p.address);
    le::put<std::uint64_t>(r, kPair, 0);
    le::put<std::uint32_t>(r, kOne, 1);
    le::put<std::int32_t>(r, kUses, p.uses);
    le::put<std::int32_t>(r, kValue, p.value);
}

SnapshotPointer SnapshotPointerRecord::decode(const unsigned char in[kSize])
{
    SnapshotPointer p;
    const std::span<const unsigned char> r(in, kSize);
    p.address = le::get<std::uint64_t>(r, kAddress);
    p.uses = le::get<std::int32_t>(r, kUses);
    p.value = le::get<std::int32_t>(r, kValue);
    return p;
}

// A store destroyed while still writing discards its temporary files; only close moves them into
// place.
Ov_Snapshot::~Ov_Snapshot()
{
    if (mode_ != kClosed)
        dropFiles();
}

bool Ov_Snapshot::isPlainName(const char* name)
{
    if (!name || !*name || name[0] == '.')
        return false;
    const std::size_t n = std::strlen(name);
    // The longest name accepted has 79 characters, which with its NUL exactly fills
    // IndexEntry::name.
    if (n >= static_cast<std::size_t>(kNameSize))
        return false;
    if (std::strpbrk(name, "/\\"))
        return false;
    return std::strstr(name, "..") == nullptr;
}

void Ov_Snapshot::setFolder(const char* folder)
{
    folder_ = folder ? folder : "";
    // Stops at one character so that a root folder "/" survives, while "runs//" becomes "runs".
    while (folder_.size() > 1 && (folder_.back() == '/' || folder_.back() == '\\'))
        folder_.pop_back();
}

int Ov_Snapshot::setSubFolder(const char* name)
{
    if (!name || !*name) {
        subFolder_.clear();
        return 1;
    }
    if (!isPlainName(name))
        return 0;
    subFolder_ = name;
    return 1;
}

std::string Ov_Snapshot::path(const char* name, const char* extension) const
{
    std::string p = folder_;
    if (!subFolder_.empty())
        p += "/" + subFolder_;
    p += "/";
    p += name ? name : "";
    p += extension;
    return p;
}

int Ov_Snapshot::open(const char* name, int mode, int id)
{
    // An unfinished session is abandoned, not committed: its temporary files go before anything
    // new is opened.
    if (mode_ != kClosed)
        dropFiles();
    if (!isPlainName(name) || folder_.empty())
        return 0;
    data_ = SnapshotStream();
    name_ = name;
    if (mode == kWriting) {
        // Written beside the snapshot first, so a failed write never spoils an older one.
        tmpData_ = dataPath(name) + ".tmp";
        tmpTable_ = tablePath(name) + ".tmp";
        data_file_ = osOpenTruncated(tmpData_.c_str());
        table_file_ = data_file_ ? osOpenTruncated(tmpTable_.c_str()) : nullptr;
        if (!data_file_ || !table_file_) {
            // dropFiles removes temporary files only in writing mode, so the mode is set before
            // this cleanup; otherwise a data file created just before the table failed to open
            // would stay behind.
            mode_ = kWriting;
            dropFiles();
            return 0;
        }
        mode_ = kWriting;
        bool known = false;
        // The name list holds a name once, with the id of its first opening, whereas the index
        // gains an entry at every successful opening for writing.
        for (const NameEntry& n : names_)
            known = known || n.name == name;
        if (!known)
            names_.push_back({name, id});
        IndexEntry entry;
        entry.id = id;
        // The entry starts zeroed and at most 79 bytes are copied, so the name stays terminated.
        std::strncpy(entry.name, name, kNameSize - 1);
        index_.push_back(entry);
        return 1;
    }
    if (mode != kReading)
        return 0;
    data_file_ = std::fopen(dataPath(name).c_str(), "rb");
    table_file_ = data_file_ ? std::fopen(tablePath(name).c_str(), "rb") : nullptr;
    mode_ = kReading;
    std::vector<std::uint8_t> data, table;
    if (!data_file_ || !table_file_ || !readAll(data_file_, data) || !readAll(table_file_, table) ||
        !startReading(std::move(data), table)) {
        dropFiles();
        data_ = SnapshotStream();
        return 0;
    }
    return 1;
}

bool Ov_Snapshot::readAll(std::FILE* f, std::vector<std::uint8_t>& out) const
{
    out.clear();
    unsigned char chunk[65536];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        out.insert(out.end(), chunk, chunk + n);
        // A short chunk means end of file or an error, and ferror tells them apart. A file of
        // exactly 65536 bytes takes a second pass that reads 0 bytes and ends the loop.
        if (n < sizeof chunk)
            return std::ferror(f) == 0;
    }
}

int Ov_Snapshot::openBytes(std::span<const std::uint8_t> data, std::span<const std::uint8_t> table)
{
    if (mode_ != kClosed)
        dropFiles();
    name_.clear();
    mode_ = kReading;
    if (!startReading(std::vector<std::uint8_t>(data.begin(), data.end()), table)) {
        dropFiles();
        data_ = SnapshotStream();
        return 0;
    }
    return 1;
}

// Shared by open and openBytes. On false the stream may already hold the data bytes, so both
// callers replace it with an empty one.
bool Ov_Snapshot::startReading(std::vector<std::uint8_t> data, std::span<const std::uint8_t> table)
{
    data_ = SnapshotStream();
    data_.bytes = std::move(data);
    if (table.size() < 4)
        return false;
    const auto count = le::get<std::int32_t>(table, 0);
    // A count the file cannot hold is damage, whatever follows it.
    if (count < 0 || static_cast<std::size_t>(count) > (table.size() - 4) / SnapshotPointerRecord::kSize)
        return false;
    data_.pointers.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        data_.pointers.push_back(SnapshotPointerRecord::decode(table.data() + 4 + i * SnapshotPointerRecord::kSize));
    return true;
}

// Ends a session in either mode without committing anything. Null handles are skipped, so it also
// serves a half-opened pair and files that close has already shut.
void Ov_Snapshot::dropFiles()
{
    if (data_file_)
        std::fclose(data_file_);
    if (table_file_)
        std::fclose(table_file_);
    data_file_ = table_file_ = nullptr;
    if (mode_ == kWriting) {
        std::remove(tmpData_.c_str());
        std::remove(tmpTable_.c_str());
    }
    mode_ = kClosed;
}

int Ov_Snapshot::close()
{
    if (mode_ == kClosed)
        return 0;
    bool ok = true;
    if (mode_ == kWriting) {
        ok = writeAll(data_file_, data_.bytes.data(), data_.bytes.size());
        unsigned char head[4];
        le::put<std::uint32_t>(head, 0, static_cast<std::uint32_t>(data_.pointers.size()));
        ok = ok && writeAll(table_file_, head, sizeof head);
        for (const SnapshotPointer& p : data_.pointers) {
            // After a failed write the loop still runs, but ok short-circuits the remaining
            // writes.
            unsigned char rec[SnapshotPointerRecord::kSize];
            SnapshotPointerRecord::encode(rec, p);
            ok = ok && writeAll(table_file_, rec, sizeof rec);
        }
        // The call stands left of && so that both files are flushed and closed even after an
        // earlier failure; buffered data may report its error only here.
        ok = std::fflush(data_file_) == 0 && ok;
        ok = std::fflush(table_file_) == 0 && ok;
        ok = std::fclose(data_file_) == 0 && ok;
        ok = std::fclose(table_file_) == 0 && ok;
        data_file_ = table_file_ = nullptr;
        // Renaming waits until both files are written and closed, so a failed write leaves the
        // older snapshot as it was.
        if (ok) {
            ok = std::rename(tmpData_.c_str(), dataPath(name_.c_str()).c_str()) == 0;
            ok = ok && std::rename(tmpTable_.c_str(), tablePath(name_.c_str()).c_str()) == 0;
        }
        // mode_ is still kWriting here, which makes dropFiles delete the temporary files; the
        // handles are already null and are not closed twice.
        if (!ok)
            dropFiles();
    } else {
        // Reading reports success only if no read ran short during the session.
        ok = data_.shortReads == 0;
        dropFiles();
    }
    mode_ = kClosed;
    data_.pointers.clear();
    return ok ? 1 : 0;
}

const Ov_Snapshot::IndexEntry* Ov_Snapshot::findSnapshot(int id) const
{
    const IndexEntry* best = nullptr;
    long long bestDistance = 0;
    for (const IndexEntry& e : index_) {
        // Widened before subtracting, since the distance between two extreme ids does not fit an
        // int.
        const long long d = std::llabs(static_cast<long long>(e.id) - id);
        // The strict comparison keeps the earlier entry on a tie: with ids 10, 20 and 30, asking
        // for 25 gives 20.
        if (!best || d < bestDistance) {
            best = &e;
            bestDistance = d;
        }
    }
    return best;
}

void Ov_Snapshot::forgetName(const char* name)
{
    if (!name)
        return;
    for (auto it = names_.begin(); it != names_.end(); ++it)
        if (it->name == name) {
            names_.erase(it);
            // Erasing invalidates the iterator, so the loop must end here; open adds no name
            // twice, so one removal is enough.
            return;
        }
}

void Ov_Snapshot::removeFiles(const char* name) const
{
    std::remove(dataPath(name).c_str());
    std::remove(tablePath(name).c_str());
}

void Ov_Snapshot::deleteAll()
{
    if (!subFolder_.empty())
        return;
    for (const IndexEntry& e : index_)
        removeFiles(e.name);
}

void Ov_Snapshot::deleteAfter(int id)
{
    if (!subFolder_.empty())
        return;
    std::vector<IndexEntry> kept;
    for (const IndexEntry& e : index_) {
        // The given id itself is kept: with ids 5, 10 and 15, deleteAfter(10) removes only the
        // files of 15.
        if (e.id > id)
            removeFiles(e.name);
        else
            kept.push_back(e);
    }
    index_.swap(kept);
}
