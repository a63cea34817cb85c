#pragma once
// The frame of the LAN link section: so far only its name; its controls come later.

#include "forms/PropFrame.h"

class TLanPropFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TLanPropFrm(QWidget* owner);
    void load() override {}
    void Save() override {}
};
