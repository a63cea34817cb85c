#pragma once
// A rectangular piece of ground drawn as a wire frame and used as an altitude source:
// a regular grid of height samples (type 1), or a quadtree of nodes down to a minimum
// size whose nodes may carry their own texture (type 2).
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "foundation/Grid2D.h"
#include "foundation/TextureRef.h"
#include "foundation/WCoord.h"

class ElevLayer;
class GlView;
class RecordReader;
class TerrainRep;
class WFrameLayer;

struct WFrameCell {
    double x, y, z;
    float sx, sy, sz;
    float u, v;
    std::uint8_t outside;
};

struct WFrameNode {
    WCoord corners[4];  // south-west, north-west, north-east, south-east
    float screen[4][3] = {};
    float tex[4][2] = {};
    std::int32_t screenSize = 0;
    std::int16_t culled = 0;
    std::int16_t drawChildren = 0;
    TextureRef texture;
    std::unique_ptr<WFrameNode> children[4];  // all four or none

    int hasTexture() const { return texture.path && *texture.path; }
    int isLeaf() const { return !children[0]; }
    // 1 when the point lies strictly inside the south-west/north-east rectangle.
    int contains(double x, double y) const
    {
        return corners[0].x < x && x < corners[2].x && corners[0].y < y && y < corners[2].y;
    }
    std::unique_ptr<WFrameNode> clone() const;
    void write(std::FILE* file) const;
    // A node record: 0 for an absent node (out null); counts every node read.
    static int read(RecordReader& in, std::unique_ptr<WFrameNode>& out, int& nodes, int depth);
};

inline constexpr int kWFrameGrid = 1;
inline constexpr int kWFrameTree = 2;
// Nodes nest no deeper than this in a file: far beyond any tree a size limit builds.
inline constexpr int kWFrameMaxDepth = 32;

class WFramePatch {
public:
    WFramePatch(const char* name, WFrameLayer* layer);
    WFramePatch(const WFramePatch&) = delete;
    WFramePatch& operator=(const WFramePatch&) = delete;
    ~WFramePatch();

    // A deep copy: its own grid and tree; no texture of the source's.
    void copyFrom(const WFramePatch& other);
    WFramePatch* clone() const;

    int allocGrid(int nRows, int nCols);
    void freeGeometry();
    void freeGrid();
    void setCorners(const WCoord& southWest, const WCoord& northEast);
    WFrameNode* buildTree(const WCoord& a, const WCoord& b, int minSize);
    WFrameNode* buildTree4(const WCoord& southWest, const WCoord& northWest, const WCoord& northEast,
                           const WCoord& southEast, int minSize);
    void refine(float size);
    void sampleElevation(ElevLayer& elevation);
    void deform(float ignored, int height, int radius, const WCoord& centre);
    void updateZRange();
    void updateTexCoords();
    float minCellSize() const;
    float altitudeAt(const WCoord& point) const;
    int randomPoint(WCoord& out) const;
    int markVisible(const WCoord& a, const WCoord& b);
    void clearMarks(GlView* view);
    void project(TerrainRep* terrain, float scale);
    void setTexture(const char* path);
    int loadTexture(GlView* view);
    int hasTexture() const;
    void releaseTexture();

    int hasGeometry() const { return (type == kWFrameGrid && grid.table) || (type == kWFrameTree && root); }
    // Sample (row, column) of the grid, as projected.
    void samplePosition(int row, int column, double& x, double& y) const;

    void write(std::FILE* file) const;
    void writeGrid(std::FILE* file) const;
    void writeTree(std::FILE* file) const;
    int read(RecordReader& in, int version);
    int readGrid(RecordReader& in, int version);
    int readTree(RecordReader& in, int version);

    std::int32_t hidden = 0;
    char name[80] = {};
    char textureFile[256] = {};
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t textureLoaded = 0;
    unsigned textureId = 0;
    std::int32_t type = kWFrameGrid;
    WCoord sw, nw, ne, se;
    WFrameLayer* layer = nullptr;  // not owned
    Grid2D<WFrameCell> grid;
    std::unique_ptr<WFrameNode> root;
    float minZ = 0;
    float maxZ = 0;

private:
    int readBody(RecordReader& in, bool withSize);
};
