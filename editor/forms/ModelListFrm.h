#pragma once
// The frame of the model list: so far only its name; its controls come later.

#include "forms/PropFrame.h"

class TModelListFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TModelListFrm(QWidget* owner);
    void load() override {}
    void Save() override {}
};
