/*
 * Edits the database's current terrain, whose pointer load() picks up and the other methods reuse.
 * Most edits wait in the controls until Save(), but choosing another coordinate system writes the
 * typed offset to the record at once and converts it there. The combo position and the stored type
 * number are different things, and the table below translates between them in both directions. The
 * labels are derived from the combo position, so they are refreshed after it is set.
 */
#include "forms/TerrainFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>
#include <tuple>

#include "forms/EditorDatabase.h"
#include "forms/FrameControls.h"
#include "shared/ViewerDatabase.h"

namespace {

// The coordinate type of each position of the offset choice: XYZ, LLA, ECEF.
constexpr int kOffsetTypes[] = {0, 2, 1};
// An index into the table above, not a type number: position 1 holds type 2.
constexpr int kLlaPosition = 1;

// Reverse lookup of the table: type 2 is found at position 1 and type 1 at position 2. A type that
// is not in the table, such as 7, gives -1, which the callers treat as no choice.
int offsetPositionOf(int type)
{
    for (int at = 0; at < static_cast<int>(std::size(kOffsetTypes)); ++at)
        if (kOffsetTypes[at] == type)
            return at;
    return -1;
}

}  // namespace

TTerrainFrm::TTerrainFrm(QWidget* owner) : TPropFrame(owner, "TerrainFrm")
{
    auto* frameLayout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageControl");
    frameLayout->addWidget(pages);
    auto* page = new QWidget(pages);
    page->setObjectName("Terrain");
    pages->addTab(page, "Terrain");
    auto* dimensions = new QWidget(pages);
    dimensions->setObjectName("Dimensions");
    pages->addTab(dimensions, "Dimensions");
    auto* pageLayout = new QVBoxLayout(page);

    auto* fields = new QGridLayout;
    pageLayout->addLayout(fields);
    tf_name = makeEdit(page, "tf_name");
    tf_file = makeEdit(page, "tf_file");
    tf_file->setMinimumWidth(360);
    bt_file_terrain = new QToolButton(page);
    bt_file_terrain->setObjectName("bt_file_terrain");
    bt_file_terrain->setText("...");
    bt_file_terrain->setFixedSize(kGlyphSize, kGlyphSize);
    fileDialog_ = makeFileDialog(this, "OpenTerrainDlg");
    cb_disabled = makeCheck(page, "cb_disabled", "Disabled");
    fields->addWidget(makeLabel(page, "lb_name", "Name"), 0, 0);
    fields->addWidget(tf_name, 0, 1);
    fields->addWidget(makeLabel(page, "lb_file", "File"), 1, 0);
    fields->addWidget(tf_file, 1, 1);
    fields->addWidget(bt_file_terrain, 1, 2);
    fields->addWidget(cb_disabled, 2, 1);
    fields->setColumnStretch(3, 1);

    auto* groups = new QHBoxLayout;
    pageLayout->addLayout(groups);
    QGroupBox* offset = makeGroup(page, "gb_offset", "Terrain Offset");
    auto* offsetGrid = new QGridLayout(offset);
    // The items must stay in the order of kOffsetTypes, because the chosen position indexes that
    // table directly.
    cb_cType = makeCombo(offset, "cb_cType", false, {"XYZ", "LLA", "ECEF"});
    cb_cType->setToolTip("Coordinates System");
    offsetGrid->addWidget(cb_cType, 0, 1);
    lb_offsetX = makeLabel(offset, "lb_offsetX", "X");
    lb_offsetY = makeLabel(offset, "lb_offsetY", "Y");
    lb_offsetZ = makeLabel(offset, "lb_offsetZ", "Z");
    tf_offsetX = makeEdit(offset, "tf_offsetX");
    tf_offsetY = makeEdit(offset, "tf_offsetY");
    tf_offsetZ = makeEdit(offset, "tf_offsetZ");
    ut_offsetX = makeLabel(offset, "ut_offsetX", "m");
    ut_offsetY = makeLabel(offset, "ut_offsetY", "m");
    ut_offsetZ = makeLabel(offset, "ut_offsetZ", "m");
    int row = 1;
    // Lays out one row per axis, starting at row 1 because the combo box takes row 0. The row
    // number advances only with the last of the three widgets, so all three share a row.
    for (auto [label, edit, unit] :
         {std::tuple{lb_offsetX, tf_offsetX, ut_offsetX}, std::tuple{lb_offsetY, tf_offsetY, ut_offsetY},
          std::tuple{lb_offsetZ, tf_offsetZ, ut_offsetZ}}) {
        offsetGrid->addWidget(label, row, 0);
        offsetGrid->addWidget(edit, row, 1);
        offsetGrid->addWidget(unit, row++, 2);
    }
    offsetGrid->setColumnMinimumWidth(2, 20);

    QGroupBox* scale = makeGroup(page, "gb_scale", "Terrain Scale");
    auto* scaleGrid = new QGridLayout(scale);
    tf_scaleX = makeEdit(scale, "tf_scaleX");
    tf_scaleY = makeEdit(scale, "tf_scaleY");
    tf_scaleZ = makeEdit(scale, "tf_scaleZ");
    scaleGrid->addWidget(makeLabel(scale, "lb_scaleX", "X"), 0, 0);
    scaleGrid->addWidget(tf_scaleX, 0, 1);
    scaleGrid->addWidget(makeLabel(scale, "lb_scaleY", "Y"), 1, 0);
    scaleGrid->addWidget(tf_scaleY, 1, 1);
    scaleGrid->addWidget(makeLabel(scale, "lb_scaleZ", "Z"), 2, 0);
    scaleGrid->addWidget(tf_scaleZ, 2, 1);
    scaleGrid->setRowStretch(3, 1);
    groups->addWidget(offset);
    groups->addWidget(scale);
    groups->addStretch(1);
    pageLayout->addStretch(1);

    connect(bt_file_terrain, &QToolButton::clicked, this, &TTerrainFrm::bt_file_terrainClick);
    // Emitted for the user's choices only, so setting the position from showOffset() does not
    // start another conversion.
    connect(cb_cType, &QComboBox::activated, this, &TTerrainFrm::cb_cTypeChange);
}

// The pointer is taken over before it is tested: with no current terrain it becomes null, the
// controls keep their old contents, and Save() then does nothing. It has to run again whenever the
// current terrain changes or is deleted, since Save() writes through the pointer kept here.
void TTerrainFrm::load()
{
    const RefillGuard guard(this);
    luDatabase& db = editorDatabase();
    terrain_ = db.currentTerrain;
    if (!terrain_)
        return;
    tf_name->setText(heapText(terrain_->name));
    tf_file->setText(heapText(terrain_->file));
    cb_disabled->setChecked(terrain_->disabled != 0);
    showOffset();
    tf_scaleX->setText(realText(terrain_->scale.x));
    tf_scaleY->setText(realText(terrain_->scale.y));
    tf_scaleZ->setText(realText(terrain_->scale.z));
    // Comes after showOffset(), which sets the combo position that the labels depend on.
    showOffsetLabels();
}

void TTerrainFrm::Save()
{
    if (!terrain_)
        return;
    replaceHeapText(terrain_->name, tf_name->text());
    replaceHeapText(terrain_->file, tf_file->text());
    terrain_->disabled = cb_disabled->isChecked() ? 1 : 0;
    // With no item chosen the position is -1, which must not index the table; the stored type is
    // then kept while the numbers are still written.
    if (const int at = selectedPosition(cb_cType); at >= 0)
        terrain_->offset.ctype = kOffsetTypes[at];
    terrain_->offset.x = realIn(tf_offsetX->text());
    terrain_->offset.y = realIn(tf_offsetY->text());
    terrain_->offset.z = realIn(tf_offsetZ->text());
    terrain_->scale.x = realIn(tf_scaleX->text());
    terrain_->scale.y = realIn(tf_scaleY->text());
    terrain_->scale.z = realIn(tf_scaleZ->text());
}

// Needs a non-null terrain_; both callers test it first. The type is read from the record, not
// from the combo box, so after a conversion it shows what the record now holds.
void TTerrainFrm::showOffset()
{
    const WCoord& offset = terrain_->offset;
    const int at = offsetPositionOf(offset.ctype);
    // A type without a choice shows none, so that a release keeps it.
    choosePosition(cb_cType, at);
    // Metres to the centimetre, degrees to about a metre.
    const int decimals = offset.ctype == 0 || offset.ctype == 1 ? 2 : 5;
    tf_offsetX->setText(realText(offset.x, decimals));
    tf_offsetY->setText(realText(offset.y, decimals));
    // The third value is a length in every listed system, an altitude under LLA, so it gets two
    // decimals and not the five used for degrees.
    tf_offsetZ->setText(realText(offset.z, 2));
}

void TTerrainFrm::showOffsetLabels()
{
    const int q = selectedPosition(cb_cType);
    // No choice counts as degrees, which matches showOffset(), where a type other than 0 or 1 gets
    // five decimals. Position 2, ECEF, gives X, Y, Z in metres.
    const bool degrees = q == kLlaPosition || q < 0;
    lb_offsetX->setText(degrees ? "Lat" : "X");
    lb_offsetY->setText(degrees ? "Lon" : "Y");
    lb_offsetZ->setText(degrees ? "Alt" : "Z");
    // Only the first two units are hidden for degrees; the altitude keeps its "m".
    ut_offsetX->setVisible(!degrees);
    ut_offsetY->setVisible(!degrees);
}

// The typed numbers are still in the old system, so they go into the record before the conversion,
// while it carries the old type. Choosing LLA is position 1, hence convertTo(2). Skipping the copy
// would convert the last stored offset and lose what was typed.
void TTerrainFrm::cb_cTypeChange()
{
    if (!terrain_)
        return;
    WCoord& offset = terrain_->offset;
    offset.x = realIn(tf_offsetX->text());
    offset.y = realIn(tf_offsetY->text());
    offset.z = realIn(tf_offsetZ->text());
    if (const int q = selectedPosition(cb_cType); q >= 0)
        offset.convertTo(kOffsetTypes[q]);
    {
        // The inner braces end the guard as soon as the fields are refilled.
        const RefillGuard guard(this);
        showOffset();
    }
    showOffsetLabels();
}

// Only the text field changes here; the record gets the path at the next Save(). When chooseFile()
// returns false the field is left alone.
void TTerrainFrm::bt_file_terrainClick()
{
    QString file;
    if (chooseFile(fileDialog_, file))
        tf_file->setText(file);
}
