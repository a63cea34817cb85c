/*
 * Builds the terrain page and moves data between its controls and the terrain section of the
 * shared editor database. load() fills the controls from the section and Save() writes the
 * conversion fields back, while moving, deleting and adding change the database list at once.
 * Those edits then go through reload(), which saves before it loads so that typed conversion
 * values survive the refill. The coordinate combo works by position, and a small table translates
 * positions to stored types in both directions. Other frames learn of list changes and opened
 * terrains through the two signals.
 */
#include "forms/TerrainListFrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>
#include <tuple>

#include "forms/EditorDatabase.h"
#include "forms/FrameControls.h"
#include "forms/RecordList.h"
#include "shared/ViewerDatabase.h"

namespace {

// The coordinate type of each position of "Transform to"; type 4 has none.
constexpr int kRefTypes[] = {0, 1, 2, 3, 5};
// Positions in the combo, not stored types: LLA is type 2 at position 2, but FLAT is type 5 at
// position 4.
constexpr int kLlaPosition = 2, kFlatPosition = 4;

// Inverse of the table: type 5 gives position 4, while type 4 or an unknown type gives -1, which
// load() passes on as "no choice".
int refPositionOf(int type)
{
    for (int at = 0; at < static_cast<int>(std::size(kRefTypes)); ++at)
        if (kRefTypes[at] == type)
            return at;
    return -1;
}

}  // namespace

TTerrainListFrm::TTerrainListFrm(QWidget* owner) : TPropFrame(owner, "TerrainListFrm")
{
    auto* frameLayout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageControl");
    frameLayout->addWidget(pages);
    auto* page = new QWidget(pages);
    page->setObjectName("TerrainList");
    pages->addTab(page, "Terrain List");
    auto* columns = new QHBoxLayout(page);

    auto* listColumn = new QVBoxLayout;
    columns->addLayout(listColumn);
    listColumn->addWidget(makeLabel(page, "lb_terrainCaption", "Terrains"));
    lb_terrain = makeList(page, "lb_terrain");
    lb_terrain->setMinimumWidth(260);
    listColumn->addWidget(lb_terrain, 1);
    auto* buttons = new QHBoxLayout;
    listColumn->addLayout(buttons);
    bt_up = makeGlyph(page, "bt_up", QStyle::SP_ArrowUp);
    bt_down = makeGlyph(page, "bt_down", QStyle::SP_ArrowDown);
    bt_del = makeGlyph(page, "bt_del", QStyle::SP_TrashIcon);
    for (QToolButton* b : {bt_up, bt_down, bt_del})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* adding = new QHBoxLayout;
    listColumn->addLayout(adding);
    tf_terrain_name = makeEdit(page, "tf_terrain_name");
    bt_new_terrain = makeGlyph(page, "bt_new_terrain", QStyle::SP_FileDialogNewFolder);
    adding->addWidget(makeLabel(page, "lb_terrain_name", "Name"));
    adding->addWidget(tf_terrain_name, 1);
    adding->addWidget(bt_new_terrain);

    QGroupBox* conversion = makeGroup(page, "gb_conversion", "Entities Coords Conversion");
    auto* grid = new QGridLayout(conversion);
    // The items must stay in the order of kRefTypes, because Save() uses the chosen position as an
    // index into that table.
    cb_refType = makeCombo(conversion, "cb_refType", false, {"XYZ", "ECEF", "LLA", "UTM", "FLAT"});
    cb_refType->setToolTip("Database internal coordinates");
    grid->addWidget(makeLabel(conversion, "lb_refType", "Transform to"), 0, 0);
    grid->addWidget(cb_refType, 0, 1);
    lb_refX = makeLabel(conversion, "lb_refX", "Offset X");
    lb_refY = makeLabel(conversion, "lb_refY", "Offset Y");
    lb_refZ = makeLabel(conversion, "lb_refZ", "Offset Z");
    tf_refX = makeEdit(conversion, "tf_refX");
    tf_refY = makeEdit(conversion, "tf_refY");
    tf_refZ = makeEdit(conversion, "tf_refZ");
    ut_refX = makeLabel(conversion, "ut_refX", "m");
    ut_refY = makeLabel(conversion, "ut_refY", "m");
    ut_refZ = makeLabel(conversion, "ut_refZ", "m");
    // Row 0 holds the combo. The loop fills rows 1 to 3 and leaves row at 4 for Psio, and the
    // empty row 5 then takes the spare height.
    int row = 1;
    for (auto [label, edit, unit] : {std::tuple{lb_refX, tf_refX, ut_refX}, std::tuple{lb_refY, tf_refY, ut_refY},
                                     std::tuple{lb_refZ, tf_refZ, ut_refZ}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(unit, row++, 2);
    }
    lb_psio = makeLabel(conversion, "lb_psio", "Psio");
    tf_psio = makeEdit(conversion, "tf_psio");
    grid->addWidget(lb_psio, row, 0);
    grid->addWidget(tf_psio, row++, 1);
    grid->setRowStretch(row, 1);
    // Keeps the unit column open when cb_refTypeChange() hides the unit labels, so the edits don't
    // change width with the type.
    grid->setColumnMinimumWidth(2, 20);
    auto* right = new QVBoxLayout;
    right->addWidget(conversion);
    right->addStretch(1);
    columns->addLayout(right);
    columns->addStretch(1);

    // Bound to the selection rather than to a click, so moving through the list with the keyboard
    // also changes the current terrain.
    connect(lb_terrain, &QListWidget::itemSelectionChanged, this, &TTerrainListFrm::lb_terrainClick);
    connect(lb_terrain, &QListWidget::itemDoubleClicked, this, &TTerrainListFrm::lb_terrainDblClick);
    connect(bt_up, &QToolButton::clicked, this, &TTerrainListFrm::bt_upClick);
    connect(bt_down, &QToolButton::clicked, this, &TTerrainListFrm::bt_downClick);
    connect(bt_del, &QToolButton::clicked, this, &TTerrainListFrm::bt_delClick);
    connect(bt_new_terrain, &QToolButton::clicked, this, &TTerrainListFrm::bt_new_terrainClick);
    // activated comes only from a choice by the user. Setting the combo from code doesn't raise
    // it, which is why load() calls the handler itself.
    connect(cb_refType, &QComboBox::activated, this, &TTerrainListFrm::cb_refTypeChange);
}

void TTerrainListFrm::load()
{
    // Lives until load() returns, so the whole refill runs under it, including the final
    // cb_refTypeChange().
    const RefillGuard guard(this);
    luDatabase& db = editorDatabase();
    fillRecordList(lb_terrain, db.terrains.terrains, db.currentTerrain);
    // Every reload passes here, so a name typed but not yet added is dropped by a move or a delete
    // too.
    tf_terrain_name->clear();
    const WCoord& ref = db.terrains.reference;
    tf_refX->setText(realText(ref.x));
    tf_refY->setText(realText(ref.y));
    tf_refZ->setText(realText(ref.z));
    tf_psio->setText(realText(db.terrains.psio));
    // A type without a position shows no choice, so that a release keeps it.
    choosePosition(cb_refType, refPositionOf(ref.ctype));
    cb_refTypeChange();
}

void TTerrainListFrm::Save()
{
    luTerrains& terrains = editorDatabase().terrains;
    // The three values are stored whatever the type, even when LLA has greyed the edits out.
    terrains.reference.x = realIn(tf_refX->text());
    terrains.reference.y = realIn(tf_refY->text());
    terrains.reference.z = realIn(tf_refZ->text());
    terrains.psio = static_cast<float>(realIn(tf_psio->text()));
    // With no position chosen the stored type stays as it is. Without the test, -1 would index
    // before the start of the table.
    if (const int at = selectedPosition(cb_refType); at >= 0)
        terrains.reference.ctype = kRefTypes[at];
}

void TTerrainListFrm::reload()
{
    // Must come first, since load() overwrites the edits with the stored values.
    Save();
    load();
}

// Adapts captions, units and enabled state to the chosen position. FLAT, for example, shows Lat,
// Lon and Alt as editable, hides the units and enables Psio. With no choice (-1) the captions read
// Offset, the edits stay enabled, and the units are hidden.
void TTerrainListFrm::cb_refTypeChange()
{
    const int p = selectedPosition(cb_refType);
    const bool geodetic = p == kLlaPosition || p == kFlatPosition;
    lb_refX->setText(geodetic ? "Lat" : "Offset X");
    lb_refY->setText(geodetic ? "Lon" : "Offset Y");
    lb_refZ->setText(geodetic ? "Alt" : "Offset Z");
    enableAll({lb_refX, tf_refX, lb_refY, tf_refY, lb_refZ, tf_refZ}, p != kLlaPosition);
    const bool metresXY = p == 0 || p == 1 || p == 3;
    ut_refX->setVisible(metresXY);
    ut_refY->setVisible(metresXY);
    ut_refZ->setVisible(p == 0 || p == 3);
    enableAll({lb_psio, tf_psio}, p == kFlatPosition);
}

void TTerrainListFrm::lb_terrainClick()
{
    luDatabase& db = editorDatabase();
    // With no record behind the selection, the previous current terrain is kept.
    if (luTerrain* terrain = recordOf(selectedLine(lb_terrain), db.terrains.terrains))
        db.currentTerrain = terrain;
}

void TTerrainListFrm::lb_terrainDblClick()
{
    luTerrain* terrain = recordOf(selectedLine(lb_terrain), editorDatabase().terrains.terrains);
    if (terrain)
        emit terrainOpened(terrain);
}

void TTerrainListFrm::bt_upClick()
{
    // When nothing was moved the frame is left alone: no save, no refill and no signal.
    if (!moveSelected(lb_terrain, editorDatabase().terrains.terrains, -1))
        return;
    reload();
    emit terrainsChanged();
}

void TTerrainListFrm::bt_downClick()
{
    // One place per press, as up moves it.
    if (!moveSelected(lb_terrain, editorDatabase().terrains.terrains, 1))
        return;
    reload();
    emit terrainsChanged();
}

void TTerrainListFrm::bt_delClick()
{
    luDatabase& db = editorDatabase();
    luTerrain* terrain = recordOf(selectedLine(lb_terrain), db.terrains.terrains);
    // Without a selected record nothing is removed or announced.
    if (!terrain)
        return;
    db.removeTerrain(terrain);
    reload();
    emit terrainsChanged();
}

void TTerrainListFrm::bt_new_terrainClick()
{
    // A name that exists already adds nothing.
    if (!editorDatabase().addTerrain(tf_terrain_name->text().toLocal8Bit().constData()))
        return;
    // Sent before the reload here, so directly connected receivers run while this frame still
    // shows the old list and its typed conversion values are not yet saved.
    emit terrainsChanged();
    reload();
}
