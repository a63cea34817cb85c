/*
 * Edits one model of the editor's database, with its articulated parts, on a two-page form. load
 * takes the database's current model and copies its values into the controls; Save copies them
 * back into the same record. The parts share one set of fields, bound to currentPart_, so
 * storePart writes these back before another part is chosen or added, on a page change and at the
 * start of Save. The checkbox and node type handlers only enable or disable controls and leave the
 * values alone. Started inspector programs are kept in a list that a timer polls until it is
 * empty.
 */
#include "forms/ModelFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/ModelInspector.h"
#include "forms/EditorDatabase.h"
#include "forms/FrameControls.h"
#include "forms/RecordList.h"
#include "shared/ViewerDatabase.h"

namespace {

// Polling period of the inspector timer: an inspector that has ended is collected at the next
// tick, so about 200 ms later at most while the event loop is running.
constexpr int kReapPeriodMs = 200;

// One line of a grid: its label, its edit and, when it has one, its unit; the label and
// the unit are given back.
struct FieldRow {
    QLabel* label = nullptr;
    // Stays null for a row without a unit, so callers of such rows take only the label.
    QLabel* unit = nullptr;
};

// Fills columns 0, 1 and 2 of the row with label, edit and unit. The edit is made by the caller,
// while the labels are made here and returned, because some callers must later grey them together
// with the edit. The unit text is read only when unitName is given.
FieldRow addField(QGridLayout* grid, int row, QWidget* parent, const char* labelName, const char* caption,
                  QLineEdit* edit, const char* unitName = nullptr, const char* unit = nullptr)
{
    FieldRow out;
    out.label = makeLabel(parent, labelName, caption);
    grid->addWidget(out.label, row, 0);
    grid->addWidget(edit, row, 1);
    if (unitName) {
        out.unit = makeLabel(parent, unitName, unit);
        grid->addWidget(out.unit, row, 2);
    }
    return out;
}

void setReal(QLineEdit* edit, double value) { edit->setText(realText(value)); }
// Narrows to float, so a record value assigned from it has float precision even where the text
// holds more digits.
float realOf(const QLineEdit* edit) { return static_cast<float>(realIn(edit->text())); }
// Stores exactly 1 or 0. The load side treats anything other than 0 as checked, so a stored 2
// shows as checked and becomes 1 at the next Save.
int16_t flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

// Builds the controls once and puts no record values in them; load does that. The widgets and
// layouts belong to the frame through Qt's parent links, so nothing here needs a delete.
TModelFrm::TModelFrm(QWidget* owner) : TPropFrame(owner, "ModelFrm")
{
    auto* frameLayout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    frameLayout->addWidget(PageControl1);

    // "General"
    auto* general = new QWidget(PageControl1);
    general->setObjectName("General");
    PageControl1->addTab(general, "General");
    auto* generalColumns = new QHBoxLayout(general);
    // Made without a parent: the addLayout calls below hand both columns to generalColumns, which
    // then owns them.
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    generalColumns->addLayout(left);
    generalColumns->addLayout(right);
    generalColumns->addStretch(1);

    auto* fields = new QGridLayout;
    left->addLayout(fields);
    tf_model_name = makeEdit(general, "tf_model_name");
    tf_model_file = makeEdit(general, "tf_model_file");
    tf_model_file->setMinimumWidth(300);
    // In spite of its name this button chooses the model's file: its handler writes into
    // tf_model_file.
    bt_file_terrain = new QToolButton(general);
    bt_file_terrain->setObjectName("bt_file_terrain");
    bt_file_terrain->setText("...");
    bt_file_terrain->setFixedSize(kGlyphSize, kGlyphSize);
    fileDialog_ = makeFileDialog(this, "OpenModelDlg");
    cb_disabled = makeCheck(general, "cb_disabled", "Disabled");
    tf_scale = makeEdit(general, "tf_scale");
    bt_3d_inspector = new QPushButton("Model Inspector", general);
    bt_3d_inspector->setObjectName("bt_3d_inspector");
    addField(fields, 0, general, "lb_model_name", "Name", tf_model_name);
    addField(fields, 1, general, "lb_model_file", "File", tf_model_file);
    fields->addWidget(bt_file_terrain, 1, 2);
    fields->addWidget(cb_disabled, 2, 1);
    addField(fields, 3, general, "lb_scale", "Scale", tf_scale);
    fields->addWidget(bt_3d_inspector, 4, 1, Qt::AlignLeft);

    // The smoothing controls sit directly on the General page; this is a second name for the same
    // widget, not a box of its own.
    QWidget* smoothing = general;
    auto* smoothGrid = new QGridLayout;
    cb_smooth = makeCheck(smoothing, "cb_smooth", "Smoothing");
    cb_smooth->setToolTip("Smooth position, orientation, speed between two updates");
    tf_factor = makeEdit(smoothing, "tf_factor");
    tf_factor->setToolTip("[1..10] The higher, the slower adjustements");
    tf_repos = makeEdit(smoothing, "tf_repos");
    tf_repos->setToolTip("Reposition when gap exceed thi value");
    tf_cycles = makeEdit(smoothing, "tf_cycles");
    tf_cycles->setToolTip("Number of cycles for reposition. The lower the faster.");
    smoothGrid->addWidget(cb_smooth, 0, 0, 1, 3);
    lb_factor = addField(smoothGrid, 1, smoothing, "lb_factor", "Factor", tf_factor).label;
    // Both labels of this row are kept, since cb_smoothClick greys the unit along with the field.
    // Factor and Cycles have no unit, so only their labels are kept.
    const FieldRow repos = addField(smoothGrid, 2, smoothing, "lb_repos", "Repos", tf_repos, "ut_repos", "m");
    lb_repos = repos.label;
    ut_repos = repos.unit;
    lb_cycles = addField(smoothGrid, 3, smoothing, "lb_cycles", "Cycles", tf_cycles).label;
    left->addLayout(smoothGrid);

    auto* flags = new QGridLayout;
    left->addLayout(flags);
    cb_light = makeCheck(general, "cb_light", "Lighted");
    cb_light->setToolTip("Illuminate the model directly");
    cb_grounded = makeCheck(general, "cb_grounded", "Grounded");
    cb_clamped = makeCheck(general, "cb_clamped", "Ground Clamped");
    cb_clue_line = makeCheck(general, "cb_clue_line", "Clue Line");
    cb_show_name = makeCheck(general, "cb_show_name", "Show Name");
    cb_preload = makeCheck(general, "cb_preload", "Preload");
    cb_trace = makeCheck(general, "cb_trace", "Trace");
    cb_trace->setToolTip("Output information on console");
    lb_clone = makeLabel(general, "lb_clone", "Clone as");
    // The order of the items is part of the data: Save stores the chosen position as cloneMode, 0
    // for the first and 1 for the second. Inserting an item before these would change what stored
    // models mean.
    cb_clone = makeCombo(general, "cb_clone", false, {"Shallow Copy", "Deep Copy All"});
    flags->addWidget(cb_light, 0, 0);
    flags->addWidget(cb_grounded, 0, 1);
    flags->addWidget(cb_clamped, 1, 0);
    flags->addWidget(cb_clue_line, 1, 1);
    flags->addWidget(cb_show_name, 2, 0);
    flags->addWidget(cb_trace, 2, 1);
    flags->addWidget(cb_preload, 3, 0);
    auto* clone = new QHBoxLayout;
    clone->addWidget(lb_clone);
    clone->addWidget(cb_clone, 1);
    flags->addLayout(clone, 3, 1);
    left->addStretch(1);

    QGroupBox* offsets = makeGroup(general, "gb_offsets", "Offsets");
    auto* offsetGrid = new QGridLayout(offsets);
    tf_yaw = makeEdit(offsets, "tf_yaw");
    tf_pitch = makeEdit(offsets, "tf_pitch");
    tf_roll = makeEdit(offsets, "tf_roll");
    tf_offx = makeEdit(offsets, "tf_offx");
    tf_offy = makeEdit(offsets, "tf_offy");
    tf_offz = makeEdit(offsets, "tf_offz");
    addField(offsetGrid, 0, offsets, "lb_yaw", "Yaw", tf_yaw, "ut_yaw", "deg");
    addField(offsetGrid, 1, offsets, "lb_pitch", "Pitch", tf_pitch, "ut_pitch", "deg");
    addField(offsetGrid, 2, offsets, "lb_roll", "Roll", tf_roll, "ut_roll", "deg");
    addField(offsetGrid, 3, offsets, "lb_offx", "X Axis", tf_offx, "ut_offx", "m");
    addField(offsetGrid, 4, offsets, "lb_offy", "Y Axis", tf_offy, "ut_offy", "m");
    addField(offsetGrid, 5, offsets, "lb_offz", "Z Axis", tf_offz, "ut_offz", "m");
    right->addWidget(offsets);

    QGroupBox* eye = makeGroup(general, "gb_eye", "Eye");
    auto* eyeLayout = new QVBoxLayout(eye);
    auto* clue = new QGridLayout;
    eyeLayout->addLayout(clue);
    cb_show_clue = makeCheck(eye, "cb_show_clue", "Show Clue");
    cb_show_clue->setToolTip("Put a sphere at the eye location");
    tf_clue_size = makeEdit(eye, "tf_clue_size");
    tf_clue_at = makeEdit(eye, "tf_clue_at");
    clue->addWidget(cb_show_clue, 0, 0, 1, 3);
    lb_clue_size = addField(clue, 1, eye, "lb_clue_size", "Clue Size", tf_clue_size).label;
    const FieldRow at = addField(clue, 2, eye, "lb_clue_at", "Look At", tf_clue_at, "ut_clue_at", "m");
    lb_clue_at = at.label;
    ut_clue_at = at.unit;
    QGroupBox* eyeOffset = makeGroup(eye, "gb_eye_offset", "Offset");
    auto* eyeGrid = new QGridLayout(eyeOffset);
    tf_eyeX = makeEdit(eyeOffset, "tf_eyeX");
    tf_eyeY = makeEdit(eyeOffset, "tf_eyeY");
    tf_eyeZ = makeEdit(eyeOffset, "tf_eyeZ");
    addField(eyeGrid, 0, eyeOffset, "lb_eyeX", "X Axis", tf_eyeX, "ut_eyeX", "m");
    addField(eyeGrid, 1, eyeOffset, "lb_eyeY", "Y Axis", tf_eyeY, "ut_eyeY", "m");
    addField(eyeGrid, 2, eyeOffset, "lb_eyeZ", "Z Axis", tf_eyeZ, "ut_eyeZ", "m");
    eyeLayout->addWidget(eyeOffset);
    right->addWidget(eye);
    right->addStretch(1);

    // "Articulated Parts"
    auto* partsPage = new QWidget(PageControl1);
    partsPage->setObjectName("ArticulatedParts");
    PageControl1->addTab(partsPage, "Articulated Parts");
    auto* partColumns = new QHBoxLayout(partsPage);
    auto* listColumn = new QVBoxLayout;
    partColumns->addLayout(listColumn);
    listColumn->addWidget(makeLabel(partsPage, "lb_artpartsCaption", "Articulated Part List"));
    lb_artparts = makeList(partsPage, "lb_artparts");
    lb_artparts->setMinimumWidth(220);
    listColumn->addWidget(lb_artparts, 1);
    auto* partButtons = new QHBoxLayout;
    listColumn->addLayout(partButtons);
    bt_del_ap = makeGlyph(partsPage, "bt_del_ap", QStyle::SP_TrashIcon);
    partButtons->addWidget(bt_del_ap);
    partButtons->addStretch(1);
    auto* adding = new QHBoxLayout;
    listColumn->addLayout(adding);
    tf_new_ap = makeEdit(partsPage, "tf_new_ap");
    bt_new_ap = makeGlyph(partsPage, "bt_new_ap", QStyle::SP_FileDialogNewFolder);
    adding->addWidget(makeLabel(partsPage, "lb_new_ap", "Name"));
    adding->addWidget(tf_new_ap, 1);
    adding->addWidget(bt_new_ap);

    auto* partFields = new QVBoxLayout;
    partColumns->addLayout(partFields);
    partColumns->addStretch(1);
    auto* naming = new QGridLayout;
    partFields->addLayout(naming);
    tf_ap_name = makeEdit(partsPage, "tf_ap_name");
    tf_ap_node = makeEdit(partsPage, "tf_ap_node");
    // The position is stored as the part's nodeType, so Group must stay at 0 and DOFT at 1;
    // cb_nodeTypeChange also compares with 0.
    cb_nodeType = makeCombo(partsPage, "cb_nodeType", false, {"Group", "DOFT"});
    addField(naming, 0, partsPage, "lb_ap_name", "Name", tf_ap_name);
    addField(naming, 1, partsPage, "lb_ap_node", "Node", tf_ap_node);
    naming->addWidget(makeLabel(partsPage, "lb_nodeType", "Node Type"), 2, 0);
    naming->addWidget(cb_nodeType, 2, 1);

    auto* partGroups = new QHBoxLayout;
    partFields->addLayout(partGroups);
    QGroupBox* axes = makeGroup(partsPage, "gb_axes", "Rotation Axis");
    auto* axisLayout = new QVBoxLayout(axes);
    cb_ap_yaw = makeCheck(axes, "cb_ap_yaw", "Yaw");
    cb_ap_pitch = makeCheck(axes, "cb_ap_pitch", "Pitch");
    cb_ap_roll = makeCheck(axes, "cb_ap_roll", "Roll");
    for (QCheckBox* box : {cb_ap_yaw, cb_ap_pitch, cb_ap_roll})
        axisLayout->addWidget(box);
    axisLayout->addStretch(1);
    partGroups->addWidget(axes);

    QGroupBox* limits = makeGroup(partsPage, "gb_limits", "Limitations");
    auto* limitGrid = new QGridLayout(limits);
    tf_yaw_min = makeEdit(limits, "tf_yaw_min");
    tf_yaw_max = makeEdit(limits, "tf_yaw_max");
    tf_pitch_min = makeEdit(limits, "tf_pitch_min");
    tf_pitch_max = makeEdit(limits, "tf_pitch_max");
    tf_roll_min = makeEdit(limits, "tf_roll_min");
    tf_roll_max = makeEdit(limits, "tf_roll_max");
    // The last two parameters are references to the member pointers, so one call both adds the row
    // and sets the members that the axis handlers use. Row 0, for example, sets lb_yaw_min and
    // ut_yaw_min. All limits are in degrees, hence the fixed unit.
    const auto limitRow = [&](int row, const char* labelName, const char* caption, QLineEdit* edit,
                              const char* unitName, QLabel*& label, QLabel*& unit) {
        const FieldRow r = addField(limitGrid, row, limits, labelName, caption, edit, unitName, "deg");
        label = r.label;
        unit = r.unit;
    };
    limitRow(0, "lb_yaw_min", "Yaw Min", tf_yaw_min, "ut_yaw_min", lb_yaw_min, ut_yaw_min);
    limitRow(1, "lb_yaw_max", "Yaw Max", tf_yaw_max, "ut_yaw_max", lb_yaw_max, ut_yaw_max);
    limitRow(2, "lb_pitch_min", "Pitch Min", tf_pitch_min, "ut_pitch_min", lb_pitch_min, ut_pitch_min);
    limitRow(3, "lb_pitch_max", "Pitch Max", tf_pitch_max, "ut_pitch_max", lb_pitch_max, ut_pitch_max);
    limitRow(4, "lb_roll_min", "Roll Min", tf_roll_min, "ut_roll_min", lb_roll_min, ut_roll_min);
    limitRow(5, "lb_roll_max", "Roll Max", tf_roll_max, "ut_roll_max", lb_roll_max, ut_roll_max);
    partGroups->addWidget(limits);

    // Kept as a member because the whole group is enabled or disabled with the node type;
    // disabling a group box also disables the edits inside it.
    gb_pivot = makeGroup(partsPage, "gb_pivot", "Pivot Point Offset");
    auto* pivotGrid = new QGridLayout(gb_pivot);
    tf_ap_offx = makeEdit(gb_pivot, "tf_ap_offx");
    tf_ap_offy = makeEdit(gb_pivot, "tf_ap_offy");
    tf_ap_offz = makeEdit(gb_pivot, "tf_ap_offz");
    addField(pivotGrid, 0, gb_pivot, "lb_ap_offx", "X Axis", tf_ap_offx, "ut_ap_offx", "m");
    addField(pivotGrid, 1, gb_pivot, "lb_ap_offy", "Y Axis", tf_ap_offy, "ut_ap_offy", "m");
    addField(pivotGrid, 2, gb_pivot, "lb_ap_offz", "Z Axis", tf_ap_offz, "ut_ap_offz", "m");
    auto* pivotRow = new QHBoxLayout;
    pivotRow->addWidget(gb_pivot);
    pivotRow->addStretch(1);
    partFields->addLayout(pivotRow);
    partFields->addStretch(1);

    // Not started here: the timer runs only while there are inspectors to collect.
    // bt_3d_inspectorClick starts it and reapInspectors stops it.
    reaper_ = new QTimer(this);
    reaper_->setInterval(kReapPeriodMs);
    connect(reaper_, &QTimer::timeout, this, &TModelFrm::reapInspectors);

    // Connected after both pages were added, because QTabWidget already emits currentChanged when
    // its first page goes in.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TModelFrm::PageControl1Change);
    connect(bt_file_terrain, &QToolButton::clicked, this, &TModelFrm::bt_file_terrainClick);
    connect(bt_3d_inspector, &QPushButton::clicked, this, &TModelFrm::bt_3d_inspectorClick);
    // This signal also follows selection changes made by code, unlike the clicked and activated
    // signals connected below. A refill of the list can therefore raise it, and its handler writes
    // the part fields back; see fillPartList.
    connect(lb_artparts, &QListWidget::itemSelectionChanged, this, &TModelFrm::lb_artpartsClick);
    connect(bt_new_ap, &QToolButton::clicked, this, &TModelFrm::bt_new_apClick);
    connect(bt_del_ap, &QToolButton::clicked, this, &TModelFrm::bt_del_apClick);
    // activated and the clicked signals below come from the user only, not from setChecked or a
    // position set by code. After filling the controls, load and showPart must therefore call
    // these handlers themselves.
    connect(cb_nodeType, &QComboBox::activated, this, &TModelFrm::cb_nodeTypeChange);
    connect(cb_ap_yaw, &QCheckBox::clicked, this, &TModelFrm::cb_ap_yawClick);
    connect(cb_ap_pitch, &QCheckBox::clicked, this, &TModelFrm::cb_ap_pitchClick);
    connect(cb_ap_roll, &QCheckBox::clicked, this, &TModelFrm::cb_ap_rollClick);
    connect(cb_show_clue, &QCheckBox::clicked, this, &TModelFrm::cb_show_clueClick);
    connect(cb_smooth, &QCheckBox::clicked, this, &TModelFrm::cb_smoothClick);
    connect(cb_preload, &QCheckBox::clicked, this, &TModelFrm::cb_preloadClick);
}

// Binds the form to the model that is current now; a later change of the database's current model
// has no effect here until load runs again. Edits not yet saved are overwritten by the record's
// values.
void TModelFrm::load()
{
    {
        const RefillGuard guard(this);
        luDatabase& db = editorDatabase();
        model_ = db.currentModel;
        // The old part belongs to the model shown before. It is dropped before the list is
        // refilled, since fillPartList passes currentPart_ on to the list and then shows it.
        currentPart_ = nullptr;
        // With no current part showPart returns early, so without this the texts of the previous
        // model's part would stay in view. If there is no model either, load ends just below, and
        // Save then writes nothing because both pointers are null.
        for (QLineEdit* edit : {tf_ap_name, tf_ap_node, tf_yaw_min, tf_yaw_max, tf_pitch_min, tf_pitch_max, tf_roll_min,
                                tf_roll_max, tf_ap_offx, tf_ap_offy, tf_ap_offz})
            edit->clear();
        if (!model_)
            return;
        const luModel& m = *model_;
        tf_model_name->setText(heapText(m.name));
        tf_model_file->setText(heapText(m.file));
        cb_disabled->setChecked(m.disabled != 0);
        setReal(tf_scale, m.scale);
        cb_smooth->setChecked(m.smoothing != 0);
        setReal(tf_factor, m.factor);
        setReal(tf_repos, m.repositionGap);
        setReal(tf_cycles, m.cycles);
        cb_light->setChecked(m.lighted != 0);
        cb_grounded->setChecked(m.grounded != 0);
        cb_clamped->setChecked(m.clamped != 0);
        cb_clue_line->setChecked(m.clueLine != 0);
        cb_show_name->setChecked(m.showName != 0);
        cb_preload->setChecked(m.preload != 0);
        choosePosition(cb_clone, m.cloneMode);
        cb_trace->setChecked(m.trace != 0);
        setReal(tf_yaw, m.yaw);
        setReal(tf_pitch, m.pitch);
        setReal(tf_roll, m.roll);
        setReal(tf_offx, m.offset[0]);
        setReal(tf_offy, m.offset[1]);
        setReal(tf_offz, m.offset[2]);
        cb_show_clue->setChecked(m.showClue != 0);
        setReal(tf_clue_size, m.clueSize);
        setReal(tf_clue_at, m.clueLookAt);
        setReal(tf_eyeX, m.eye[0]);
        setReal(tf_eyeY, m.eye[1]);
        setReal(tf_eyeZ, m.eye[2]);
    }
    // Called after the block so that the guard above has ended; fillPartList sets up its own. As
    // currentPart_ is null at this point, it fills the list but shows no part.
    fillPartList();
    // The enabled states follow the boxes just set.
    cb_smoothClick();
    cb_show_clueClick();
    cb_preloadClick();
}

// Writes the form into the records in memory; no file is written here. The part fields go first,
// because the rest of the function deals only with the model's own values.
void TModelFrm::Save()
{
    storePart();
    if (!model_ || !holds(editorDatabase().models.models, model_))
        return;
    luModel& m = *model_;
    replaceHeapText(m.name, tf_model_name->text());
    replaceHeapText(m.file, tf_model_file->text());
    m.scale = realOf(tf_scale);
    m.disabled = flag(cb_disabled);
    // The smoothing values are kept while smoothing is off: the fields are only disabled.
    m.smoothing = flag(cb_smooth);
    // Written whatever the state of the box, so switching smoothing off, saving and switching it
    // on again brings back the same numbers.
    m.repositionGap = realOf(tf_repos);
    m.cycles = realOf(tf_cycles);
    m.factor = realOf(tf_factor);
    m.lighted = flag(cb_light);
    m.grounded = flag(cb_grounded);
    m.clamped = flag(cb_clamped);
    m.clueLine = flag(cb_clue_line);
    m.showName = flag(cb_show_name);
    m.trace = flag(cb_trace);
    m.preload = flag(cb_preload);
    // A clone mode without an item (none chosen) stays as stored.
    if (const int at = selectedPosition(cb_clone); at >= 0)
        m.cloneMode = static_cast<int16_t>(at);
    m.showClue = flag(cb_show_clue);
    m.clueSize = realOf(tf_clue_size);
    m.clueLookAt = realOf(tf_clue_at);
    m.yaw = realOf(tf_yaw);
    m.pitch = realOf(tf_pitch);
    m.roll = realOf(tf_roll);
    // The offsets and the eye position take the value of realIn directly, without the narrowing to
    // float that realOf does for the angles and the scale.
    m.offset[0] = realIn(tf_offx->text());
    m.offset[1] = realIn(tf_offy->text());
    m.offset[2] = realIn(tf_offz->text());
    m.eye[0] = realIn(tf_eyeX->text());
    m.eye[1] = realIn(tf_eyeY->text());
    m.eye[2] = realIn(tf_eyeZ->text());
}

// Refills the list from the model's parts and then shows currentPart_, so callers set currentPart_
// first. It is used after a load, an addition and a removal.
void TModelFrm::fillPartList()
{
    {
        // By now currentPart_ may already be the new part while the fields still hold the old
        // one's values. If the list's selection signal were handled during the refill, storePart
        // would write the old values into the new part, so the refill is done under the guard.
        const RefillGuard guard(this);
        if (model_)
            fillRecordList(lb_artparts, model_->parts, currentPart_);
        else
            lb_artparts->clear();
        // Runs after an addition too, so a name refused as a duplicate is also cleared from the
        // field.
        tf_new_ap->clear();
    }
    showPart();
}

void TModelFrm::showPart()
{
    // Without a part the controls keep what they show.
    if (!currentPart_)
        return;
    {
        const RefillGuard guard(this);
        const luArticulatedPart& p = *currentPart_;
        tf_ap_name->setText(heapText(p.name));
        tf_ap_node->setText(heapText(p.nodeName));
        choosePosition(cb_nodeType, p.nodeType);
        cb_ap_yaw->setChecked(p.yawAxis != 0);
        cb_ap_pitch->setChecked(p.pitchAxis != 0);
        cb_ap_roll->setChecked(p.rollAxis != 0);
        setReal(tf_ap_offx, p.pivot[0]);
        setReal(tf_ap_offy, p.pivot[1]);
        setReal(tf_ap_offz, p.pivot[2]);
        // In minimum and maximum, index 0 is yaw, 1 is pitch and 2 is roll. storePart must use the
        // same order, or the limits would swap axes at each round trip.
        setReal(tf_yaw_min, p.minimum[0]);
        setReal(tf_yaw_max, p.maximum[0]);
        setReal(tf_pitch_min, p.minimum[1]);
        setReal(tf_pitch_max, p.maximum[1]);
        setReal(tf_roll_min, p.minimum[2]);
        setReal(tf_roll_max, p.maximum[2]);
    }
    // Filling the controls does not raise the user signals these handlers are connected to, so
    // they are called here to make the enabled states match the part just shown.
    cb_nodeTypeChange();
    cb_ap_yawClick();
    cb_ap_pitchClick();
    cb_ap_rollClick();
}

// Writes the part fields into currentPart_, the part they were filled from. It must run before
// currentPart_ changes; afterwards the same texts would land in another part.
void TModelFrm::storePart()
{
    // Without a current part nothing is written. This matters after a removal, when the fields
    // still show the removed part's values.
    if (!currentPart_ || !model_ || !holds(model_->parts, currentPart_))
        return;
    luArticulatedPart& p = *currentPart_;
    replaceHeapText(p.name, tf_ap_name->text());
    replaceHeapText(p.nodeName, tf_ap_node->text());
    // A node type without an item (none chosen) stays as stored.
    if (const int at = selectedPosition(cb_nodeType); at >= 0)
        p.nodeType = at;
    // The pivot is stored even when its group is greyed for a DOF node, so changing the node type
    // back to Group finds the old offsets again.
    p.pivot[0] = realIn(tf_ap_offx->text());
    p.pivot[1] = realIn(tf_ap_offy->text());
    p.pivot[2] = realIn(tf_ap_offz->text());
    p.yawAxis = flag(cb_ap_yaw);
    p.pitchAxis = flag(cb_ap_pitch);
    p.rollAxis = flag(cb_ap_roll);
    // The limits are stored whether or not their axis is checked: a part with yaw unchecked and
    // limits of -30 and 30 keeps both numbers.
    p.minimum[0] = realOf(tf_yaw_min);
    p.maximum[0] = realOf(tf_yaw_max);
    p.minimum[1] = realOf(tf_pitch_min);
    p.maximum[1] = realOf(tf_pitch_max);
    p.minimum[2] = realOf(tf_roll_min);
    p.maximum[2] = realOf(tf_roll_max);
}

// Leaving or entering the parts page puts the part edits into the record at once, without waiting
// for Save. The fields of the General page are written only by Save.
void TModelFrm::PageControl1Change() { storePart(); }

void TModelFrm::lb_artpartsClick()
{
    // currentPart_ still names the part chosen before, which is the one the fields belong to. Only
    // after this may the new selection replace it.
    storePart();
    if (!model_)
        return;
    currentPart_ = recordOf(selectedLine(lb_artparts), model_->parts);
    showPart();
}

// Saves the edits of the part shown so far, then makes the added part the current one. The name is
// read before fillPartList, which empties the field. After a refused name the old part's values
// stay visible but are no longer bound to a record.
void TModelFrm::bt_new_apClick()
{
    storePart();
    if (!model_)
        return;
    // Null when the model has a part of that name: then no part is current.
    currentPart_ = model_->addPart(tf_new_ap->text().toLocal8Bit().constData());
    fillPartList();
}

// There is no storePart here, since the edits belong to the part that is being removed.
void TModelFrm::bt_del_apClick()
{
    if (model_ && currentPart_ && holds(model_->parts, currentPart_))
        model_->removePart(currentPart_);
    // Cleared right after the removal, so that neither the refill nor a later storePart works with
    // a pointer to the removed part.
    currentPart_ = nullptr;
    fillPartList();
}

// Only the field changes here; the model gets the new file name at Save. If chooseFile returns
// false, the field keeps its text.
void TModelFrm::bt_file_terrainClick()
{
    QString file;
    if (chooseFile(fileDialog_, file))
        tf_model_file->setText(file);
}

void TModelFrm::bt_3d_inspectorClick()
{
    // The file as the field shows it, saved or not; a failed start is not reported.
    OsChild child;
    // An empty result means that the program was started and child describes it; only then is
    // there something to collect later.
    if (startInspector(tf_model_file->text().toLocal8Bit().toStdString(), child).empty()) {
        inspectors_.push_back(child);
        // Calling start on a running QTimer begins its interval anew, so a timer already at work
        // is left alone.
        if (!reaper_->isActive())
            reaper_->start();
    }
}

// Timer handler: asks once for each started inspector whether it can be collected and drops those
// that were. The exit code is received but not used.
void TModelFrm::reapInspectors()
{
    for (size_t i = 0; i < inspectors_.size();) {
        int code = 0;
        // Erasing moves the next entry to index i, so i advances only when nothing was erased.
        // With three entries of which the second has ended, index 1 is erased, the third moves to
        // index 1 and is examined next.
        if (osReapChild(inspectors_[i], code))
            inspectors_.erase(inspectors_.begin() + static_cast<long>(i));
        else
            ++i;
    }
    // Ends the polling once the last inspector is gone; the next successful start turns the timer
    // on again.
    if (inspectors_.empty())
        reaper_->stop();
}

void TModelFrm::cb_nodeTypeChange()
{
    // A pivot goes above a group node only; a DOF node turns about its own.
    gb_pivot->setEnabled(selectedPosition(cb_nodeType) == 0);
}

void TModelFrm::cb_ap_yawClick()
{
    enableAll({lb_yaw_min, tf_yaw_min, ut_yaw_min, lb_yaw_max, tf_yaw_max, ut_yaw_max}, cb_ap_yaw->isChecked());
}

void TModelFrm::cb_ap_pitchClick()
{
    enableAll({lb_pitch_min, tf_pitch_min, ut_pitch_min, lb_pitch_max, tf_pitch_max, ut_pitch_max},
              cb_ap_pitch->isChecked());
}

void TModelFrm::cb_ap_rollClick()
{
    enableAll({lb_roll_min, tf_roll_min, ut_roll_min, lb_roll_max, tf_roll_max, ut_roll_max}, cb_ap_roll->isChecked());
}

// Clue Size was built without a unit label, so only Look At contributes one to the list. The clue
// values themselves stay in their fields and are saved even while greyed.
void TModelFrm::cb_show_clueClick()
{
    enableAll({lb_clue_size, tf_clue_size, lb_clue_at, tf_clue_at, ut_clue_at}, cb_show_clue->isChecked());
}

void TModelFrm::cb_smoothClick()
{
    enableAll({lb_repos, tf_repos, ut_repos, lb_cycles, tf_cycles, lb_factor, tf_factor}, cb_smooth->isChecked());
}

// The clone mode can be chosen only with preloading on, but Save writes the chosen one in either
// case.
void TModelFrm::cb_preloadClick() { enableAll({lb_clone, cb_clone}, cb_preload->isChecked()); }
