// Prints the members of the settings instance that was built before main, one
// "name=value" line each, for the settings tests.

#include <cstdio>

#include "dbmodel/FrameworkSettings.h"

// The instance exists before the first statement here runs, so one run shows one state; a test
// that wants other settings has to start a new process.
int main()
{
    const FrameworkSettings& s = frameworkSettings();
    auto text = [](const char* name, const std::string& v) { std::printf("%s=%s\n", name, v.c_str()); };
    auto num = [](const char* name, int v) { std::printf("%s=%d\n", name, v); };
    num("version", s.version);
    num("missing", s.missing);
    text("settingsPath", s.settingsPath);
    text("dbFolder", s.dbFolder);
    text("nameA", s.nameA);
    text("repFolder", s.repFolder);
    text("nameB", s.nameB);
    text("genFolder", s.genFolder);
    text("pluginsFolder", s.pluginsFolder);
    text("modelFolder", s.modelFolder);
    text("toolPath1", s.toolPath1);
    text("toolPath2", s.toolPath2);
    // Gathered in order from 1 to 41, so the position in the printed line tells which option a
    // number belongs to.
    const int options[] = {s.option1,  s.option2,  s.option3,  s.option4,  s.option5,  s.option6,  s.option7,
                           s.option8,  s.option9,  s.option10, s.option11, s.option12, s.option13, s.option14,
                           s.option15, s.option16, s.option17, s.option18, s.option19, s.option20, s.option21,
                           s.option22, s.option23, s.option24, s.option25, s.option26, s.option27, s.option28,
                           s.option29, s.option30, s.option31, s.option32, s.option33, s.option34, s.option35,
                           s.option36, s.option37, s.option38, s.option39, s.option40, s.option41};
    // The numbers share one line under one name, with a space after each, the last included.
    std::printf("options=");
    for (int v : options)
        std::printf("%d ", v);
    std::printf("\n");
    std::printf("flags=%d %d %d\n", s.flagA, s.flagB, s.flagC);
    std::printf("pairs=%d %d %d %d\n", s.pair1a, s.pair1b, s.pair2a, s.pair2b);
    std::printf("shorts=%d %d %d %d\n", s.shorts1, s.shorts2, s.shorts3, s.shorts4);
    // These two are static members, read through the class rather than the instance.
    std::printf("display=%d %d\n", FrameworkSettings::displayValue1, FrameworkSettings::displayValue2);
    text("word", s.word);
    text("snapFolder", s.snapFolder);
    text("validationFolder", s.validationFolder);
    text("language", s.language);
    text("runtimeFolder", s.runtimeFolder);
    text("importFolder", s.importFolder);
    text("spriteFolder", s.spriteFolder);
    text("libFolder", s.libFolder);
    // globeMap may be null, which std::string cannot be built from, so a marker is printed
    // instead.
    text("globeMap", s.globeMap ? s.globeMap : "<null>");
    // The colour prints as six hexadecimal digits, padded with zeros; %X wants an unsigned value,
    // hence the cast.
    std::printf("theme=%d %s %06X %s\n", s.theme.isDark, s.theme.name.c_str(), static_cast<unsigned>(s.theme.colour2),
                s.theme.text2.c_str());
    std::printf("scale=%g recent=%d\n", s.scale, s.recent.count);
    return 0;
}
