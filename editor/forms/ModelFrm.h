/*
 * Keeps what the editing of one model needs between calls: a pointer to the model, a pointer to
 * the part in hand, the child processes started so far, and the controls of both pages. Both
 * record pointers start null, and the part pointer can be cleared from outside while the frame
 * lives on. The main window drives the frame through the inherited load() and Save(); the other
 * public methods without parameters are handlers for its controls.
 */
#pragma once
// The frame of one model definition: its general settings on the first page, its
// articulated parts on the second; it also opens the model file in the outside inspector.

#include <vector>

#include "forms/PropFrame.h"
#include "os/ChildProcess.h"

// Forward declarations are enough here because the header only holds pointers to these types. Code
// that reaches into a control or a record needs the full header of its type.
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class luArticulatedPart;
class luModel;

class TModelFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TModelFrm(QWidget* owner);

    void load() override;
    void Save() override;

    // No articulated part is being edited (Load and New of the main window, a model deleted).
    void resetCurrentPart() { currentPart_ = nullptr; }
    // Null while no part is being edited, so a caller must test it. The pointer does not follow
    // the life of the part: resetCurrentPart() has to run before the part is destroyed, or this
    // returns a dangling address.
    luArticulatedPart* currentPart() const { return currentPart_; }
    // Inspectors started and not yet collected.
    int inspectorChildren() const { return static_cast<int>(inspectors_.size()); }

    void PageControl1Change();
    void bt_file_terrainClick();
    void bt_3d_inspectorClick();
    void lb_artpartsClick();
    void bt_new_apClick();
    void bt_del_apClick();
    void cb_nodeTypeChange();
    void cb_ap_yawClick();
    void cb_ap_pitchClick();
    void cb_ap_rollClick();
    void cb_show_clueClick();
    void cb_smoothClick();
    void cb_preloadClick();

private:
    void fillPartList();
    void showPart();
    void storePart();
    void reapInspectors();

    // The class declares no destructor, so neither this record nor the current part is freed with
    // the frame.
    luModel* model_ = nullptr;
    luArticulatedPart* currentPart_ = nullptr;
    // Held by value, which is why the header of OsChild is included and not just its name
    // declared. An entry counts in inspectorChildren() until it is taken out of the vector,
    // whether or not its program still runs.
    std::vector<OsChild> inspectors_;
    QTimer* reaper_ = nullptr;

    // The control pointers from here on are null until assigned, so no handler may run before the
    // controls it uses exist.
    QTabWidget* PageControl1 = nullptr;
    // "General"
    QLineEdit *tf_model_name = nullptr, *tf_model_file = nullptr;
    QToolButton* bt_file_terrain = nullptr;
    QFileDialog* fileDialog_ = nullptr;
    QCheckBox* cb_disabled = nullptr;
    QLineEdit* tf_scale = nullptr;
    QPushButton* bt_3d_inspector = nullptr;
    QCheckBox* cb_smooth = nullptr;
    QLabel *lb_factor = nullptr, *lb_repos = nullptr, *ut_repos = nullptr, *lb_cycles = nullptr;
    QLineEdit *tf_factor = nullptr, *tf_repos = nullptr, *tf_cycles = nullptr;
    QCheckBox *cb_light = nullptr, *cb_grounded = nullptr, *cb_clamped = nullptr, *cb_clue_line = nullptr,
              *cb_show_name = nullptr, *cb_preload = nullptr, *cb_trace = nullptr;
    QLabel* lb_clone = nullptr;
    QComboBox* cb_clone = nullptr;
    QLineEdit *tf_yaw = nullptr, *tf_pitch = nullptr, *tf_roll = nullptr;
    QLineEdit *tf_offx = nullptr, *tf_offy = nullptr, *tf_offz = nullptr;
    QCheckBox* cb_show_clue = nullptr;
    QLabel *lb_clue_size = nullptr, *lb_clue_at = nullptr, *ut_clue_at = nullptr;
    QLineEdit *tf_clue_size = nullptr, *tf_clue_at = nullptr;
    QLineEdit *tf_eyeX = nullptr, *tf_eyeY = nullptr, *tf_eyeZ = nullptr;
    // "Articulated Parts"
    QListWidget* lb_artparts = nullptr;
    QToolButton *bt_del_ap = nullptr, *bt_new_ap = nullptr;
    QLineEdit *tf_new_ap = nullptr, *tf_ap_name = nullptr, *tf_ap_node = nullptr;
    QComboBox* cb_nodeType = nullptr;
    QCheckBox *cb_ap_yaw = nullptr, *cb_ap_pitch = nullptr, *cb_ap_roll = nullptr;
    QLabel *lb_yaw_min = nullptr, *lb_yaw_max = nullptr, *ut_yaw_min = nullptr, *ut_yaw_max = nullptr;
    QLabel *lb_pitch_min = nullptr, *lb_pitch_max = nullptr, *ut_pitch_min = nullptr, *ut_pitch_max = nullptr;
    QLabel *lb_roll_min = nullptr, *lb_roll_max = nullptr, *ut_roll_min = nullptr, *ut_roll_max = nullptr;
    QLineEdit *tf_yaw_min = nullptr, *tf_yaw_max = nullptr, *tf_pitch_min = nullptr, *tf_pitch_max = nullptr,
              *tf_roll_min = nullptr, *tf_roll_max = nullptr;
    QGroupBox* gb_pivot = nullptr;
    QLineEdit *tf_ap_offx = nullptr, *tf_ap_offy = nullptr, *tf_ap_offz = nullptr;
};
