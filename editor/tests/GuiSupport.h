#pragma once
// The editor's window under test: the application made once per test program, a viewer
// home of the test's own, and the user's answers to dialogs given while they run.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "forms/EditorDatabase.h"
#include "forms/LumbraApplication.h"
#include "forms/MainApp.h"
#include "os/FileSystem.h"
#include "os/tests/TestProgram.h"
#include "shared/ViewerDatabase.h"

namespace edtest {

inline QApplication& app()
{
    static int argc = 1;
    static char name[] = "editor_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        auto* a = new QApplication(argc, argv);
        lumbraPrepareApplication(*a);
        return a;
    }();
    return *application;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& text, bool executable = false)
{
    std::ofstream(path, std::ios::binary) << text;
    if (executable)
        chmod(path.c_str(), 0755);
}

inline bool exists(const std::string& path) { return osIsRegularFile(path.c_str()) || osIsDirectory(path.c_str()); }

// The blank-separated words of a text, such as a tool's output.
inline std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> list;
    for (std::string w; in >> w;)
        list.push_back(w);
    return list;
}

inline const std::string fixture(const char* name) { return std::string(ORV_FIXTURES_DIR) + "/" + name; }

// Waits on the event loop until the condition holds; the bound only stops a hang.
inline bool
waitUntil(const std::function<bool()>& condition,
          int guardMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(proctest::kHangBound).count()))
{
    return QTest::qWaitFor(condition, guardMs);
}

// A viewer home of the test's own (never the build's): LUMBRA_DIR names it while the
// object lives; Data/Db holds Demo.lmb and default.db names it.
class TestHome {
public:
    TestHome()
    {
        const char* old = getenv("LUMBRA_DIR");
        hadOld_ = old != nullptr;
        if (old)
            old_ = old;
        dir = osMakeTempDir("editor_home_");
        osMakeDirs((dir + "/Data/Db").c_str());
        setenv("LUMBRA_DIR", dir.c_str(), 1);
        writeFile(db("Demo.lmb"), readFile(fixture("Demo.lmb")));
        writeFile(defaultDb(), db("Demo.lmb") + "\n");
    }
    ~TestHome()
    {
        if (hadOld_)
            setenv("LUMBRA_DIR", old_.c_str(), 1);
        else
            unsetenv("LUMBRA_DIR");
        osRemoveTree(dir.c_str());
    }
    std::string db(const std::string& name) const { return dir + "/Data/Db/" + name; }
    std::string defaultDb() const { return dir + "/default.db"; }

    std::string dir;

private:
    bool hadOld_ = false;
    std::string old_;
};

// The database lives as long as the program: each test starts it from the fixture, with
// no path, as a program start finds it.
inline void resetDatabase()
{
    app();
    luDatabase& db = editorDatabase();
    db.loadFrom(fixture("Demo.lmb").c_str());
    db.setPath(nullptr);
}

inline std::string messages(TMainApp& w) { return w.findChild<QTextEdit*>("tf_warnBox")->toPlainText().toStdString(); }

inline std::string lastMessage(TMainApp& w)
{
    const std::string all = messages(w);
    const size_t at = all.rfind('\n');
    return at == std::string::npos ? all : all.substr(at + 1);
}

inline QTreeWidgetItem* node(TMainApp& w, const char* caption)
{
    auto* tree = w.findChild<QTreeWidget*>("Categ");
    const QList<QTreeWidgetItem*> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A click of the user on a node of the tree (its parent opened first, so it can be seen).
inline void clickNode(TMainApp& w, QTreeWidgetItem* item)
{
    auto* tree = w.findChild<QTreeWidget*>("Categ");
    if (item->parent())
        item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

inline void clickNode(TMainApp& w, const char* caption) { clickNode(w, node(w, caption)); }

inline void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The user's answer to the next file dialog of that name: the file typed into its name
// field and confirmed, or a cancel when `file` is empty. `seen` tells that it was shown.
inline void answerFileDialog(TMainApp& w, const char* name, const std::string& file, bool* seen)
{
    auto* poll = new QTimer(&w);
    poll->setInterval(20);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, &w, name, file, seen, tries] {
        auto* dialog = w.findChild<QFileDialog*>(name);
        if (!dialog || !dialog->isVisible())
            return;
        if (seen)
            *seen = true;
        if (file.empty()) {
            poll->stop();
            poll->deleteLater();
            dialog->reject();
            return;
        }
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(file));
        // The dialog's name completion may have rewritten what was typed; and while its
        // window is not yet active it selects each folder the typed path passes through
        // without letting go of the last, so that it would open a folder rather than take
        // the name. Choosing the file clears that selection.
        const QStringList wanted{QString::fromStdString(file)};
        if (edit->text() != wanted.first() || dialog->selectedFiles() != wanted)
            dialog->selectFile(wanted.first());
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        // While it still reads its folder the dialog may turn the name down: again later,
        // for as long as a loaded machine may take (the bound only stops a hang).
        if (dialog->isVisible() && ++*tries < 1500)
            return;
        poll->stop();
        poll->deleteLater();
        if (dialog->isVisible()) {
            ADD_FAILURE() << name << " refused " << file;
            dialog->reject();
        }
    });
    poll->start();
}

// Closes the next message box, keeping its caption and text.
inline void answerMessageBox(TMainApp& w, QString* caption, QString* text)
{
    auto* poll = new QTimer(&w);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, caption, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        *caption = box->windowTitle();
        *text = box->text();
        box->accept();
    });
    poll->start();
}

// The window shown and drawn, as a user finds it.
inline bool showWindow(TMainApp& w)
{
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

}  // namespace edtest
