#pragma once
// A linked list of alias names of a model record.
struct AliasName {
    char* name = nullptr;       // owned
    AliasName* next = nullptr;  // owned
};

// Frees the node and every node after it.
void aliasListFree(AliasName* node);
// Appends a copy of the name at the end of the list and answers the list's head.
AliasName* aliasListAppend(AliasName* head, const char* name);
