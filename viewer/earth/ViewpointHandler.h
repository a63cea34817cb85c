#pragma once
// The viewpoint keys of the globe: space looks at the next entity from 200 m, "c"
// leaves it. Every key is taken; pointer events go on to the manipulator.

#include <osgGA/GUIEventHandler>

class ViewpointHandler : public osgGA::GUIEventHandler {
public:
    static constexpr double kViewDistance = 200;  // metres

    using osgGA::GUIEventHandler::handle;
    bool handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter& action) override;
};
