#pragma once
// Reader of the lists that this build keeps in their empty form only: a count of 0
// reads, any other count is refused with a message naming the list and its owner.
#include <cstdio>

class Root;

// 1 for a count of 0; else 0, with one line to the console and the log.
int readEmptyList(FILE* file, const char* what, const Root* owner);
