#pragma once
// The image generator's own key handler in the scene library's event chain: space
// follows the next entity, "1" follows the focus entity, "2" looks from its eye, "3"
// frees the camera, "r" recentres the eye camera's look-around. Only space, "r" and
// key releases are consumed: "1", "2" and "3" go on to the standard handlers.

#include <osgGA/GUIEventHandler>

class rtEntity;
class rtOsg;

class KeyboardEventHandler : public osgGA::GUIEventHandler {
public:
    explicit KeyboardEventHandler(rtOsg& scene) : scene_(scene) {}

    bool handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter& adapter) override;

private:
    rtEntity* nextEntity();

    rtOsg& scene_;
};
