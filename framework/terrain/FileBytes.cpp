/*
 * Reads a stream to its end in 64 KB chunks; the path version opens and closes the file around it.
 */
#include "terrain/FileBytes.h"

int readFileBytes(std::FILE* file, std::vector<unsigned char>& out)
{
    out.clear();
    unsigned char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        out.insert(out.end(), chunk, chunk + n);
    // fread answers 0 both at the end and on an error, so ferror has to tell them apart.
    return std::ferror(file) ? 0 : 1;
}

int readFileBytes(const char* path, std::vector<unsigned char>& out)
{
    out.clear();
    std::FILE* file = path && *path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return 0;
    const int read = readFileBytes(file, out);
    std::fclose(file);
    return read ? 1 : -1;
}
