#pragma once
// The entity list's side of DIS: the model the viewer database maps a DIS entity type
// to, and the text of an Entity State PDU its messages print. Kept apart from the
// socket, which only drains datagrams into the dispatcher.

#include "dis6/EntityStatePdu.h"

class luDis;
class luModel;

// "kind-domain-country-category-subcategory-specific-extra : marking" in a scratch text.
const char* pduText(const DIS::EntityStatePdu& pdu);

// The model of the first map entry of the type's kind matching it exactly, else of the
// first whose other fields each match or are 0 or below (wildcards); null when none
// matches or the entry is unbound.
luModel* findDisModel(const luDis& dis, const DIS::EntityType& type);
