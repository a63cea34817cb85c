#pragma once
// The whole content of a file as bytes, for the readers whose in-memory entry point is
// the same code as their file entry point.
#include <cstdio>
#include <vector>

// Reads the open file from its position to its end. 1, or 0 on a read error.
int readFileBytes(std::FILE* file, std::vector<unsigned char>& out);
// Opens the path for binary reading and reads all of it. 1, 0 when the file does not
// open, -1 on a read error.
int readFileBytes(const char* path, std::vector<unsigned char>& out);
