#pragma once
// The controls of the property frames and the number texts they show and read: made
// with their form names, filled under a signal block, read back by the frames' rules.

#include <QSize>
#include <QString>
#include <QStyle>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSignalBlocker;
class QToolButton;
class QWidget;

// The glyph buttons are a quarter larger than the usual 24 pixels.
inline constexpr int kGlyphBase = 24;
inline constexpr int kGlyphSize = kGlyphBase * 5 / 4;

// The low 16 bits of a number, as a 16-bit field keeps them.
int16_t low16(int64_t value);
// The decimal number at the start of a text (0 without one).
int64_t numberIn(const QString& text);
// A 16-bit field as "%hd" shows it.
QString shortText(int16_t value);
// The decimal real number at the start of a text (decimalRealOf: 0 without one).
double realIn(const QString& text);
// A real at the automatic precision, or with a number of decimals.
QString realText(double value, int decimals = -1);
// A text for a heap field (a null field shows empty), and the fresh heap copy of a text
// that replaces it.
QString heapText(const char* text);
void replaceHeapText(char*& field, const QString& text);

// The position of the chosen item; -1 when none is chosen or its text was typed over.
int selectedPosition(const QComboBox* combo);
// Chooses the item at a position; any other position leaves none chosen.
void choosePosition(QComboBox* combo, int at);
// The position of the checked button of a radio group; -1 when none is.
int checkedPosition(const QButtonGroup* group);
// Checks the button at a position; any other position leaves none checked.
void checkPosition(QButtonGroup* group, int at);

QComboBox* makeCombo(QWidget* parent, const char* name, bool editable, const QStringList& items = {});
QLineEdit* makeEdit(QWidget* parent, const char* name);
QLabel* makeLabel(QWidget* parent, const char* name, const char* caption);
QCheckBox* makeCheck(QWidget* parent, const char* name, const char* caption);
QGroupBox* makeGroup(QWidget* parent, const char* name, const char* caption);
QListWidget* makeList(QWidget* parent, const char* name);
QToolButton* makeGlyph(QWidget* parent, const char* name, QStyle::StandardPixmap glyph);
// The non-native file-open dialog of a "..." button, and its run from the viewer home:
// true with the full name of the file chosen.
QFileDialog* makeFileDialog(QWidget* parent, const char* name);
bool chooseFile(QFileDialog* dialog, QString& file);

// Enables or disables each widget of a list.
void enableAll(std::initializer_list<QWidget*> widgets, bool enabled);

// Blocks every control of the frame for a refill, so that nothing it does reaches a handler.
class RefillGuard {
public:
    explicit RefillGuard(QWidget* frame);
    ~RefillGuard();

private:
    std::vector<std::unique_ptr<QSignalBlocker>> blockers_;
};
