/*
 * Moves the scene-graph window settings between the database's single luOsg record and the
 * controls. load() fills the controls and then runs both change handlers, so that the enabled
 * state matches the values shown. Save() copies everything back, handing the window's own fields
 * to WindowFields. Edits stay in the controls until Save() runs.
 */
#include "forms/OsgPropFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "forms/EditorDatabase.h"
#include "forms/FrameControls.h"
#include "forms/WindowFields.h"
#include "shared/ViewerDatabase.h"

TOsgPropFrm::TOsgPropFrm(QWidget* owner) : TPropFrame(owner, "OsgPropFrm")
{
    auto* frameLayout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    frameLayout->addLayout(top);
    frameLayout->addLayout(bottom);
    frameLayout->addStretch(1);

    // Made before the layouts are filled, since its group box is the first widget placed in the
    // top row.
    window_ = std::make_unique<WindowFields>(this);

    QGroupBox* shadows = makeGroup(this, "gb_shadows", "Shadows");
    auto* shadowGrid = new QGridLayout(shadows);
    // The item order is the stored format: the position chosen is written as shadowTechnique, so
    // Standard is 2. Reordering or inserting items would change the meaning of saved databases.
    cb_shadow = makeCombo(shadows, "cb_shadow", false, {"None", "Minimal", "Standard", "Soft"});
    cb_model_casts = makeCheck(shadows, "cb_model_casts", "Models Cast");
    cb_terrain_casts = makeCheck(shadows, "cb_terrain_casts", "Terrains Cast");
    shadowGrid->addWidget(cb_shadow, 0, 0, 1, 2);
    shadowGrid->addWidget(cb_model_casts, 1, 0, 1, 2);
    shadowGrid->addWidget(cb_terrain_casts, 2, 0, 1, 2);
    shadowGrid->setRowStretch(3, 1);

    QGroupBox* options = makeGroup(this, "gb_options", "Options");
    auto* optionGrid = new QGridLayout(options);
    tf_exe = makeEdit(options, "tf_exe");
    tf_exe->setMinimumWidth(220);
    optionGrid->addWidget(makeLabel(options, "lb_exe", "Executable"), 0, 0);
    optionGrid->addWidget(tf_exe, 0, 1);
    optionGrid->setRowStretch(1, 1);

    QGroupBox* fog = makeGroup(this, "gb_fog", "Fog");
    auto* fogGrid = new QGridLayout(fog);
    // Positions are stored as fogMode: 0 is Disabled, 1 is Enabled.
    cb_fog = makeCombo(fog, "cb_fog", false, {"Disabled", "Enabled"});
    lb_fog_min = makeLabel(fog, "lb_fog_min", "Min");
    tf_fog_min = makeEdit(fog, "tf_fog_min");
    lb_fog_max = makeLabel(fog, "lb_fog_max", "Max");
    tf_fog_max = makeEdit(fog, "tf_fog_max");
    fogGrid->addWidget(cb_fog, 0, 0, 1, 2);
    fogGrid->addWidget(lb_fog_min, 1, 0);
    fogGrid->addWidget(tf_fog_min, 1, 1);
    fogGrid->addWidget(lb_fog_max, 2, 0);
    fogGrid->addWidget(tf_fog_max, 2, 1);
    fogGrid->setRowStretch(3, 1);

    QGroupBox* lightning = makeGroup(this, "gb_lightning", "Lightning");
    lightning->setMinimumSize(160, 80);

    top->addWidget(window_->group);
    top->addWidget(shadows);
    top->addStretch(1);
    bottom->addWidget(options);
    bottom->addWidget(fog);
    bottom->addWidget(lightning);
    bottom->addStretch(1);

    // QComboBox emits activated only for a choice by the user, not when code sets the position.
    // That is why load() calls the two handlers itself.
    connect(cb_shadow, &QComboBox::activated, this, &TOsgPropFrm::cb_shadowChange);
    connect(cb_fog, &QComboBox::activated, this, &TOsgPropFrm::cb_fogChange);
}

// Defined here, where WindowFields is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TOsgPropFrm::~TOsgPropFrm() = default;

void TOsgPropFrm::load()
{
    const RefillGuard guard(this);
    const luOsg& osg = editorDatabase().osg;
    window_->show(osg);
    choosePosition(cb_shadow, osg.shadowTechnique);
    cb_model_casts->setChecked(osg.modelsCast != 0);
    cb_terrain_casts->setChecked(osg.terrainsCast != 0);
    choosePosition(cb_fog, osg.fogMode);
    tf_fog_min->setText(realText(osg.fogStart));
    tf_fog_max->setText(realText(osg.fogEnd));
    tf_exe->setText(heapText(osg.executable));
    // Must follow the two choosePosition() calls, because the handlers read the positions from the
    // combo boxes and not from the record.
    cb_shadowChange();
    cb_fogChange();
}

// Controls that are greyed out are stored too, so the fog limits survive while fog is disabled.
void TOsgPropFrm::Save()
{
    luOsg& osg = editorDatabase().osg;
    window_->store(osg);
    // Choices without an item (none chosen) stay as stored.
    if (const int at = selectedPosition(cb_shadow); at >= 0)
        osg.shadowTechnique = at;
    // Any non-zero flag loads as checked and is written back as 1, so a stored 2 becomes 1.
    osg.modelsCast = cb_model_casts->isChecked() ? 1 : 0;
    osg.terrainsCast = cb_terrain_casts->isChecked() ? 1 : 0;
    if (const int at = selectedPosition(cb_fog); at >= 0)
        osg.fogMode = static_cast<int16_t>(at);
    // The text is the only source of the value: what is stored is the number the field reads as,
    // narrowed to single precision.
    osg.fogStart = static_cast<float>(realIn(tf_fog_min->text()));
    osg.fogEnd = static_cast<float>(realIn(tf_fog_max->text()));
    replaceHeapText(osg.executable, tf_exe->text());
}

// Only position 0, None, greys out the two boxes. With no item chosen the position is -1, which
// also differs from 0, so the boxes stay enabled.
void TOsgPropFrm::cb_shadowChange() { enableAll({cb_model_casts, cb_terrain_casts}, selectedPosition(cb_shadow) != 0); }

void TOsgPropFrm::cb_fogChange()
{
    // Same test as for shadows: 0 disables the limits and their labels, while 1 or no choice
    // leaves them enabled.
    enableAll({lb_fog_min, tf_fog_min, lb_fog_max, tf_fog_max}, selectedPosition(cb_fog) != 0);
}
