#pragma once
// The frame of the engine section: the real-time clock's rates and the image generator
// that Run IG starts.

#include "forms/PropFrame.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class TEngineFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TEngineFrm(QWidget* owner);

    void load() override;
    void Save() override;

    void cb_max_speedClick();
    void cb_diguyClick();
    void tf_ig_hzExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* gb_rtc = nullptr;
    QCheckBox* cb_max_speed = nullptr;
    QLabel *lb_base_hz = nullptr, *ut_base_hz = nullptr;
    QLineEdit* tf_base_hz = nullptr;
    QCheckBox* cb_ig_speed = nullptr;
    QLabel *lb_ig_hz = nullptr, *ut_ig_hz = nullptr;
    QLineEdit* tf_ig_hz = nullptr;
    QGroupBox* gb_exe = nullptr;
    QGroupBox* rg_core = nullptr;
    QButtonGroup* coreButtons_ = nullptr;
    QCheckBox* cb_diguy = nullptr;
};
