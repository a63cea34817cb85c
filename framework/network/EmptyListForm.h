#pragma once
// The network lists that this build keeps in their empty form only: a body of version
// 687 without records reads, any other version is refused with a message naming the list.
#include <cstdio>

class Root;

// 0, with one line to the console and the log naming the list and the version.
int refuseListVersion(const Root* list, int version);
