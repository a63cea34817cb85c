/*
 * Turns the engine settings into a program below the viewer home and the text of a shell script
 * that runs it. igChoice picks folder and name, or gives an error; that error has to be looked at
 * before igProgramPath or startScriptText, which join the choice to the home as it is.
 */
#include "editor/StartScript.h"

#include "shared/ViewerDatabase.h"

namespace {

bool validName(const char* name)
{
    if (!name || !*name)
        return false;
    for (const char* c = name; *c; ++c) {
        // Unsigned, so bytes from 0x80 up do not turn negative and fail the control-character
        // test.
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u == '/' || u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

IgChoice refused(std::string error)
{
    IgChoice c;
    c.error = std::move(error);
    return c;
}

}  // namespace

IgChoice igChoice(const luDatabase& db)
{
    const char* name = nullptr;
    IgChoice c;
    switch (db.core) {
    case 0:
    case 1:
        name = db.osg.executable;
        c.folder = "Runtime/OSG";
        break;
    case 2:
        name = db.earth.executable;
        c.folder = "Runtime/OsgEarth";
        break;
    case 3: c.folder = "Runtime/Unreal"; return c;
    default: return refused("Invalid image generator core: " + std::to_string(db.core));
    }
    if (!validName(name))
        return refused(std::string("Invalid executable name: ") + (name ? name : ""));
    c.exe = name;
    // An executable "view" becomes "view_diguy" or "view_freeglut"; cores 0 and 2 keep the plain
    // name.
    if (db.core == 1)
        c.exe += db.useDiGuy ? "_diguy" : "_freeglut";
    return c;
}

std::string igProgramPath(const std::string& home, const IgChoice& choice)
{
    return home + "/" + choice.folder + "/" + choice.exe;
}

std::string shellQuoted(const std::string& text)
{
    std::string q = "'";
    for (char c : text) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

std::string startScriptText(const std::string& home, const IgChoice& choice)
{
    return "#!/bin/sh\n#remove current\n#set new\n#launch it\nexec " + shellQuoted(igProgramPath(home, choice));
}
