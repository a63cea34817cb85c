#pragma once
// Font families resolved to files through fontconfig.

#include <string>

// The file and face index fontconfig picks for a family. With a language (such as
// "zh-cn") the pick must cover it: fontconfig falls back to another family for a name it
// does not know, and that fallback counts only when it can show the language. False when
// nothing fits.
bool fontMatchFamily(const char* family, const char* language, std::string* file, int* index);
