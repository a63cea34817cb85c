// The files the editor writes do not follow the user's number format: a German locale
// (built here with localedef) saves the same bytes as the C one.

#include <gtest/gtest.h>

#include <QToolButton>

#include <cstdio>

#include "GuiSupport.h"

using namespace edtest;

namespace {

std::string run(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    return out;
}

TEST(LocaleSave, AGermanLocaleSavesTheBytesOfTheCOne)
{
    resetDatabase();
    TestHome home;
    std::string inC;
    {
        TMainApp w;
        click(w.findChild<QToolButton*>("TB_Save"));
        ASSERT_EQ(lastMessage(w), "Database Saved");
        inC = readFile(home.db("Demo.lmb"));
    }
    ASSERT_NE(inC.find("1.500000"), std::string::npos);

    const std::string locales = home.dir + "/locales";
    osMakeDirs(locales.c_str());
    run("localedef -i de_DE -f UTF-8 " + locales + "/de_DE.UTF-8 2>&1");
    ASSERT_TRUE(exists(locales + "/de_DE.UTF-8/LC_NUMERIC")) << "localedef (package locales) built no locale";

    // The editor started in that locale, saving the same database file again.
    writeFile(home.db("Demo.lmb"), readFile(fixture("Demo.lmb")));
    const std::string out =
        run("LC_ALL=de_DE.UTF-8 LOCPATH=" + locales + " EDITOR_SAVE_CHILD=1 " + osExecutablePath() + " 2>&1");
    ASSERT_NE(out.find("locale: de_DE.UTF-8\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Database Saved"), std::string::npos) << out;
    EXPECT_EQ(readFile(home.db("Demo.lmb")), inC);
}

}  // namespace
