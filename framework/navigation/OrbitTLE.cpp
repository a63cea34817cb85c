/*
 * Adds the text of a two-line element set to an orbit record and carries it through copying,
 * writing and reading. Text read from a file passes through setTle, which trims it and supplies a
 * missing name line, so the name must be read before it. The track comes from the attached
 * satellite rather than from the elements, and updateTrack answers 0 while there is none.
 */
#include "navigation/OrbitTLE.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/SimOutLog.h"
#include "foundation/DbTextCodec.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringCopy.h"
#include "foundation/StringExtract.h"
#include "foundation/WCoord.h"
#include "navigation/OrbitList.h"
#include "orbit/Satellite.h"

OrbitTLE::OrbitTLE(OrbitList* list, int px, int py, const char* text) : OrbitRep(list, px, py, text) { isTle = 1; }

OrbitTLE::OrbitTLE(const OrbitTLE* source) : OrbitRep(nullptr)
{
    if (source)
        source->copyTleInto(this);
}

OrbitTLE::~OrbitTLE() { std::free(tleText); }

// The self test protects the text, which is freed in the target before the source's is duplicated.
// The satellite is not handed on, so the copy shows the copied track but cannot recompute it until
// it gets a satellite of its own.
void OrbitTLE::copyTleInto(OrbitTLE* other) const
{
    if (!other || other == this)
        return;
    copyInto(other);
    std::free(other->tleText);
    other->tleText = strDup(tleText);
    other->setupModel();
}

Base* OrbitTLE::clone() { return new OrbitTLE(this); }

void OrbitTLE::write(FILE* file)
{
    OrbitRep::write(file);
    dbWriteToken(file, tleText);
}

// From 420 the text follows the complete base record. Before that it stands between the screen
// fields and the elements, and fields a version lacks keep their values: the span fields before
// 405, and the flags with the last four elements before 418.
int OrbitTLE::readRecord(FILE* file, int version)
{
    if (version >= 420) {
        if (!OrbitRep::readRecord(file, version) || std::feof(file))
            return 0;
        setTle(dbReadToken(file));
        return std::ferror(file) ? 0 : 1;
    }
    // The older layout: the element set came before the elements.
    clear();
    BaseObj::read(file, version);
    if (std::ferror(file))
        return 0;
    if (version < 400) {
        // Three lists of an older track form, read and dropped.
        for (int list = 0; list < 3; ++list) {
            int n = 0;
            if (std::fscanf(file, "%d\n", &n) != 1)
                return 0;
            for (int i = 0; i < n; ++i) {
                if (list == 0) {
                    WCoord dropped;
                    if (!dropped.read(file))
                        return 0;
                } else {
                    float a = 0, b = 0, c = 0;
                    if (std::fscanf(file, "%f\t%f\t%f\n", &a, &b, &c) != 3)
                        return 0;
                }
            }
        }
    }
    if (version < 405) {
        if (std::fscanf(file, "%hd\t%d\t%d\n", &visible, &x, &y) != 3)
            return 0;
    } else if (std::fscanf(file, "%hd\t%hd\t%hd\t%d\t%d\n", &visible, &spanFactor, &spanMode, &x, &y) != 5) {
        return 0;
    }
    if (std::feof(file))
        return 0;
    setTle(dbReadToken(file));
    if (std::fscanf(file, "%lf\t%lf\t%lf\t%lf\t%lf\t%lf\n", &raan, &perigeeAlt, &apogeeAlt, &eccentricity, &inclination,
                    &period) != 6)
        return 0;
    if (version >= 418 && std::fscanf(file, "%hd\t%hd\t%lf\t%lf\t%lf\t%lf\n", &option1, &isTle, &meanAnomaly,
                                      &semiMajor, &semiMinor, &argPerigee) != 6)
        return 0;
    return 1;
}

// The text passed in must not point into tleText, which is freed before it is read. Null is
// treated as an empty text, which gets no name line.
void OrbitTLE::setTle(const char* text)
{
    std::free(tleText);
    tleText = nullptr;
    auto trim = [](std::string t) {
        const std::size_t first = t.find_first_not_of(" \t");
        t = first == std::string::npos ? std::string() : t.substr(first);
        const std::size_t last = t.find_last_not_of(" \t");
        t.resize(last == std::string::npos ? 0 : last + 1);
        return t;
    };
    std::string trimmed = trim(text ? text : "");
    // An element set without its name line is given the record's name; a text that
    // begins with the name's line has one already (a name may begin with '1' too). The
    // name line is the name without its blanks at either end, as the text is read back:
    // a name that began with one would be given again at every read.
    const std::string own = trim(name ? name : "");
    // The name counts as present only when it fills the whole first line. For a record named "1",
    // a text starting "1 " has a blank after the name, so it is an element line and becomes "1", a
    // line break and then the text.
    const bool named = !own.empty() && trimmed.compare(0, own.size(), own) == 0 &&
                       (trimmed.size() == own.size() || trimmed[own.size()] == '\r' || trimmed[own.size()] == '\n');
    if (!trimmed.empty() && trimmed[0] == '1' && !named)
        trimmed = own + "\r\n" + trimmed;
    tleText = strDup(trimmed.c_str());
}

const char* OrbitTLE::tleLine(int n) const
{
    if (n < 1 || n > 3) {
        char* empty = strGetNew(0);
        empty[0] = '\0';
        return empty;
    }
    return strLine(tleText, n);
}

// Both sampling and the period lookup may throw, and no exception leaves this method: each one
// becomes a 0. Only decay is reported, on stdout and in the log if there is one, and the owner's
// quiet flag silences it; a record without an owner always reports.
int OrbitTLE::updateTrack(double t)
{
    track.clear(1);
    trackDate = t;
    if (!satellite)
        return 0;
    try {
        return sampleTrack(t, satellite->orbit().period(),
                           [this](double date) { return satellite->positionEci(date); });
    } catch (const cDecayException&) {
        if (!owner || !owner->quiet) {
            char text[512];
            std::snprintf(text, sizeof text, "<%s> Satellite has decayed.\nIt is no longer in orbit.\n", name);
            std::fputs(text, stdout);
            if (FILE* log = simOutLog())
                std::fputs(text, log);
        }
        return 0;
    } catch (...) {
        return 0;
    }
}
