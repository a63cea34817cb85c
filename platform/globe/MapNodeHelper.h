#pragma once
// Loading the earth file named on a command line into a view, and the view's
// standard handlers.

#include <osg/ArgumentParser>
#include <osg/Node>
#include <osg/ref_ptr>
#include <osgViewer/View>

namespace globe {

class MapNodeHelper {
public:
    // The scene of the first ".earth" argument: its map node, under a sky node when the
    // file has a sky. Null (with a message) when no earth file loads.
    osg::ref_ptr<osg::Node> load(osg::ArgumentParser& args, osgViewer::View* view) const;
    // The viewer's standard handlers: statistics, window size, threading, state set.
    void configureView(osgViewer::View* view) const;
};

}  // namespace globe
