/*
 * Shows the clock rates and the image generator choice, and carries them between the controls and
 * the editor database. load() fills the controls and then runs both click handlers itself to bring
 * the dependent controls in line. Clicks and typing change only the controls; the database keeps
 * its old values until Save() writes them back as 16-bit numbers and 0/1 flags. Leaving the IG
 * rate field passes through eventFilter() to a check against the base rate.
 */
#include "forms/EngineFrm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/EditorDatabase.h"
#include "forms/FrameControls.h"
#include "shared/ViewerDatabase.h"

TEngineFrm::TEngineFrm(QWidget* owner) : TPropFrame(owner, "EngineFrm")
{
    auto* frameLayout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    frameLayout->addLayout(groups);

    gb_rtc = makeGroup(this, "gb_rtc", "RTC");
    auto* rtc = new QGridLayout(gb_rtc);
    cb_max_speed = makeCheck(gb_rtc, "cb_max_speed", "Maximum Frequency");
    lb_base_hz = makeLabel(gb_rtc, "lb_base_hz", "Base Frequency");
    tf_base_hz = makeEdit(gb_rtc, "tf_base_hz");
    ut_base_hz = makeLabel(gb_rtc, "ut_base_hz", "Hz");
    cb_ig_speed = makeCheck(gb_rtc, "cb_ig_speed", "Constrain IG Freq");
    lb_ig_hz = makeLabel(gb_rtc, "lb_ig_hz", "IG Frequency");
    tf_ig_hz = makeEdit(gb_rtc, "tf_ig_hz");
    ut_ig_hz = makeLabel(gb_rtc, "ut_ig_hz", "Hz");
    rtc->addWidget(cb_max_speed, 0, 0, 1, 3);
    rtc->addWidget(lb_base_hz, 1, 0);
    rtc->addWidget(tf_base_hz, 1, 1);
    rtc->addWidget(ut_base_hz, 1, 2);
    rtc->addWidget(cb_ig_speed, 2, 0, 1, 3);
    rtc->addWidget(lb_ig_hz, 3, 0);
    rtc->addWidget(tf_ig_hz, 3, 1);
    rtc->addWidget(ut_ig_hz, 3, 2);
    rtc->setRowStretch(4, 1);

    gb_exe = makeGroup(this, "gb_exe", "Executable");
    auto* exe = new QVBoxLayout(gb_exe);
    rg_core = makeGroup(gb_exe, "rg_core", "Core");
    auto* cores = new QVBoxLayout(rg_core);
    coreButtons_ = new QButtonGroup(rg_core);
    // The order of the captions is the stored core number: 0, 1 and 2 from left to right. load()
    // and Save() go by button position, so a caption put in between would change the meaning of
    // stored databases.
    for (const char* caption : {"OpenSceneGraph (OpenGL)", "OpenSceneGraph (FreeGlut)", "OsgEarth"}) {
        auto* button = new QRadioButton(caption, rg_core);
        coreButtons_->addButton(button);
        cores->addWidget(button);
    }
    cb_diguy = makeCheck(gb_exe, "cb_diguy", "Use DI-GUY");
    exe->addWidget(rg_core);
    exe->addWidget(cb_diguy);
    exe->addStretch(1);

    groups->addWidget(gb_rtc);
    groups->addWidget(gb_exe);
    groups->addStretch(1);
    frameLayout->addStretch(1);

    connect(cb_max_speed, &QCheckBox::clicked, this, &TEngineFrm::cb_max_speedClick);
    // Both boxes share one handler, since it works out the enabled states from the two together.
    connect(cb_ig_speed, &QCheckBox::clicked, this, &TEngineFrm::cb_max_speedClick);
    connect(cb_diguy, &QCheckBox::clicked, this, &TEngineFrm::cb_diguyClick);
    tf_ig_hz->installEventFilter(this);
}

bool TEngineFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the field for another control of the window; not the window losing the
    // focus, which the message box itself would cause, nor the frame being released.
    if (watched == tf_ig_hz && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            tf_ig_hzExit();
    }
    return TPropFrame::eventFilter(watched, event);
}

void TEngineFrm::load()
{
    const RefillGuard guard(this);
    const luRtc& rtc = editorDatabase();
    cb_max_speed->setChecked(rtc.maxFrequency != 0);
    tf_base_hz->setText(shortText(rtc.baseRate));
    cb_ig_speed->setChecked(rtc.constrainIg != 0);
    tf_ig_hz->setText(shortText(rtc.igRate));
    checkPosition(coreButtons_, rtc.core);
    cb_diguy->setChecked(rtc.useDiGuy != 0);
    // The guard holds back signals, so the handlers are called directly, once all the controls are
    // filled. A stored core 0 with DI-GUY on therefore comes up as core 1, which the next Save()
    // stores.
    cb_max_speedClick();
    cb_diguyClick();
}

void TEngineFrm::Save()
{
    luRtc& rtc = editorDatabase();
    rtc.maxFrequency = cb_max_speed->isChecked() ? 1 : 0;
    // Only the low 16 bits are kept: a typed 70000 is stored as 4464, and a text without a number
    // as 0.
    rtc.baseRate = low16(numberIn(tf_base_hz->text()));
    rtc.constrainIg = cb_ig_speed->isChecked() ? 1 : 0;
    rtc.igRate = low16(numberIn(tf_ig_hz->text()));
    // A core without a button (none checked) stays as stored.
    if (const int at = checkedPosition(coreButtons_); at >= 0)
        rtc.core = static_cast<int16_t>(at);
    rtc.useDiGuy = cb_diguy->isChecked() ? 1 : 0;
}

void TEngineFrm::cb_max_speedClick()
{
    const bool fixedRate = !cb_max_speed->isChecked();
    enableAll({lb_base_hz, tf_base_hz, ut_base_hz, cb_ig_speed}, fixedRate);
    // The IG rate needs both conditions: with the maximum frequency on, it is greyed even if its
    // own box is checked.
    enableAll({lb_ig_hz, tf_ig_hz, ut_ig_hz}, fixedRate && cb_ig_speed->isChecked());
}

void TEngineFrm::cb_diguyClick()
{
    // The character image generator runs on freeglut only.
    if (cb_diguy->isChecked() && checkedPosition(coreButtons_) == 0)
        checkPosition(coreButtons_, 1);
}

void TEngineFrm::tf_ig_hzExit()
{
    // Equal rates pass. With base 60, an IG rate of 30 shows the message and is then replaced by
    // 60.
    if (numberIn(tf_ig_hz->text()) >= numberIn(tf_base_hz->text()))
        return;
    QMessageBox box(QMessageBox::NoIcon, "Error", "IG Hz cannot be lower than base Hz", QMessageBox::Ok);
    box.exec();
    tf_ig_hz->setText(tf_base_hz->text());
}
