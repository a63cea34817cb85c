#pragma once
// The frame of the engine section: so far only its name; its controls come later.

#include "forms/PropFrame.h"

class TEngineFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TEngineFrm(QWidget* owner);
    void load() override {}
    void Save() override {}
};
