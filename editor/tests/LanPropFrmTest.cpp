// The LAN frame: its fields against the LAN section, the disabled link, and the local
// address button in broadcast mode.

#include <gtest/gtest.h>

#include "FrameSupport.h"
#include "editor/BroadcastAddress.h"
#include "net/LocalAddress.h"

using namespace edtest;

namespace {

// Checks the LAN frame in both directions: edits made in its controls must land in the database's
// LAN section, and stored values must show once the frame is docked. The tests work on the
// database behind db(), and a choice made in the frame counts as stored after release. The last
// test checks the address rule on its own, without a frame.
class LanFrame : public FrameTest {};

TEST_F(LanFrame, EditsReachTheirFields)
{
    luLan& lan = db().lan;
    // The load test finds this box checked, so it is cleared first to make the closing "[x]" edit
    // a real change from 0 to 1.
    lan.disabled = 0;
    // The stored mode is the list position plus one, so "#3" gives 4. The address keeps 15
    // characters, 70000 wraps at 16 bits to 70000 - 65536 = 4464, and "010" is read as decimal 10,
    // not octal 8.
    runEdits("LAN", {
                        {"cb_conn_type", "#3", [&] { return num(lan.mode); }, "4"},
                        {"cb_conn_type", "#0", [&] { return num(lan.mode); }, "1"},
                        {"cb_conn_type", "#2", [&] { return num(lan.mode); }, "3"},
                        {"tf_ip_addr", "192.168.100.200.99", [&] { return std::string(lan.ip); }, "192.168.100.200"},
                        {"tf_in_port", "70000", [&] { return num(lan.dataPort); }, "4464"},
                        {"tf_cmd_port", "abc", [&] { return num(lan.commandPort); }, "0"},
                        {"tf_out_port", "-2", [&] { return num(lan.responsePort); }, "-2"},
                        {"tf_max_msg", "010", [&] { return num(lan.maxMessages); }, "10"},
                        {"tf_ghost", " 12x", [&] { return num(lan.ghostTime); }, "12"},
                        {"cb_LanDisabled", "[x]", [&] { return num(lan.disabled); }, "1"},
                    });
}

TEST_F(LanFrame, LoadShowsTheModeAndTheDisabledLink)
{
    dock("LAN");
    auto* mode = get<QComboBox>("cb_conn_type");
    EXPECT_EQ(mode->count(), 4);
    EXPECT_EQ(mode->itemText(3), "");
    EXPECT_EQ(mode->currentText(), "Multicast");
    EXPECT_EQ(get<QLineEdit>("tf_ip_addr")->text(), "10.1.2.3");
    EXPECT_EQ(get<QLineEdit>("tf_in_port")->text(), "3000");
    EXPECT_EQ(get<QLineEdit>("tf_cmd_port")->text(), "3001");
    EXPECT_EQ(get<QLineEdit>("tf_out_port")->text(), "3002");
    EXPECT_EQ(get<QLineEdit>("tf_max_msg")->text(), "7");
    EXPECT_EQ(get<QLineEdit>("tf_ghost")->text(), "20");
    EXPECT_EQ(get<QLineEdit>("tf_ghost")->toolTip(), "If zero, no ghosting");
    EXPECT_TRUE(get<QCheckBox>("cb_LanDisabled")->isChecked());
    EXPECT_EQ(get<QTabWidget>("PageControl")->tabText(0), "LAN Settings");
    release();
    // Docking and releasing without an edit must leave the stored mode alone.
    EXPECT_EQ(db().lan.mode, 2);
}

TEST_F(LanFrame, LocalAddressButtonFollowsTheStoredMode)
{
    db().lan.disabled = 0;
    const std::string local = getLocalIp();
    dock("LAN");
    EXPECT_EQ(get<QToolButton>("bt_ip")->toolTip(), "Use the actual local IP");
    // "Broadcast" chosen but not yet stored: the plain address.
    choose(get<QComboBox>("cb_conn_type"), 2);
    click(get<QToolButton>("bt_ip"));
    EXPECT_EQ(get<QLineEdit>("tf_ip_addr")->text().toStdString(), local);
    release();
    // Release turns list position 2 into mode 3; the second half depends on it, so a failure ends
    // the test here.
    ASSERT_EQ(db().lan.mode, 3);

    dock("LAN");
    click(get<QToolButton>("bt_ip"));
    const std::string shown = get<QLineEdit>("tf_ip_addr")->text().toStdString();
    EXPECT_EQ(shown, local.substr(0, local.rfind('.')) + ".255");
}

TEST(BroadcastAddress, ReplacesTheLastPartAfterTheFirstCharacter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"10.1.2.3", "10.1.2.255"},
        {"192.168.100.200", "192.168.100.255"},
        {"1.2.3.", "1.2.3.255"},
        {"localhost", "localhost"},
        {".5", ".5"},
        {"", ""},
        {"a.b", "a.255"},
    };
    // The last dot counts only when something stands before it: "a.b" becomes "a.255", but ".5"
    // stays as it is.
    for (const auto& [address, broadcast] : cases)
        EXPECT_EQ(broadcastAddress(address), broadcast) << address;
}

}  // namespace
