#pragma once
// The ground under the entities: terrain layers read from model files, the default
// checkerboard, and the height of the terrain under a point.

#include <osg/Geode>
#include <osg/Node>
#include <osg/Vec3>
#include <osg/Vec4>
#include <osg/ref_ptr>

struct WCoord;
class luTerrain;

// The layer's node: its file under a transform carrying the layer's offset and scale;
// null when the layer names no file or the file does not read.
osg::ref_ptr<osg::Node> loadTerrain(const luTerrain& layer);

// A 15 by 15 checkerboard of white and grey squares (or the two colours given), width
// by depth, flat at the centre's height.
osg::ref_ptr<osg::Geode> makeGroundGrid(const WCoord& centre, double width, double depth,
                                        const osg::Vec4& light = osg::Vec4(1, 1, 1, 1),
                                        const osg::Vec4& dark = osg::Vec4(0.4f, 0.4f, 0.4f, 1));

// The terrain point under (x, y): the lowest surface of the node's subtree on a
// vertical segment through its bounding sphere; (x, y, 0) when there is none. The
// sphere of the node last asked for is kept.
osg::Vec3 groundPoint(osg::Node* terrain, double x, double y, int selection = 0);

// The lowest hit of the segment (x, y, h - r) to (x, y, h + r) in the node's subtree;
// (x, y, 0) without a hit.
osg::Vec3 terrainHeight(osg::Node* node, double x, double y, double centreHeight, double radius, int selection = 0);
