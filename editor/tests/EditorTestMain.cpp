// The editor's test program. Run with EDITOR_SAVE_CHILD set, it is instead the child of a
// test: it starts the editor as the program does, in the locale of its environment,
// saves the database that default.db names, and ends.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "GuiSupport.h"
#include "forms/MainApp.h"

namespace {

int saveAsChild()
{
    edtest::app();
    // The locale that the application object took for the other categories.
    printf("locale: %s\n", setlocale(LC_MONETARY, nullptr));
    TMainApp window;
    window.TB_SaveClick();
    printf("%s\n", edtest::lastMessage(window).c_str());
    return edtest::lastMessage(window) == "Database Saved" ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (getenv("EDITOR_SAVE_CHILD"))
        return saveAsChild();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
