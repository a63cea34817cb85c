/*
 * Turns key presses into camera changes on the shared scene, whose focusEntity carries the choice
 * from one key to the next: "1" and "2" reuse what space selected and step the list only while
 * nothing is focused.
 */
#include "core/KeyboardEventHandler.h"

#include "core/rtApp.h"
#include "core/rtOsg.h"

using osgGA::GUIEventAdapter;

rtEntity* KeyboardEventHandler::nextEntity() { return scene_.entityList ? scene_.entityList->next() : nullptr; }

bool KeyboardEventHandler::handle(const GUIEventAdapter& event, osgGA::GUIActionAdapter&)
{
    // Releases are swallowed whatever the key, so later handlers can see the press of "1" but not
    // its release.
    if (event.getEventType() == GUIEventAdapter::KEYUP)
        return true;
    if (event.getEventType() != GUIEventAdapter::KEYDOWN)
        return false;
    switch (event.getKey()) {
    case GUIEventAdapter::KEY_Space:
        scene_.focusEntity = nextEntity();
        scene_.attachCamera(scene_.focusEntity);
        return true;
    case '1':
        if (!scene_.focusEntity)
            scene_.focusEntity = nextEntity();
        scene_.attachCamera(scene_.focusEntity);
        return false;
    case '2':
        if (!scene_.focusEntity)
            scene_.focusEntity = nextEntity();
        scene_.eyeCamera(scene_.focusEntity);  // nothing without an entity
        return false;
    case '3': scene_.freeCamera(); return false;
    case 'r':
        // Without an eye manipulator there is nothing to reset, yet the key is still consumed.
        if (scene_.eyeManipulator) {
            scene_.eyeManipulator->yawOffset = 0;
            scene_.eyeManipulator->pitchOffset = 0;
        }
        return true;
    default: return false;
    }
}
