#pragma once
// The frame of the model list: add, delete, reorder and open the model definitions.

#include "forms/PropFrame.h"

class QLineEdit;
class luModel;
class QListWidget;
class QToolButton;

class TModelListFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TModelListFrm(QWidget* owner);

    void load() override;
    // The list is edited at once: nothing is left to store.
    void Save() override {}

    void lb_modelClick();
    void lb_modelDblClick();
    void bt_upClick();
    void bt_downClick();
    void bt_delClick();
    void bt_new_modelClick();

signals:
    // A double click opens the model in its own frame.
    void modelOpened(luModel* model);
    // The list's order or members changed: the category tree follows.
    void modelsChanged();
    // Sent before a model goes: the model frame lets go of the part it shows.
    void modelRemoving();

private:
    QListWidget* lb_model = nullptr;
    QToolButton *bt_up = nullptr, *bt_down = nullptr, *bt_del = nullptr, *bt_new_model = nullptr;
    QLineEdit* tf_model_name = nullptr;
};
