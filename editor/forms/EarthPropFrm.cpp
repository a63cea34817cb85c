/*
 * Edits the settings of the globe viewer: window, time, program, earth file and sky. The
 * constructor builds the pages once; load copies the luEarth record into the widgets and Save
 * copies them back, with the window part left to WindowFields in both directions. No edit reaches
 * the record before Save. The time fields are usable only while user time is checked, a state that
 * cb_usertimeClick applies after a click and at the end of load.
 */
#include "forms/EarthPropFrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forms/EditorDatabase.h"
#include "forms/FrameControls.h"
#include "forms/WindowFields.h"
#include "shared/ViewerDatabase.h"

TEarthPropFrm::TEarthPropFrm(QWidget* owner) : TPropFrame(owner, "EarthPropFrm")
{
    auto* frameLayout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl");
    frameLayout->addWidget(pages_);

    auto* general = new QWidget(pages_);
    general->setObjectName("General");
    pages_->addTab(general, "General");
    auto* generalLayout = new QVBoxLayout(general);
    auto* top = new QHBoxLayout;
    generalLayout->addLayout(top);
    // Has to exist before the layout calls below, which place its group box in the top row.
    window_ = std::make_unique<WindowFields>(general);

    QGroupBox* time = makeGroup(general, "gb_time", "Time");
    auto* timeGrid = new QGridLayout(time);
    cb_usertime = makeCheck(time, "cb_usertime", "User Time (GMT)");
    lb_hour = makeLabel(time, "lb_hour", "Hours");
    tf_hour = makeEdit(time, "tf_hour");
    lb_min = makeLabel(time, "lb_min", "Minutes");
    tf_min = makeEdit(time, "tf_min");
    lb_sec = makeLabel(time, "lb_sec", "Seconds");
    tf_sec = makeEdit(time, "tf_sec");
    timeGrid->addWidget(cb_usertime, 0, 0, 1, 2);
    timeGrid->addWidget(lb_hour, 1, 0);
    timeGrid->addWidget(tf_hour, 1, 1);
    timeGrid->addWidget(lb_min, 2, 0);
    timeGrid->addWidget(tf_min, 2, 1);
    timeGrid->addWidget(lb_sec, 3, 0);
    timeGrid->addWidget(tf_sec, 3, 1);
    // Row 4 holds nothing and takes the spare height, so the rows above stay together.
    timeGrid->setRowStretch(4, 1);
    top->addWidget(window_->group);
    top->addWidget(time);
    top->addStretch(1);

    QGroupBox* options = makeGroup(general, "gb_options", "Options");
    auto* optionGrid = new QGridLayout(options);
    tf_exe = makeEdit(options, "tf_exe");
    tf_file = makeEdit(options, "tf_file");
    tf_exe->setMinimumWidth(320);
    optionGrid->addWidget(makeLabel(options, "lb_exe", "Executable"), 0, 0);
    optionGrid->addWidget(tf_exe, 0, 1);
    optionGrid->addWidget(makeLabel(options, "lb_file", "Earth File"), 1, 0);
    optionGrid->addWidget(tf_file, 1, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(options);
    middle->addStretch(1);
    generalLayout->addLayout(middle);
    generalLayout->addStretch(1);

    auto* sky = new QWidget(pages_);
    sky->setObjectName("Sky");
    pages_->addTab(sky, "Sky");
    auto* skyLayout = new QVBoxLayout(sky);
    cb_atmos = makeCheck(sky, "cb_atmos", "Athmosphere");
    cb_sun = makeCheck(sky, "cb_sun", "Sun");
    cb_moon = makeCheck(sky, "cb_moon", "Moon");
    cb_stars = makeCheck(sky, "cb_stars", "Stars");
    for (QCheckBox* box : {cb_atmos, cb_sun, cb_moon, cb_stars})
        skyLayout->addWidget(box);
    skyLayout->addStretch(1);

    auto* ocean = new QWidget(pages_);
    ocean->setObjectName("Ocean");
    pages_->addTab(ocean, "Ocean");

    // clicked comes from the user, not from the setChecked in load.
    connect(cb_usertime, &QCheckBox::clicked, this, &TEarthPropFrm::cb_usertimeClick);
}

// Defined here, where WindowFields.h is included, because deleting the object behind window_ needs
// its complete type.
TEarthPropFrm::~TEarthPropFrm() = default;

void TEarthPropFrm::load()
{
    const RefillGuard guard(this);
    const luEarth& earth = editorDatabase().earth;
    window_->show(earth);
    // Non-zero counts as on, and Save writes 1, so a stored 5 becomes 1 after load and Save.
    cb_usertime->setChecked(earth.userTime != 0);
    tf_hour->setText(shortText(earth.hour));
    tf_min->setText(shortText(earth.minute));
    tf_sec->setText(shortText(earth.second));
    cb_atmos->setChecked(earth.atmosphere != 0);
    cb_sun->setChecked(earth.sun != 0);
    cb_moon->setChecked(earth.moon != 0);
    cb_stars->setChecked(earth.stars != 0);
    tf_exe->setText(heapText(earth.executable));
    tf_file->setText(heapText(earth.earthFile));
    // Needed because setChecked emits no clicked: without it the time fields would keep the state
    // of the record shown before.
    cb_usertimeClick();
}

void TEarthPropFrm::Save()
{
    luEarth& earth = editorDatabase().earth;
    window_->store(earth);
    earth.userTime = cb_usertime->isChecked() ? 1 : 0;
    // Stored with user time off too: greyed fields keep their text, so switching the option off
    // does not lose the time.
    earth.hour = low16(numberIn(tf_hour->text()));
    earth.minute = low16(numberIn(tf_min->text()));
    earth.second = low16(numberIn(tf_sec->text()));
    earth.atmosphere = cb_atmos->isChecked() ? 1 : 0;
    earth.sun = cb_sun->isChecked() ? 1 : 0;
    earth.moon = cb_moon->isChecked() ? 1 : 0;
    earth.stars = cb_stars->isChecked() ? 1 : 0;
    // The name is not checked in this method; igChoice refuses an empty one or one with a '/' when
    // core 2 is chosen.
    replaceHeapText(earth.executable, tf_exe->text());
    replaceHeapText(earth.earthFile, tf_file->text());
}

// Works from the present state of the box, not from a change, so load can call it as well.
void TEarthPropFrm::cb_usertimeClick()
{
    enableAll({lb_hour, tf_hour, lb_min, tf_min, lb_sec, tf_sec}, cb_usertime->isChecked());
}
