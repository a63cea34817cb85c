#pragma once
// The group "Window" that the scene-graph and globe frames share: the placement edits and
// the three window flags, with the flag "Enabled" shown but never changed by the user.

#include <QCheckBox>
#include <QLineEdit>

#include "forms/FrameControls.h"

class QGroupBox;
class QWidget;

struct WindowFields {
    QGroupBox* group = nullptr;
    QLineEdit *tf_pos_x = nullptr, *tf_pos_y = nullptr, *tf_width = nullptr, *tf_height = nullptr;
    QCheckBox *cb_fullscreen = nullptr, *cb_borderless = nullptr, *cb_view_enabled = nullptr;

    explicit WindowFields(QWidget* parent);

    // Placement first, then the flags, as both sections keep them.
    template <class Section>
    void show(const Section& s)
    {
        tf_pos_x->setText(shortText(s.x));
        tf_pos_y->setText(shortText(s.y));
        tf_width->setText(shortText(s.width));
        tf_height->setText(shortText(s.height));
        cb_fullscreen->setChecked(s.fullScreen != 0);
        cb_borderless->setChecked(s.borderless != 0);
        cb_view_enabled->setChecked(s.enabled != 0);
    }
    template <class Section>
    void store(Section& s) const
    {
        s.x = low16(numberIn(tf_pos_x->text()));
        s.y = low16(numberIn(tf_pos_y->text()));
        s.width = low16(numberIn(tf_width->text()));
        s.height = low16(numberIn(tf_height->text()));
        s.fullScreen = cb_fullscreen->isChecked() ? 1 : 0;
        s.borderless = cb_borderless->isChecked() ? 1 : 0;
        s.enabled = cb_view_enabled->isChecked() ? 1 : 0;
    }
};
