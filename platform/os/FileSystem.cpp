#include "os/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <climits>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <cstdlib>
#include <unistd.h>
#include <fcntl.h>

namespace fs = std::filesystem;

std::string osExecutablePath()
{
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

bool osIsDirectory(const char* path)
{
    if (!path || !*path)
        return false;
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool osIsRegularFile(const char* path)
{
    if (!path || !*path)
        return false;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::int64_t osFileSize(const char* path)
{
    if (!path || !*path)
        return -1;
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(n);
}

std::int64_t osStreamFileSize(std::FILE* stream)
{
    const int fd = stream ? ::fileno(stream) : -1;
    struct stat st {};
    if (fd < 0 || ::__fpending(stream) != 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

std::size_t osStreamReadAhead(std::FILE* stream)
{
    // The C library's own read area (its stream's public fields): a character put back
    // over a different one moves the read area out of the buffer, into one of its own.
    if (!stream || !::__freading(stream) || stream->_IO_read_ptr < stream->_IO_buf_base ||
        stream->_IO_read_end > stream->_IO_buf_end || stream->_IO_read_end <= stream->_IO_read_ptr)
        return 0;
    return static_cast<std::size_t>(stream->_IO_read_end - stream->_IO_read_ptr);
}

void osMakeDirs(const char* path)
{
    if (!path || !*path)
        return;
    std::error_code ec;
    fs::create_directories(path, ec);
}

void osRemoveTree(const char* path)
{
    if (!path || !*path)
        return;
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::vector<OsDirEntry> osListDir(const char* path)
{
    std::vector<OsDirEntry> out;
    if (!path || !*path)
        return out;
    std::error_code ec;
    fs::directory_iterator it(path, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code tec;
        out.push_back({it->path().filename().string(), it->is_directory(tec)});
    }
    std::sort(out.begin(), out.end(), [](const OsDirEntry& a, const OsDirEntry& b) { return a.name < b.name; });
    return out;
}

std::string osMakeTempDir(const char* prefix)
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string templ = (base / (std::string(prefix ? prefix : "orv") + "XXXXXX")).string();
    if (!::mkdtemp(templ.data()))
        return std::string();
    return templ;
}

std::FILE* osOpenTruncated(const char* path)
{
    if (!path || !*path)
        return nullptr;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, "w");
    if (!f)
        ::close(fd);
    return f;
}
