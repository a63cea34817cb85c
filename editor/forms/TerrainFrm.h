#pragma once
// The frame of one terrain layer: its name and file, whether it is shown, its offset in
// one of three coordinate systems, and its scale.

#include "forms/PropFrame.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QToolButton;
class luTerrain;

class TTerrainFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TTerrainFrm(QWidget* owner);

    void load() override;
    void Save() override;

    void bt_file_terrainClick();
    // A choice of the user: the offset as typed is converted to the chosen system.
    void cb_cTypeChange();

private:
    void showOffset();
    void showOffsetLabels();

    luTerrain* terrain_ = nullptr;
    QLineEdit *tf_name = nullptr, *tf_file = nullptr;
    QToolButton* bt_file_terrain = nullptr;
    QFileDialog* fileDialog_ = nullptr;
    QCheckBox* cb_disabled = nullptr;
    QComboBox* cb_cType = nullptr;
    QLabel *lb_offsetX = nullptr, *lb_offsetY = nullptr, *lb_offsetZ = nullptr;
    QLineEdit *tf_offsetX = nullptr, *tf_offsetY = nullptr, *tf_offsetZ = nullptr;
    QLabel *ut_offsetX = nullptr, *ut_offsetY = nullptr, *ut_offsetZ = nullptr;
    QLineEdit *tf_scaleX = nullptr, *tf_scaleY = nullptr, *tf_scaleZ = nullptr;
};
