#pragma once
// The contract of every property frame docked in the main window's panel.

#include <QFrame>

class TPropFrame : public QFrame {
    Q_OBJECT
public:
    // Made hidden, owned by the main window; `name` is its object name.
    TPropFrame(QWidget* owner, const char* name);

    // Fills the controls from the database.
    virtual void load() = 0;
    // Copies the controls back into the database; the main window calls it whenever the
    // frame's edits must reach the database (release, Save, Save As).
    virtual void Save() = 0;
};
