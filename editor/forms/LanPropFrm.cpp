/*
 * Edits the LAN link record of the editor database: mode, address, ports, message limit and ghost
 * time. load() copies the record into the controls and Save() copies it back, with numbers cut to
 * 16 bits. The Disabled box greys the link fields and hides the options, yet their values are
 * still saved. The address button fills the field from the local machine but stores nothing by
 * itself.
 */
#include "forms/LanPropFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/BroadcastAddress.h"
#include "forms/EditorDatabase.h"
#include "forms/FrameControls.h"
#include "net/LocalAddress.h"
#include "shared/ViewerDatabase.h"

namespace {
// The stored mode is the combo position plus 1, so Broadcast at position 2 is mode 3.
constexpr int kBroadcastMode = 3;
}

TLanPropFrm::TLanPropFrm(QWidget* owner) : TPropFrame(owner, "LanPropFrm")
{
    auto* frameLayout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl");
    frameLayout->addWidget(pages_);
    auto* page = new QWidget(pages_);
    page->setObjectName("Settings");
    pages_->addTab(page, "LAN Settings");
    auto* settings = new QVBoxLayout(page);

    auto* link = new QGridLayout;
    settings->addLayout(link);
    lb_conn_type = makeLabel(page, "lb_conn_type", "Mode");
    // The order of the items fixes the stored numbers: Unicast 1, Multicast 2, Broadcast 3 and the
    // blank item 4.
    cb_conn_type = makeCombo(page, "cb_conn_type", false, {"Unicast", "Multicast", "Broadcast", ""});
    lb_ip = makeLabel(page, "lb_ip", "IP");
    tf_ip_addr = makeEdit(page, "tf_ip_addr");
    tf_ip_addr->setAlignment(Qt::AlignRight);
    bt_ip = makeGlyph(page, "bt_ip", QStyle::SP_DriveNetIcon);
    bt_ip->setToolTip("Use the actual local IP");
    lb_in_port = makeLabel(page, "lb_in_port", "Update -> IG");
    tf_in_port = makeEdit(page, "tf_in_port");
    lb_cmd_port = makeLabel(page, "lb_cmd_port", "Control -> IG");
    tf_cmd_port = makeEdit(page, "tf_cmd_port");
    lb_out_port = makeLabel(page, "lb_out_port", "IG -> Resp");
    tf_out_port = makeEdit(page, "tf_out_port");
    link->addWidget(lb_conn_type, 0, 0);
    link->addWidget(cb_conn_type, 0, 1);
    link->addWidget(lb_ip, 1, 0);
    link->addWidget(tf_ip_addr, 1, 1);
    link->addWidget(bt_ip, 1, 2);
    link->addWidget(lb_in_port, 2, 0);
    link->addWidget(tf_in_port, 2, 1);
    link->addWidget(lb_cmd_port, 3, 0);
    link->addWidget(tf_cmd_port, 3, 1);
    link->addWidget(lb_out_port, 4, 0);
    link->addWidget(tf_out_port, 4, 1);
    link->setColumnMinimumWidth(1, 220);
    // The empty column 3 takes all the spare width, so the fields keep to the left.
    link->setColumnStretch(3, 1);

    gb_options = makeGroup(page, "gb_options", "Options");
    auto* options = new QGridLayout(gb_options);
    tf_max_msg = makeEdit(gb_options, "tf_max_msg");
    tf_ghost = makeEdit(gb_options, "tf_ghost");
    tf_ghost->setToolTip("If zero, no ghosting");
    // The labels of this group are not kept in fields, because the group is shown or hidden as a
    // whole.
    options->addWidget(makeLabel(gb_options, "lb_max_msg", "Max Msg / Frame"), 0, 0);
    options->addWidget(tf_max_msg, 0, 1);
    options->addWidget(makeLabel(gb_options, "lb_ghost", "Ghost Time"), 1, 0);
    options->addWidget(tf_ghost, 1, 1);
    options->addWidget(makeLabel(gb_options, "ut_ghost", "sec"), 1, 2);
    auto* groups = new QHBoxLayout;
    groups->addWidget(gb_options);
    groups->addStretch(1);
    settings->addLayout(groups);
    settings->addStretch(1);
    cb_LanDisabled = makeCheck(page, "cb_LanDisabled", "Disabled");
    settings->addWidget(cb_LanDisabled, 0, Qt::AlignLeft);

    connect(cb_LanDisabled, &QCheckBox::clicked, this, &TLanPropFrm::cb_LanDisabledClick);
    connect(bt_ip, &QToolButton::clicked, this, &TLanPropFrm::bt_ipClick);
}

void TLanPropFrm::load()
{
    const RefillGuard guard(this);
    const luLan& lan = editorDatabase().lan;
    // Mode 1 chooses position 0. A mode outside 1 to 4 leaves nothing chosen, and Save() then
    // keeps the stored number.
    choosePosition(cb_conn_type, lan.mode - 1);
    tf_ip_addr->setText(QString::fromLocal8Bit(lan.ip));
    tf_in_port->setText(shortText(lan.dataPort));
    tf_cmd_port->setText(shortText(lan.commandPort));
    tf_out_port->setText(shortText(lan.responsePort));
    tf_max_msg->setText(shortText(lan.maxMessages));
    tf_ghost->setText(shortText(lan.ghostTime));
    cb_LanDisabled->setChecked(lan.disabled != 0);
    // Setting the box emits no click, so the enabled states are brought in line by hand; otherwise
    // they would be those of the previous load.
    cb_LanDisabledClick();
}

void TLanPropFrm::Save()
{
    luLan& lan = editorDatabase().lan;
    // A mode without an item (none chosen) stays as stored.
    if (const int at = selectedPosition(cb_conn_type); at >= 0)
        lan.mode = at + 1;
    // The temporary byte array lives until the end of this statement, so the pointer is valid
    // throughout the call.
    lan.setIp(tf_ip_addr->text().toLocal8Bit().constData());
    // The three ports are 16-bit signed fields: a typed 50000 is stored as -15536, which has the
    // same bits, and load() shows it in that form.
    lan.dataPort = low16(numberIn(tf_in_port->text()));
    lan.commandPort = low16(numberIn(tf_cmd_port->text()));
    lan.responsePort = low16(numberIn(tf_out_port->text()));
    lan.maxMessages = low16(numberIn(tf_max_msg->text()));
    lan.ghostTime = low16(numberIn(tf_ghost->text()));
    lan.disabled = cb_LanDisabled->isChecked() ? 1 : 0;
}

void TLanPropFrm::cb_LanDisabledClick()
{
    // Disabling discards nothing: the fields keep their text, and clearing the box makes them
    // editable again.
    const bool enabled = !cb_LanDisabled->isChecked();
    enableAll({lb_conn_type, cb_conn_type, lb_ip, tf_ip_addr, bt_ip, lb_in_port, tf_in_port, lb_cmd_port, tf_cmd_port,
               lb_out_port, tf_out_port},
              enabled);
    gb_options->setVisible(enabled);
}

void TLanPropFrm::bt_ipClick()
{
    // The stored mode, not the choice not yet saved.
    std::string address = getLocalIp();
    // Choosing Broadcast therefore affects this button only after Save() has run, for example when
    // the frame is left and opened again.
    if (editorDatabase().lan.mode == kBroadcastMode)
        address = broadcastAddress(address);
    // Replaces whatever was typed; the database takes the address at the next Save().
    tf_ip_addr->setText(QString::fromLocal8Bit(address.c_str()));
}
