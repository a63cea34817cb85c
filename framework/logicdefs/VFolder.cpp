/*
 * Creates named or default folders and empties the member list on destruction.
 */
#include "logicdefs/VFolder.h"

VFolder::VFolder() : Base(kKind, "folder") {}

VFolder::VFolder(FolderList* list, const char* text) : Base(kKind, nullptr), owner(list)
{
    setNameRaw(text ? text : "", 0);
}

VFolder::~VFolder() { members.removeAll(); }
