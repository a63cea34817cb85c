#pragma once
// The frame of the terrain list: so far only its name; its controls come later.

#include "forms/PropFrame.h"

class TTerrainListFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TTerrainListFrm(QWidget* owner);
    void load() override {}
    void Save() override {}
};
