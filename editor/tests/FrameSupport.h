#pragma once
// The property frames under test: the editor on a home of the test's own whose database
// has every field off its default, the user's edits in a docked frame, and tables of
// edits each checked against the field it must reach.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GuiSupport.h"
#include "forms/EarthPropFrm.h"
#include "forms/EngineFrm.h"
#include "forms/LanPropFrm.h"
#include "forms/ModelFrm.h"
#include "forms/ModelListFrm.h"
#include "forms/OsgPropFrm.h"
#include "forms/PropFrame.h"
#include "forms/SceneFrm.h"
#include "forms/TerrainFrm.h"
#include "forms/TerrainListFrm.h"

namespace edtest {

// A number as the tables write it: integers plain, reals with "%g".
inline std::string num(long long value) { return std::to_string(value); }
inline std::string num(int value) { return std::to_string(value); }
inline std::string num(int16_t value) { return std::to_string(value); }
inline std::string num(double value)
{
    char text[64];
    snprintf(text, sizeof text, "%g", value);
    return text;
}
inline std::string num(float value) { return num(static_cast<double>(value)); }

// One user edit and where it must land: `input` is the text typed over the field, "[x]"
// a click on a box or button, "#N" the item at position N chosen (a combo or a radio
// group); `field` reads the stored value back as a text.
struct Edit {
    const char* control;
    const char* input;
    std::function<std::string()> field;
    std::string stored;
};

// An X server of the test's own, for a test that moves the input focus: the run's server
// is shared by parallel tests, which take the focus from each other. Started before the
// application connects; it ends by itself once the program's connection closes. False
// when the application is already connected elsewhere (the program run by hand).
inline bool useOwnDisplay()
{
    if (QApplication::instance())
        return false;
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const pid_t server = fork();
    if (server == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-terminate", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetDatabase();
        writeFile(home.db("AllFields.lmb"), readFile(fixture("AllFields.lmb")));
        writeFile(home.defaultDb(), home.db("AllFields.lmb") + "\n");
        window = std::make_unique<TMainApp>();
        ASSERT_TRUE(showWindow(*window));
        ASSERT_EQ(lastMessage(*window), "Loaded:  " + home.db("AllFields.lmb"));
    }

    luDatabase& db() { return editorDatabase(); }
    TPropFrame* frame() { return window->currentFrame(); }

    // A control of the docked frame.
    template <class T>
    T* get(const char* name)
    {
        T* control = frame() ? frame()->findChild<T*>(name) : nullptr;
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    void dock(const char* node)
    {
        clickNode(*window, node);
        ASSERT_NE(frame(), nullptr) << node;
    }
    // Leaves the frame for a node that docks none: the frame's Save runs.
    void release() { clickNode(*window, "Unreal"); }

    // Brings the page that holds the control to the front, as the user would.
    void reveal(QWidget* control)
    {
        for (QWidget* w = control; w && w != frame(); w = w->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
                if (auto* pages = qobject_cast<QTabWidget*>(stack->parentWidget()))
                    pages->setCurrentWidget(w);
    }

    void showPage(const char* pages, int at)
    {
        auto* tabs = get<QTabWidget>(pages);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(at).center());
    }

    void type(QLineEdit* edit, const QString& text)
    {
        reveal(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    void choose(QComboBox* combo, int at)
    {
        reveal(combo);
        combo->setCurrentIndex(at);
        emit combo->activated(at);
    }

    void clickLine(QListWidget* list, int row)
    {
        reveal(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void clickLine(QListWidget* list, const char* text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text;
        clickLine(list, list->row(found.first()));
    }
    // A double click as the user gives it: the first press picks the line.
    void doubleClickLine(QListWidget* list, int row)
    {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList lines(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // A click on a button; a box takes it on its mark, not across the whole width.
    void press(QWidget* button)
    {
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        else
            QTest::mouseClick(button, Qt::LeftButton);
    }

    // The user's edit of a control of the docked frame.
    void apply(const char* control, const char* input)
    {
        QWidget* w = get<QWidget>(control);
        if (!w)
            return;
        reveal(w);
        const std::string in = input;
        if (in == "[x]") {
            press(w);
        } else if (in[0] == '#') {
            const int at = std::stoi(in.substr(1));
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                choose(combo, at);
            } else {
                const QList<QRadioButton*> buttons = w->findChildren<QRadioButton*>();
                ASSERT_LT(at, buttons.size()) << control;
                press(buttons[at]);
            }
        } else {
            auto* edit = qobject_cast<QLineEdit*>(w);
            ASSERT_NE(edit, nullptr) << control;
            type(edit, QString::fromLocal8Bit(input));
        }
    }

    // Each edit on the frame of a node, docked afresh and released, in the table's order.
    void runEdits(const char* node, const std::vector<Edit>& edits)
    {
        for (const Edit& e : edits) {
            dock(node);
            apply(e.control, e.input);
            release();
            EXPECT_EQ(e.field(), e.stored) << node << ": " << e.control << " <- " << e.input;
        }
    }

    // The whole file as the database would be saved now.
    std::string saved()
    {
        const std::string path = home.dir + "/check.lmb";
        db().save(path.c_str());
        return readFile(path);
    }

    TestHome home;
    std::unique_ptr<TMainApp> window;
};

}  // namespace edtest
