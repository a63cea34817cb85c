/*
 * Judges whether a text scene file is complete by balancing braces outside quoted strings, without
 * parsing it. The file goes block by block through one SceneTextScan, whose quote, escape and
 * depth state carries across block borders.
 */
#include "core/SceneTextCheck.h"

#include <cstdio>

#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>

void SceneTextScan::feed(std::span<const char> bytes)
{
    for (const char c : bytes) {
        if (inQuote_) {
            if (escaped_)
                escaped_ = false;
            else if (c == '\\')
                escaped_ = true;
            else if (c == '"')
                inQuote_ = false;
        } else if (c == '"') {
            inQuote_ = true;
        } else if (c == '{') {
            ++depth_;
        } else if (c == '}') {
            // Remembered because depth alone would miss it: "}{}" ends at depth 0 but is still
            // unbalanced.
            if (depth_ == 0)
                closedTooSoon_ = true;
            else
                --depth_;
        }
    }
}

int sceneTextIsWhole(const std::string& name)
{
    const std::string extension = osgDB::getLowerCaseFileExtension(name);
    if (extension != "osgt" && extension != "osg")
        return 1;
    // The reader looks in the data folders for a name it cannot open as given: the file
    // checked is the one it would read.
    const std::string path = osgDB::findDataFile(name);
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    // A file that is not found or does not open passes, as there is no text to judge.
    if (!f)
        return 1;
    SceneTextScan scan;
    char buffer[16384];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        scan.feed({buffer, n});
    // Read before fclose ends the stream's life; a read error counts as cut short.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (!failed && scan.whole())
        return 1;
    std::printf("Cannot read model file %s: it is cut short\n", path.c_str());
    return 0;
}
