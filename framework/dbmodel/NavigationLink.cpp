/*
 * Finds a section's navigation interface by a run-time cross-cast; a null section gives null.
 */
#include "dbmodel/NavigationLink.h"

#include "dbmodel/DbSection.h"

NavigationLink* navigationLinkOf(DbSection* section) { return dynamic_cast<NavigationLink*>(section); }
