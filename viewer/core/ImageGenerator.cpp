/*
 * Holds the program's single application, database and log file, and hands them out through
 * accessor functions. It also opens the log, reports a missing window and loads the database named
 * on the command line or by default.
 */
#include "core/ImageGenerator.h"

#include <cstdio>
#include <cstdlib>

#include "shared/ViewerDatabase.h"
#include "foundation/StringHelpers.h"
#include "shared/ViewerHome.h"
#include "core/rtApp.h"

namespace {
// Definition order is construction order: the application outlives the database.
rtApp app;
luDatabase database;
FILE* logFile = nullptr;
}  // namespace

rtApp& theApp() { return app; }
luDatabase& theDatabase() { return database; }
FILE*& theLog() { return logFile; }

std::string logPath() { return std::string(getViewerHome()) + "/sim-out.txt"; }

bool openLog()
{
    // Mode "w" empties the log of an earlier run. On failure the pointer stays null, which
    // exitViewer tests before writing.
    logFile = fopen(logPath().c_str(), "w");
    return logFile != nullptr;
}

void reportNoWindow()
{
    const char* display = getenv("DISPLAY");
    if (display && *display)
        printf("Cannot open the image generator's window on display %s: stopping.\n", display);
    else
        printf("Cannot open the image generator's window: no display is named (DISPLAY is not set): stopping.\n");
}

bool loadChosenDatabase(int argc, char** argv)
{
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        if (strEqual(argv[i], "-f")) {
            named = true;
            database.setPath(i + 1 < argc ? argv[i + 1] : nullptr);
            // Skips the name, so it is not read as an option. With "-f a -f b" the last name, b,
            // wins; a final -f without a name passes null.
            ++i;
        }
    }
    // A -f without a name still counts as named, so the default is not read in its place.
    if (!named)
        database.readDefault();
    // The load says nothing without a path: the user is told where the name was looked for.
    if (!database.path) {
        const char* home = getenv("LUMBRA_DIR");
        if (named)
            printf("No viewer database after -f: stopping.\n");
        else if (!home)
            printf("No viewer database: no -f <name> and LUMBRA_DIR is not set: stopping.\n");
        else
            printf("No viewer database: no -f <name> and %s/default.db names none: stopping.\n", home);
        return false;
    }
    return database.load() != 0;
}
