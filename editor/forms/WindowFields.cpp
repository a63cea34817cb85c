/*
 * Lays out the "Window" group once, as a four-column grid of placement edits above the flags; the
 * values come and go later through show() and store().
 */
#include "forms/WindowFields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "forms/FrameControls.h"

WindowFields::WindowFields(QWidget* parent)
{
    group = makeGroup(parent, "gb_window", "Window");
    auto* grid = new QGridLayout(group);
    tf_pos_x = makeEdit(group, "tf_pos_x");
    tf_pos_y = makeEdit(group, "tf_pos_y");
    tf_width = makeEdit(group, "tf_width");
    tf_height = makeEdit(group, "tf_height");
    grid->addWidget(makeLabel(group, "lb_pos_x", "Pos X"), 0, 0);
    grid->addWidget(tf_pos_x, 0, 1);
    grid->addWidget(makeLabel(group, "lb_pos_y", "Pos Y"), 0, 2);
    grid->addWidget(tf_pos_y, 0, 3);
    grid->addWidget(makeLabel(group, "lb_width", "Width"), 1, 0);
    grid->addWidget(tf_width, 1, 1);
    grid->addWidget(makeLabel(group, "lb_height", "Height"), 1, 2);
    grid->addWidget(tf_height, 1, 3);
    cb_fullscreen = makeCheck(group, "cb_fullscreen", "Full Screen");
    cb_borderless = makeCheck(group, "cb_borderless", "Borderless");
    cb_view_enabled = makeCheck(group, "cb_view_enabled", "Enabled");
    // Ticked from the start and locked against the user. show() can still change the tick from
    // code, and store() writes back whatever it holds.
    cb_view_enabled->setChecked(true);
    cb_view_enabled->setEnabled(false);
    // Each flag spans two columns, a caption and its edit, so the boxes line up with the pairs
    // above.
    grid->addWidget(cb_fullscreen, 2, 0, 1, 2);
    grid->addWidget(cb_borderless, 2, 2, 1, 2);
    grid->addWidget(cb_view_enabled, 3, 0, 1, 2);
}
