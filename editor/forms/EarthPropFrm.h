#pragma once
// The frame of the globe section: the window, the program and its earth file, the time
// of day and the sky.

#include <memory>

#include "forms/PropFrame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
struct WindowFields;

class TEarthPropFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TEarthPropFrm(QWidget* owner);
    ~TEarthPropFrm() override;

    void load() override;
    void Save() override;

    void cb_usertimeClick();

private:
    QTabWidget* pages_ = nullptr;
    std::unique_ptr<WindowFields> window_;
    QLineEdit *tf_exe = nullptr, *tf_file = nullptr;
    QCheckBox* cb_usertime = nullptr;
    QLabel *lb_hour = nullptr, *lb_min = nullptr, *lb_sec = nullptr;
    QLineEdit *tf_hour = nullptr, *tf_min = nullptr, *tf_sec = nullptr;
    QCheckBox *cb_atmos = nullptr, *cb_sun = nullptr, *cb_moon = nullptr, *cb_stars = nullptr;
};
