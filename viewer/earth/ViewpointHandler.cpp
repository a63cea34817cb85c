/*
 * Turns key presses into viewpoint changes by joining the core's entity list to the globe's
 * locators. Other events return false, while a press returns true even when no manipulator exists.
 * An entity without a locator leaves the view as it was.
 */
#include "ViewpointHandler.h"

#include "core/Entity.h"
#include "core/ImageGenerator.h"
#include "core/rtApp.h"
#include "rtGlobe.h"

bool ViewpointHandler::handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter&)
{
    if (event.getEventType() != osgGA::GUIEventAdapter::KEYDOWN)
        return false;
    rtGlobe& globe = theGlobe();
    globe::EarthManipulator* manipulator = globe.earthManipulator.get();
    switch (event.getKey()) {
    case 'c':
        if (manipulator)
            manipulator->clearViewpoint();
        return true;
    case ' ':
        if (rtEntity* entity = theApp().entities.next()) {
            globe::ObjectLocatorNode* locator = globe.locatorOf(entity);
            if (manipulator && locator) {
                globe::Viewpoint vp;
                vp.node = locator;
                vp.range = kViewDistance;
                manipulator->setDistance(kViewDistance);
                manipulator->setViewpoint(vp, 0);
            }
        }
        return true;
    default: return true;
    }
}
