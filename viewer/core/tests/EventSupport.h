#pragma once
// Synthetic scene-library events for the camera tests: pointer events in normalised
// units (x right, y up, -1 .. 1), keys, and an action adapter that counts requests.

#include <osg/ref_ptr>
#include <osgGA/GUIActionAdapter>
#include <osgGA/GUIEventAdapter>

namespace coretest {

inline osg::ref_ptr<osgGA::GUIEventAdapter> pointerEvent(osgGA::GUIEventAdapter::EventType type, float x, float y,
                                                         unsigned buttons)
{
    osg::ref_ptr<osgGA::GUIEventAdapter> e = new osgGA::GUIEventAdapter;
    e->setEventType(type);
    e->setInputRange(-1, -1, 1, 1);
    e->setMouseYOrientation(osgGA::GUIEventAdapter::Y_INCREASING_UPWARDS);
    e->setX(x);
    e->setY(y);
    e->setButtonMask(buttons);
    return e;
}

inline osg::ref_ptr<osgGA::GUIEventAdapter> keyEvent(osgGA::GUIEventAdapter::EventType type, int key)
{
    osg::ref_ptr<osgGA::GUIEventAdapter> e = new osgGA::GUIEventAdapter;
    e->setEventType(type);
    e->setKey(key);
    return e;
}

class CountingAdapter : public osgGA::GUIActionAdapter {
public:
    void requestRedraw() override { ++redraws; }
    void requestContinuousUpdate(bool needed) override
    {
        ++updateRequests;
        continuous = needed;
    }
    void requestWarpPointer(float, float) override {}

    int redraws = 0;
    int updateRequests = 0;
    bool continuous = true;
};

}  // namespace coretest
