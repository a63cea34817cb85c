#pragma once
// The frame of the globe section: so far only its name; its controls come later.

#include "forms/PropFrame.h"

class TEarthPropFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TEarthPropFrm(QWidget* owner);
    void load() override {}
    void Save() override {}
};
