/*
 * Searches a subtree by name, using the path as its stack: each node is pushed on entry and stays
 * there only if the match lies at or below it.
 */
#include "core/Scene.h"

#include <osg/Group>

osg::Node* findNodeByName(const char* name, osg::Node* node, osg::NodePath& path)
{
    if (!node || !name)
        return nullptr;
    path.push_back(node);
    if (node->getName() == name)
        return node;
    if (osg::Group* group = node->asGroup()) {
        for (unsigned i = 0; i < group->getNumChildren(); ++i)
            if (osg::Node* found = findNodeByName(name, group->getChild(i), path))
                return found;
    }
    // Undoes this node's push before the parent tries its next child.
    path.pop_back();
    return nullptr;
}

osg::Node* findNodeByName(const char* name, osg::Node* node)
{
    osg::NodePath path;
    return findNodeByName(name, node, path);
}
