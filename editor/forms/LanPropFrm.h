#pragma once
// The frame of the LAN link: the mode, the address and ports the image generator binds,
// and how many messages it takes per frame.

#include "forms/PropFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

class TLanPropFrm : public TPropFrame {
    Q_OBJECT
public:
    explicit TLanPropFrm(QWidget* owner);

    void load() override;
    void Save() override;

    void cb_LanDisabledClick();
    void bt_ipClick();

private:
    QTabWidget* pages_ = nullptr;
    QLabel *lb_conn_type = nullptr, *lb_ip = nullptr, *lb_in_port = nullptr, *lb_cmd_port = nullptr,
           *lb_out_port = nullptr;
    QComboBox* cb_conn_type = nullptr;
    QLineEdit* tf_ip_addr = nullptr;
    QToolButton* bt_ip = nullptr;
    QLineEdit *tf_in_port = nullptr, *tf_cmd_port = nullptr, *tf_out_port = nullptr;
    QGroupBox* gb_options = nullptr;
    QLineEdit *tf_max_msg = nullptr, *tf_ghost = nullptr;
    QCheckBox* cb_LanDisabled = nullptr;
};
