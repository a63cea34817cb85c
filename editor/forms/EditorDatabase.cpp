/*
 * Makes the database at the first call and shares it afterwards.
 */
#include "forms/EditorDatabase.h"

#include "shared/ViewerDatabase.h"

luDatabase& editorDatabase()
{
    static luDatabase database;
    return database;
}
