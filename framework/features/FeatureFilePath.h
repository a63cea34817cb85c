#pragma once
// Where the import and export files of the feature managers are: a bare file name goes
// into the given folder, else into the data folder's "Shared/features/".
#include <string>

// The path with its folder completed; the path itself when it has a folder.
std::string featureFolderPath(const char* path, const char* dir);
// The same, with the extension added when the path has none.
std::string featureFilePath(const char* path, const char* dir, const char* extension);
