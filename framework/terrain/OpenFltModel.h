#pragma once
// One OpenFlight model (".flt"): the subset of the big-endian record stream the terrain
// needs (header values, palettes, vertices, groups, objects, faces, matrices, external
// references and the polygons of vertex lists), and what the terrain does with it:
// units and geographic placement, bounds, projection, picking, altitudes, and its
// section of the model list file. Readers take the whole file as bytes, so a file and
// a buffer go through the same code.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "foundation/Array.h"
#include "foundation/WCoord.h"

class OpenFltLayer;
class TerrainRep;
class ElevStream;

inline constexpr int kFltFormatInfoSize = 160;
inline constexpr int kFltPaletteSize = 4096;
inline constexpr int kFltOpcodes = 134;        // opcode numbers 0..133
inline constexpr int kFltStoredOpcodes = 133;  // kept in the list file
inline constexpr int kFltNewestRevision = 1610;

// A matrix as stored: the file's 16 floats transposed, translation at 3, 7 and 11.
struct FltMatrix {
    float m[16] = {};
    int hasTranslation() const { return m[3] != 0 || m[7] != 0; }
};

struct FltMaterial {
    std::int32_t index = 0;
    std::uint8_t flags = 0;
    float values[14] = {};  // ambient, diffuse, specular, emissive rgb; shininess; alpha
};

struct FltGroup {
    char id[8] = {};
    std::int16_t priority = 0;
    std::uint8_t flags = 0;
    std::uint8_t layerCode = 0;
    char parentId[8] = {};
};

struct FltObject {
    char id[8] = {};
    std::int32_t flags = 0;
    std::int16_t priority = 0;
    std::uint16_t transparency = 0;
    char parentId[8] = {};
};

struct FltFace {
    char id[8] = {};
    std::uint8_t drawType = 0;
    std::int16_t material = 0;
    std::uint8_t lodGeneration = 0;
    std::uint8_t flags = 0;
    std::uint8_t lightMode = 0;
    std::uint8_t primary[4] = {};    // r, g, b, a
    std::uint8_t alternate[4] = {};  // r, g, b, a
    std::int32_t primaryIndex = 0;
    std::int32_t alternateIndex = 0;
    char parentId[8] = {};
};

struct FltExtRef {
    std::int16_t nameLength = 0;
    char name[200] = {};
    FltMatrix matrix;
    FltMatrix generalMatrix;
};

struct FltTranslate {
    double from[3] = {};
    double delta[3] = {};
};

struct FltVertex {
    std::uint8_t flags = 0;
    double x = 0, y = 0, z = 0;
    std::int32_t sx = 0, sy = 0, sz = 0;  // screen point
    std::uint8_t color[4] = {};           // packed, in file order a, b, g, r
    std::int32_t colorIndex = 0;
};

struct FltPolygon {
    std::unique_ptr<FltVertex[]> vertices;
    std::int32_t count = 0;
    std::int16_t picked = 0;
    std::int16_t spare = 0;
    float minX = 999999999.0f, maxX = -999999999.0f, minY = 999999999.0f, maxY = -999999999.0f;

    std::span<FltVertex> points() const { return {vertices.get(), static_cast<std::size_t>(count)}; }
};

// The nesting while the second pass runs: kind 2 group or 10 push.
struct FltContext {
    std::int32_t kind = 0;
    std::int16_t matrix = -1;
    std::int16_t generalMatrix = -1;
};

// Byte layout of the header values kept in formatInfo.
namespace fltinfo {
inline constexpr int kRevision = 0;
inline constexpr int kUnits = 4;
inline constexpr int kProjection = 6;
inline constexpr int kSwDbX = 8;  // then y, delta x, delta y
inline constexpr int kDeltaZ = 40;
inline constexpr int kSwLat = 48;
inline constexpr int kSwLon = 56;
inline constexpr int kNeLat = 64;
inline constexpr int kNeLon = 72;
inline constexpr int kOriginLat = 80;
inline constexpr int kOriginLon = 88;
inline constexpr int kLambertUpper = 96;
inline constexpr int kLambertLower = 104;
inline constexpr int kRadius = 112;
inline constexpr int kNextLod = 120;
inline constexpr int kNextFace = 122;
inline constexpr int kEllipsoid = 128;
inline constexpr int kUtmZone = 136;
inline constexpr int kMajorAxis = 144;
inline constexpr int kMinorAxis = 152;
static_assert(kMinorAxis + 8 == kFltFormatInfoSize);
}  // namespace fltinfo

class OpenFltModel {
public:
    OpenFltModel(OpenFltLayer* layer, int index);
    OpenFltModel(const OpenFltModel&) = delete;
    OpenFltModel& operator=(const OpenFltModel&) = delete;
    ~OpenFltModel();

    // Reading. Each pass opens the path, else <data folder>/Openflt/<path>; 1 or 0.
    int countRecords(const char* path);
    int readRecords(const char* path);
    int readNames(const char* path);
    // The same passes over the bytes of a file; source names it in messages.
    int countRecords(std::span<const unsigned char> bytes, const char* source);
    int readRecords(std::span<const unsigned char> bytes, const char* source);
    int readNames(std::span<const unsigned char> bytes);
    // Both passes over the file, read once; 1 or 0.
    int readPasses(const char* path);
    // Both passes over one buffer, then placement and bounds.
    int loadBytes(std::span<const unsigned char> bytes, const char* source);
    // Fails unless the path holds ".flt"; the two passes, place, computeBounds.
    int loadFile(const char* path);

    // The vertex record whose x lies at offset in the store, or the one starting there.
    FltVertex fetchVertex(std::size_t offset, int opcode) const;
    FltVertex fetchVertexAt(std::size_t offset) const;

    // Geometry
    void freeData();
    void place();
    void placeExternal(const FltExtRef& ref, const OpenFltModel& parent);
    int alignOrigin(const unsigned char* parentInfo);
    void offsetOrigin(const unsigned char* otherInfo);
    // The bounds of the model's own polygons and of its children's bounds.
    void computeBounds();
    // The bounds of the model's own polygons: what a model list holds, since the models of
    // a list read without their children.
    void geometryBounds(WCoord& lo, WCoord& hi) const;
    void vertexStoreBounds();
    void project();
    void projectPolygon(FltPolygon& polygon);
    static void polygonBounds(FltPolygon& polygon);
    int pick(int sx, int sy);
    void clearPick();
    // 1 when the ground point lies in the polygon: a triangle strictly, others strictly
    // inside their bounds and by the crossings of a ray toward +x. A point strictly
    // inside a triangle is strictly inside its bounds too, so the bounds reject first.
    static int contains(const FltPolygon& polygon, double x, double y)
    {
        if (!(x > polygon.minX && x < polygon.maxX && y > polygon.minY && y < polygon.maxY))
            return 0;
        return containsWithinBounds(polygon, x, y);
    }
    static int containsWithinBounds(const FltPolygon& polygon, double x, double y);
    // The z of a vertex under the point, else the vertices' heights weighed by 1/d².
    static float polygonAltitude(const FltPolygon& polygon, double x, double y);
    float getAltitude(const WCoord& point) const;
    float nearestVertexHeight(double x, double y) const;
    void setScale(float s);
    void setColor(std::int32_t c);
    void applyColor();
    void moveBy(double dx, double dy);

    // The model section of the list file.
    void writeSection(std::FILE* file) const;
    int readSection(ElevStream& in, int version);

    // Header values
    double infoDouble(int at) const;
    std::int16_t infoShort(int at) const;

    std::array<unsigned char, kFltFormatInfoSize> formatInfo{};
    std::array<unsigned char, kFltPaletteSize> colorPalette{};
    std::array<std::int32_t, kFltOpcodes> opcodeCounts{};
    std::vector<unsigned char> vertexStore;
    std::vector<std::uint32_t> vertexStarts;  // record starts in the store, ascending
    std::vector<FltMaterial> materials;
    std::vector<FltGroup> groups;
    std::vector<FltObject> objects;
    std::vector<FltFace> faces;
    std::vector<FltExtRef> extRefs;
    std::vector<FltTranslate> translations;
    std::vector<FltMatrix> matrices;
    std::vector<FltMatrix> generalMatrices;
    std::vector<FltPolygon> polygons;
    std::vector<FltContext> contextStack;
    int currentExtRef = -1;  // the entry that matrices go to, -1 for none
    int namesResolved = 0;

    std::int32_t marked = 1;
    std::int32_t hidden = 0;
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 1;
    std::int32_t reserved3 = 0;
    std::int32_t reserved4 = 1;
    WCoord minCorner;
    WCoord maxCorner;
    std::int32_t index = 0;
    std::int32_t color = 0x0080FF;
    float colorRgb[3] = {};
    float scale = 1.0f;
    char name[80] = "???";
    char folder[80] = {};
    OpenFltModel* parent = nullptr;  // not owned
    KArray<OpenFltModel> children;
    std::int32_t picked = 0;
    std::int16_t unitsConverted = 0;
    std::int16_t geoPlaced = 0;
    TerrainRep* terrain = nullptr;  // not owned
    OpenFltLayer* layer = nullptr;  // not owned

private:
    void resetBounds();
    int buildPolygon(const unsigned char* record, std::size_t length);
    void addMatrix(int general, const unsigned char* record, std::size_t length);
    int refuse(const char* source, const char* why);
};
