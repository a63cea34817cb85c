#pragma once
// The frame of the scene: one page, with nothing to edit yet.

#include "forms/PropFrame.h"

class TSceneFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TSceneFrm(QWidget* owner);
    void load() override {}
    void Save() override {}
};
