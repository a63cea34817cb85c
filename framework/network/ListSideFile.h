#pragma once
// The multi-file form of a network list: the database file holds a token naming the
// list's side file in the database folder, and the side file starts with a line of the
// list's kind code and its own version, which the list's body is read with.
#include <cstdio>
#include <functional>

class BaseList;

using BodyReader = std::function<int(FILE*, int)>;
using BodyWriter = std::function<void(FILE*)>;

// Reads the token and the body from its side file. A token that names another place
// than the folder, or a file that does not open, leaves the list empty with one line
// naming the file; 0 when the database file ends or the side file is damaged, of a newer
// version, or (when kindCode is not 0) headed with another kind.
int readListSideFile(FILE* db, const char* folder, BaseList& list, const BodyReader& readBody, int kindCode = 0);
// Writes the token and the side file; a file that does not open gets the token only,
// and one line naming it.
void writeListSideFile(FILE* db, const char* folder, BaseList& list, const char* fileName, int kindCode,
                       const BodyWriter& writeBody);
