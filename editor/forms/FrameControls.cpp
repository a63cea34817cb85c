/*
 * Holds the helpers that the property frames share: conversions between field values and text,
 * positions in combos and radio groups, factories for named controls, and the signal block for a
 * refill. Positions count from 0, with -1 for no choice, so a frame can leave a stored value alone
 * when nothing is chosen. The factories hand ownership to the parent widget through Qt, and the
 * caller keeps a plain pointer.
 */
#include "forms/FrameControls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>

#include <cstdlib>

#include "editor/NumberText.h"
#include "foundation/StringHelpers.h"

// Wraps instead of clamping: 40000 becomes -25536. That text read back gives the same 16 bits, so
// a value shown and saved unchanged stays as it was.
int16_t low16(int64_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

int64_t numberIn(const QString& text) { return decimalOf(text.toLocal8Bit().constData()); }

QString shortText(int16_t value) { return QString::asprintf("%hd", value); }

double realIn(const QString& text) { return decimalRealOf(text.toLocal8Bit().constData()); }

QString realText(double value, int decimals) { return QString::fromLocal8Bit(fmtReal(value, decimals)); }

QString heapText(const char* text) { return QString::fromLocal8Bit(text ? text : ""); }

void replaceHeapText(char*& field, const QString& text)
{
    // The old block is released with free(), so the field must be null or hold a block that free()
    // accepts. The field owns the new copy.
    char* copy = strDup(text.toLocal8Bit().constData());
    free(field);
    field = copy;
}

int selectedPosition(const QComboBox* combo)
{
    const int at = combo->currentIndex();
    if (at < 0)
        return -1;
    // An editable combo keeps its current index while other text is typed, so the index alone
    // would report an item that is no longer shown.
    if (combo->isEditable() && combo->currentText() != combo->itemText(at))
        return -1;
    return at;
}

// With 4 items, 0 to 3 are chosen as given; 4 or -1 clears the choice.
void choosePosition(QComboBox* combo, int at) { combo->setCurrentIndex(at >= 0 && at < combo->count() ? at : -1); }

int checkedPosition(const QButtonGroup* group)
{
    const QList<QAbstractButton*> buttons = group->buttons();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

void checkPosition(QButtonGroup* group, int at)
{
    const QList<QAbstractButton*> buttons = group->buttons();
    if (at >= 0 && at < buttons.size()) {
        buttons[at]->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    group->setExclusive(false);
    for (QAbstractButton* button : buttons)
        button->setChecked(false);
    // Turned back on only after all buttons are cleared, so that later clicks again leave a single
    // one checked.
    group->setExclusive(true);
}

QComboBox* makeCombo(QWidget* parent, const char* name, bool editable, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // Qt makes the first added item current; this undoes it, so a new combo starts with nothing
    // chosen.
    combo->setCurrentIndex(-1);
    return combo;
}

QLineEdit* makeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLabel* makeLabel(QWidget* parent, const char* name, const char* caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const char* caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    return group;
}

QListWidget* makeList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QToolButton* makeGlyph(QWidget* parent, const char* name, QStyle::StandardPixmap glyph)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setIconSize(QSize(kGlyphBase, kGlyphBase));
    // 24 * 5 / 4 gives a button of 30 pixels around an icon of 24.
    button->setFixedSize(kGlyphSize, kGlyphSize);
    return button;
}

QFileDialog* makeFileDialog(QWidget* parent, const char* name)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

bool chooseFile(QFileDialog* dialog, QString& file)
{
    // Without the variable the dialog stays in the folder it was in.
    if (const char* home = getenv("LUMBRA_DIR"))
        dialog->setDirectory(QString::fromLocal8Bit(home));
    // On a cancel the caller's file text is left untouched.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    file = dialog->selectedFiles().first();
    return true;
}

void enableAll(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

// Covers the child widgets that exist at this moment; they must outlive the guard. Handlers that a
// refill needs have to be called directly.
RefillGuard::RefillGuard(QWidget* frame)
{
    // Widgets only: the views' own models and selection models must still tell their views.
    for (QWidget* w : frame->findChildren<QWidget*>())
        blockers_.push_back(std::make_unique<QSignalBlocker>(w));
}

// Defined here because the header only declares QSignalBlocker, and deleting the blockers needs
// the full type. Each one puts back the state its widget had before.
RefillGuard::~RefillGuard() = default;
