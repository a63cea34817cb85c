#pragma once
// The frame of the terrain list: add, delete, reorder and open the terrain layers, and
// the coordinates into which entity positions are converted.

#include "forms/PropFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class luTerrain;

class TTerrainListFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TTerrainListFrm(QWidget* owner);

    void load() override;
    void Save() override;

    void lb_terrainClick();
    void lb_terrainDblClick();
    void bt_upClick();
    void bt_downClick();
    void bt_delClick();
    void bt_new_terrainClick();
    void cb_refTypeChange();

signals:
    // A double click opens the terrain in its own frame.
    void terrainOpened(luTerrain* terrain);
    // The list's order or members changed: the category tree follows.
    void terrainsChanged();

private:
    // After a change of the list: the conversion fields typed so far are kept, then the
    // frame shows the list again.
    void reload();

    QListWidget* lb_terrain = nullptr;
    QToolButton *bt_up = nullptr, *bt_down = nullptr, *bt_del = nullptr, *bt_new_terrain = nullptr;
    QLineEdit* tf_terrain_name = nullptr;
    QComboBox* cb_refType = nullptr;
    QLabel *lb_refX = nullptr, *lb_refY = nullptr, *lb_refZ = nullptr;
    QLineEdit *tf_refX = nullptr, *tf_refY = nullptr, *tf_refZ = nullptr;
    QLabel *ut_refX = nullptr, *ut_refY = nullptr, *ut_refZ = nullptr;
    QLabel* lb_psio = nullptr;
    QLineEdit* tf_psio = nullptr;
};
