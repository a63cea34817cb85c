#pragma once
// One line of the comma-separated feature texts, CR and LF removed; a line longer than
// the readers keep is cut and the rest of it skipped.
#include <cstdio>
#include <string>
#include <vector>

// 0 at the end of the input with nothing read.
int readFeatureLine(FILE* file, std::string& line, std::size_t keep = 499);
// The fields between commas, each with its leading tabs and blanks removed.
std::vector<std::string> splitFeatureFields(const std::string& line);
