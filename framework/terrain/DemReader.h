#pragma once
// USGS DEM files (native ASCII format: record A with the header, then one record B per
// profile). The reader parses a file into a list of points (x, y, height), writing a
// diagnostic log "./<base name>.log" in the working folder as it goes; the elevation
// layer's DEM import places the points into a grid, and the DEM point set shows them.
//
// Ground coordinates are arc seconds (planimetric system 0) or metres of a UTM zone
// (system 1, a negative zone in the south); points of the first kind come out in
// degrees. Heights are metres, feet (elevation unit 1) converted.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "foundation/Array.h"
#include "terrain/ElevSampleSource.h"

class DemPointSet;

class DemReader : public ElevSampleSource {
public:
    // Result codes of read.
    static constexpr int kNotOpened = -1;
    static constexpr int kBadHeader = -2;
    static constexpr int kNoRoom = -10;
    static constexpr int kBadProfile = -99;

    explicit DemReader(DemPointSet* owner);
    ~DemReader() override;

    // 0 when every profile was read, else one of the codes above (with a message).
    int read(const char* path);
    // The same over a file's bytes; `path` names the log ("./<base name>.log"), and with
    // a null path no log is written.
    int readBytes(const unsigned char* data, std::size_t size, const char* path);
    // Stores the posts of the current profile window, x and y at its first post. 1, or
    // 0 when a point cannot be stored; with a trace file each point is printed too.
    int addProfilePoints(std::FILE* trace, double x, double y);
    void release() override;

    // 1 when the ground coordinates are arc seconds and the points degrees.
    int geographic() const { return planimetricSystem == 0; }

    std::unique_ptr<std::int32_t[]> profileBuffer;  // the posts of the current profile
    char label[145] = {};
    std::int32_t demLevel = 0;
    std::int32_t elevationPattern = 0;
    std::int32_t planimetricSystem = 0;
    std::int32_t zone = 0;
    double projection[15] = {};
    std::int32_t planeUnit = 0;
    std::int32_t elevationUnit = 0;
    std::int32_t polygonSides = 0;
    double groundCorners[8] = {};  // SW x, y; NW x, y; NE x, y; SE x, y
    double minElevation = 0;
    double maxElevation = 0;
    double angle = 0;
    std::int32_t accuracy = 0;
    double resolution[3] = {};  // x, y, z
    std::int32_t mapRows = 0;
    std::int32_t mapColumns = 0;
    // Window of the current profile: buffer index 0 is grid row firstIndex.
    std::int32_t firstIndex = 0;
    std::int32_t lastIndex = 0;
    double unitFactor = 1;
    double elevationScale = 1.0;
    double yStep = 0;
    char field[25] = {};
    double east = 0, west = 0, south = 0, north = 0;
    std::int32_t eastSample = 0, westSample = 0, southSample = 0, northSample = 0;
    std::int32_t rowCount = 0;     // posts per profile
    std::int32_t columnCount = 0;  // profiles
    std::int32_t pointTotal = 0;
    std::int32_t firstRow = 1, lastRow = 0;
    std::int32_t firstColumn = 1;
    std::int32_t columnSkip = 1;
    std::int32_t postStep = 1;
    std::int32_t windowMode = 0;
    // Room for a million points at a time, as whole DEM cells need.
    DArray<ElevSample> points{nullptr, 1000000, 1000000};
    std::FILE* log = nullptr;

protected:
    void forEachSample(const std::function<void(ElevSample&)>& visit) override;

private:
    class Text;
    int readHeader(Text& in);
    int readProfiles(Text& in, std::FILE* trace);
    // Counts and edges from the corners and the resolution; 0 for a grid that its file
    // cannot hold.
    int layOut(std::size_t fileSize);
    void logLine(const char* format, ...);

    std::int32_t profileStart = 0;  // grid row of buffer index 0
    std::int32_t profileLength = 0;
};
