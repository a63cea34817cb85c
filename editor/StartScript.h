#pragma once
// What Run IG starts: the image generator that the engine section chooses, and the
// shell script "start.sh" in the viewer home that runs it.

#include <string>

class luDatabase;

struct IgChoice {
    std::string exe;     // program file name; empty for core 3, which has none here
    std::string folder;  // its folder below the home: "Runtime/OSG", "Runtime/OsgEarth", "Runtime/Unreal"
    std::string error;   // why nothing can start; the other fields are then empty
};

// Core 0 the window program, 1 the freeglut one ("_freeglut", or "_diguy" with the
// character flag), 2 the globe, 3 none. An executable name that is empty or holds a '/'
// or a control character, and any other core, give an error.
IgChoice igChoice(const luDatabase& db);

// The program file the choice starts: its folder below the home, then its name.
std::string igProgramPath(const std::string& home, const IgChoice& choice);

// The text as the shell reads it: `text` in single quotes, a quote written '\''.
std::string shellQuoted(const std::string& text);

// "start.sh": the comment lines and the exec of the program in its folder below the
// home, with no line feed after it.
std::string startScriptText(const std::string& home, const IgChoice& choice);
