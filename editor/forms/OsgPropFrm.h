#pragma once
// The frame of the scene-graph window section: so far only its name; its controls come later.

#include "forms/PropFrame.h"

class TOsgPropFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TOsgPropFrm(QWidget* owner);
    void load() override {}
    void Save() override {}
};
