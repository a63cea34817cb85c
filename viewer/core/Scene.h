#pragma once
// Scene-graph helpers of the image generator's scene.

#include <osg/Node>

// The first node of the subtree (the node itself, then its children in order, depth
// first) whose name equals the text exactly; null when none or for a null node.
osg::Node* findNodeByName(const char* name, osg::Node* node);

// The same search, also giving the path from the subtree's top to the node found
// (both ends included; empty when nothing was found).
osg::Node* findNodeByName(const char* name, osg::Node* node, osg::NodePath& path);
