#pragma once
// What the lists of definitions kept one per side file share: the side file of a record
// lies in the database folder itself, and a side file that cannot be read or written is
// told on the console and in the log.
#include <string>

class BaseObj;

// Whether the name token names a file of the folder itself: '/', '\' and ".." lead
// elsewhere and open nothing.
bool plainSideName(const std::string& token);

// One line naming the file, to the console and to the log when it is open; the format
// holds one "%s" for the path.
void reportSideFile(const char* format, const char* path);
inline void reportSideFile(const char* format, const std::string& path) { reportSideFile(format, path.c_str()); }

// The path of the side file the name token gives: the folder, the token and the extension.
std::string sideFilePath(const char* folder, const std::string& token, const char* extension);

// The line for a side file that did not open: the path the record's open tried, which is
// the token's path; a token that leads elsewhere was never tried, and its path is made
// here. Most reads of a folder whose side files are missing end here, once per record.
void reportUnopenedSideFile(const char* format, const BaseObj& record, const char* folder, const std::string& token,
                            const char* extension);
