#pragma once
// The frame of the current model: so far only its name; its controls come later.

#include "forms/PropFrame.h"

class luArticulatedPart;

class TModelFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TModelFrm(QWidget* owner);
    void load() override {}
    void Save() override {}

    // No articulated part is being edited (Load and New of the main window).
    void resetCurrentPart() { currentPart = nullptr; }
    luArticulatedPart* currentPart = nullptr;
};
