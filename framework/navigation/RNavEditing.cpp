// Clearing the database. Interim form: the editing code adds the record-by-record
// creation and removal beside it.

#include "navigation/RNavDb.h"

void RNavDb::clear()
{
    if (selected)
        setSelectedFlag(0);
    selected = nullptr;
    selectedKind = kRNavNoSelection;
    // References between sections are never followed while they go.
    airspace.reset();
    airRef.reset();
    gndRef.reset();
    geoRef.reset();
    strings.clear(2);
    freeStyleTexts();
    loadState = 0;
}
