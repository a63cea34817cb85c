#pragma once
// What the lists of definitions kept one per side file share: the side file of a record
// lies in the database folder itself, and a side file that cannot be read or written is
// told on the console and in the log.
#include <string>

// Whether the name token names a file of the folder itself: '/', '\' and ".." lead
// elsewhere and open nothing.
bool plainSideName(const std::string& token);

// One line naming the file, to the console and to the log when it is open; the format
// holds one "%s" for the path.
void reportSideFile(const char* format, const std::string& path);
