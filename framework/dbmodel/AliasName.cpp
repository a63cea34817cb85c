/*
 * Builds and frees a list of owned name copies, keeping the order of appending; callers must store
 * the head that comes back.
 */
#include "dbmodel/AliasName.h"

#include <cstdlib>

#include "foundation/StringCopy.h"

void aliasListFree(AliasName* node)
{
    while (node) {
        // Read before the node is deleted, as it is gone afterwards.
        AliasName* next = node->next;
        free(node->name);
        delete node;
        node = next;
    }
}

AliasName* aliasListAppend(AliasName* head, const char* name)
{
    auto* node = new AliasName;
    node->name = strDup(name);
    if (!head)
        return node;
    AliasName* last = head;
    while (last->next)
        last = last->next;
    last->next = node;
    return head;
}
