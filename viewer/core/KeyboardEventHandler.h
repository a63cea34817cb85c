#pragma once
// The image generator's own key handler in the scene library's event chain.
//
// Until the camera keys are built it takes no key.

#include <osgGA/GUIEventHandler>

class KeyboardEventHandler : public osgGA::GUIEventHandler {
 public:
  bool handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter& adapter) override {
    (void)event;
    (void)adapter;
    return false;
  }
};
