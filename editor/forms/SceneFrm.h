#pragma once
// The frame of the scene: so far only its name; its controls come later.

#include "forms/PropFrame.h"

class TSceneFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TSceneFrm(QWidget* owner);
    void load() override {}
    void Save() override {}
};
