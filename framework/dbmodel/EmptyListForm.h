#pragma once
// Readers of the lists that this build keeps in their empty form only: a count of 0
// reads, any other count is refused, and so is a body of another version than the
// current one, each with a message naming the list.
#include <cstdio>

class Root;

// 1 for a count of 0; else 0, with one line to the console and the log.
int readEmptyList(FILE* file, const char* what, const Root* owner);
// 0, with one line to the console and the log naming the list and the version.
int refuseListVersion(const Root* list, int version);
