/*
 * Gives the radio-navigation tests their fixtures, streams, temporary folders and hand-made
 * records. Text goes in through memoryStream or readBytes and comes back through writeToString or
 * rnavText, so a round trip can be compared as strings. The add helpers for navaids, waypoints,
 * airports, runways and holdings create the section if it is missing, append the record and clear
 * the state of that list, while the leg helpers file through the database's own methods.
 */
#pragma once
// Files, streams and small databases for the radio-navigation tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "navigation/RNavDb.h"

namespace rnavtest {

// ORV_FIXTURES_DIR has to be defined by the build as a string literal.
inline std::string fixturePath(const std::string& name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string, not a failure.
inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces a file that is already there. The folder has to exist.
inline void spit(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Expects bare line feeds: "a\nb" becomes "a\r\nb", while a text that already has carriage returns
// would get a second one per line.
inline std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The bytes as a stream of the kind a fuzzing harness hands over; the caller closes it.
inline FILE* memoryStream(const std::string& bytes)
{
    if (bytes.empty())
        return std::tmpfile();  // fmemopen refuses an empty buffer
    // The stream reads the string's own buffer, so the string must outlive it and must not be a
    // temporary. The const_cast is needed for the signature only, as "rb" never writes.
    return fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
}

template <class Writer>
std::string writeToString(Writer&& writer)
{
    FILE* file = std::tmpfile();
    writer(file);
    // The file is open for both directions, and switching from writing to reading requires a flush
    // or a reposition.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    // c is an int so that a byte of 0xFF is not taken for EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

// A folder of the running test, removed at the end.
class TempDir {
public:
    TempDir()
    {
        // Null when no test is running, so a TempDir may be created only inside a test.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The random number keeps apart several folders of one test and runs that go on at the
        // same time.
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                (std::string("navigation_") + info->name() + "_" + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    // Runs also when an ASSERT leaves the test early.
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The .rnav text the database writes.
inline std::string rnavText(RNavDb& db, int takeOver = 0)
{
    TempDir dir;
    const std::string path = dir.file("out.rnav");
    EXPECT_EQ(db.writeFile(path.c_str(), takeOver), 1);
    // The text is read before dir goes out of scope and takes the file with it.
    return slurp(path);
}

// Reads bytes through the in-memory entry point.
inline int readBytes(RNavDb& db, const std::string& bytes, const char* name = "bytes.rnav")
{
    FILE* in = memoryStream(bytes);
    const int result = db.readStream(in, name);
    std::fclose(in);
    return result;
}

// Standard output of a peer program fed with input; a peer that is not installed fails
// the calling test (the packages list installs it).
inline std::string runPeer(const std::string& command, const std::string& input)
{
    TempDir dir;
    const std::string in = dir.file("peer.in");
    spit(in, input);
    std::string out;
    // popen starts a shell, so it succeeds even if the command does not exist. That case shows
    // only in the exit status that pclose returns.
    FILE* pipe = popen((command + " < " + in).c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0) << command << " failed (is it installed?)";
    return out;
}

// N comes from the array itself, so a plain pointer does not compile. A text that is too long is
// cut to N - 1 characters and still terminated: "LFPG" in a field of 4 becomes "LFP". The text
// must not be null.
template <std::size_t N>
void setText(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text);
}

// Records filed as a reader files them.
inline GeoRefNavaid* addNavaid(RNavDb& db, const char* ident, const char* icao, double lat, double lon)
{
    if (!db.geoRef)
        db.geoRef = std::make_unique<GeoRefSection>();
    auto* n = new GeoRefNavaid;
    setText(n->ident, ident);
    setText(n->icao, icao);
    n->latitude = lat;
    n->longitude = lon;
    db.geoRef->navaids.add(n);
    // Clears the sorted and linked bits, since the record was appended at the end and has no flat
    // position yet.
    db.styles[kStyleNavaid].state = 0;
    return n;
}

inline GeoRefWaypoint* addWaypoint(RNavDb& db, const char* ident, const char* icao, double lat, double lon,
                                   float elevation = 0)
{
    if (!db.geoRef)
        db.geoRef = std::make_unique<GeoRefSection>();
    auto* w = new GeoRefWaypoint;
    setText(w->ident, ident);
    setText(w->icao, icao);
    w->latitude = lat;
    w->longitude = lon;
    w->elevation = elevation;
    db.geoRef->waypoints.add(w);
    db.styles[kStyleWaypoint].state = 0;
    return w;
}

inline GndRefAirport* addAirport(RNavDb& db, const char* ident, const char* icao, double lat, double lon,
                                 float elevation = 0)
{
    if (!db.gndRef)
        db.gndRef = std::make_unique<GndRefSection>();
    auto* a = new GndRefAirport;
    setText(a->ident, ident);
    setText(a->icao, icao);
    a->latitude = lat;
    a->longitude = lon;
    a->elevation = elevation;
    db.gndRef->airports.add(a);
    db.styles[kStyleAirport].state = 0;
    return a;
}

// Tests that care only about ident and airport can leave out the position, which then is 45, 5.
inline GndRefRunway* addRunway(RNavDb& db, const char* ident, const char* airport, const char* icao, float heading,
                               double lat = 45, double lon = 5, float length = 0)
{
    if (!db.gndRef)
        db.gndRef = std::make_unique<GndRefSection>();
    auto* r = new GndRefRunway;
    setText(r->ident, ident);
    setText(r->airport, airport);
    setText(r->icao, icao);
    r->heading = heading;
    r->latitude = lat;
    r->longitude = lon;
    r->length = length;
    db.gndRef->runways.add(r);
    db.styles[kStyleRunway].state = 0;
    return r;
}

// A holding has no ident of its own here and is filed under the fix it belongs to.
inline GeoRefHolding* addHoldingAt(RNavDb& db, const char* fix, const char* icao, char section)
{
    if (!db.geoRef)
        db.geoRef = std::make_unique<GeoRefSection>();
    auto* h = new GeoRefHolding;
    setText(h->fixIdent, fix);
    setText(h->fixIcao, icao);
    h->fixSection = section;
    db.geoRef->holdings.add(h);
    db.styles[kStyleHolding].state = 0;
    return h;
}

inline AirProcLeg* addProcLeg(RNavDb& db, AirRefProcedure* p, const char* fix, char section, char subsection,
                              std::int16_t sequence = 1)
{
    if (!db.airRef)
        db.airRef = std::make_unique<AirRefSection>();
    auto* leg = new AirProcLeg;
    setText(leg->fixIdent, fix);
    setText(leg->fixIcao, "LF");
    // The leg takes airport and icao from the procedure, so these must be set before legs are
    // added.
    setText(leg->airport, p->airport);
    setText(leg->airportIcao, p->icao);
    leg->fixSection = section;
    leg->fixSubsection = subsection;
    leg->sequence = sequence;
    db.addProcedureLeg(p, leg);
    return leg;
}

// Belongs to no database yet: the caller gets a bare new object and has to file or delete it.
inline AirRefProcedure* newProcedure(const char* name, const char* airport, const char* icao, int type)
{
    auto* p = new AirRefProcedure;
    setText(p->name, name);
    setText(p->airport, airport);
    setText(p->icao, icao);
    p->type = static_cast<std::int16_t>(type);
    return p;
}

inline AirRouteLeg* addRouteLeg(RNavDb& db, AirRefEnroute* airway, const char* fix, char section, char subsection,
                                char level)
{
    if (!db.airRef)
        db.airRef = std::make_unique<AirRefSection>();
    auto* leg = new AirRouteLeg;
    setText(leg->fixIdent, fix);
    setText(leg->fixIcao, "LF");
    leg->fixSection = section;
    leg->fixSubsection = subsection;
    leg->levelCode = level;
    // As with procedure legs, the database files the leg, and no state is cleared here.
    db.addAirwayLeg(airway, leg);
    return leg;
}

// The flat metres of a geodetic point.
inline WCoord flatOf(double lat, double lon)
{
    // Type 2 takes latitude first, then longitude, and type 0 is the flat frame in which the tests
    // compare positions.
    WCoord c(lat, lon, 0, 2);
    c.convertTo(0);
    return c;
}

}  // namespace rnavtest
