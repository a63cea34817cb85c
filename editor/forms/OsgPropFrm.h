#pragma once
// The frame of the scene-graph window section: the window, its shadows and fog, and the
// program that shows it.

#include <memory>

#include "forms/PropFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
struct WindowFields;

class TOsgPropFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TOsgPropFrm(QWidget* owner);
    ~TOsgPropFrm() override;

    void load() override;
    void Save() override;

    void cb_shadowChange();
    void cb_fogChange();

private:
    std::unique_ptr<WindowFields> window_;
    QComboBox* cb_shadow = nullptr;
    QCheckBox *cb_model_casts = nullptr, *cb_terrain_casts = nullptr;
    QLineEdit* tf_exe = nullptr;
    QComboBox* cb_fog = nullptr;
    QLabel *lb_fog_min = nullptr, *lb_fog_max = nullptr;
    QLineEdit *tf_fog_min = nullptr, *tf_fog_max = nullptr;
};
