#pragma once
// The frame of the current terrain: so far only its name; its controls come later.

#include "forms/PropFrame.h"

class TTerrainFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TTerrainFrm(QWidget* owner);
    void load() override {}
    void Save() override {}
};
