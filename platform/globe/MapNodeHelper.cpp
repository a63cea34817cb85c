/*
 * Picks an earth file from the command line, builds its scene, and equips a view with event
 * handlers. load tries the arguments in order and puts the map under a plain group, with a sky
 * node between them when the file has one, so the returned node is not the map itself.
 */
#include "globe/MapNodeHelper.h"

#include <cstdio>
#include <string>

#include <osgGA/StateSetManipulator>
#include <osgViewer/ViewerEventHandlers>

#include "globe/EarthFile.h"
#include "globe/MapNode.h"
#include "globe/SkyNode.h"

namespace globe {

namespace {
bool isEarthPath(const std::string& a)
{
    if (a.size() < 6)
        return false;
    // The last six characters are compared without regard to case, so "Globe.EARTH" counts too.
    std::string tail = a.substr(a.size() - 6);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".earth";
}
}  // namespace

osg::ref_ptr<osg::Node> MapNodeHelper::load(osg::ArgumentParser& args, osgViewer::View*) const
{
    for (int i = 1; i < args.argc(); ++i) {
        const std::string a = args[i];
        if (!isEarthPath(a))
            continue;
        EarthFile file;
        // An unreadable file does not end the search; the next matching argument gets its turn.
        if (!file.read(a))
            continue;
        osg::ref_ptr<MapNode> mapNode = new MapNode(new Map(file));
        osg::ref_ptr<osg::Group> root = new osg::Group;
        if (file.sky.present) {
            osg::ref_ptr<SkyNode> sky = new SkyNode;
            // Just the hour comes from the file; the date stays at DateTime's default, 1 January
            // 2000.
            DateTime when;
            when.hours = file.sky.hours;
            sky->setDateTime(when);
            sky->addChild(mapNode.get());
            root->addChild(sky.get());
        } else {
            root->addChild(mapNode.get());
        }
        return root;
    }
    fprintf(stderr, "No earth file loaded\n");
    return nullptr;
}

void MapNodeHelper::configureView(osgViewer::View* view) const
{
    if (!view)
        return;
    view->addEventHandler(new osgGA::StateSetManipulator(view->getCamera()->getOrCreateStateSet()));
    view->addEventHandler(new osgViewer::StatsHandler);
    view->addEventHandler(new osgViewer::WindowSizeHandler);
    view->addEventHandler(new osgViewer::ThreadingHandler);
    view->addEventHandler(new osgViewer::LODScaleHandler);
    view->addEventHandler(new osgViewer::RecordCameraPathHandler);
}

}  // namespace globe
