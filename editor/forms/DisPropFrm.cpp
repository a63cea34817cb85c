/*
 * Shows and stores the settings of the DIS link and edits the map from entity types to models. The
 * settings page moves values between widgets and luDis through load and Save, while the mapping
 * page changes the records directly. Each show of that page refills the kinds, the entry fields
 * and the type list; a click on a line then makes its entry current, and the part and model
 * handlers write to it. Lines and model items hold raw addresses, which are looked up in the
 * database before use. With currentEntry_ null, the entry fields are emptied and those handlers do
 * nothing.
 */
#include "forms/DisPropFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/EditorDatabase.h"
#include "forms/FrameControls.h"
#include "net/LocalAddress.h"
#include "shared/ViewerDatabase.h"

namespace {

constexpr int kEntryRole = Qt::UserRole;  // the map entry of a type-list line
// QComboBox::addItem stores its user data under Qt::UserRole, so itemData with this role reads it
// back. Sharing the number with kEntryRole is no clash, as the two are used on different widgets.
constexpr int kValueRole = Qt::UserRole;  // the value of a name item, the model of a model item

// Compares addresses and never reads through `entry`, so it can be asked about a record that is
// already gone. The whole map is searched, whatever the kind.
bool inMap(const luDis& dis, const EntityType* entry)
{
    for (int i = 0; i < dis.map.count; ++i)
        if (dis.map.items[i] == entry)
            return true;
    return false;
}

// Turns the address kept in a combo item back into a model, but only if the database still lists
// it. The address is compared, not followed, so a stale item gives null.
luModel* modelOf(const QVariant& data)
{
    auto* model = reinterpret_cast<luModel*>(data.value<quintptr>());
    const DArray<luModel>& models = editorDatabase().models.models;
    for (int i = 0; i < models.count; ++i)
        if (models.items[i] == model)
            return model;
    return nullptr;
}

// Refills a name combo ("(value) name", each item holding its value) and chooses the
// item of `value`; with `starIfNegative` a negative value shows "*".
void fillNames(QComboBox* combo, const DArray<TypePair>& names, int value, bool starIfNegative)
{
    combo->clear();
    // The first of several equal values is chosen. -1 stays when the list lacks the value, and the
    // combo then shows no choice.
    int chosen = -1;
    for (int i = 0; i < names.count; ++i) {
        combo->addItem(QString::asprintf("(%d) %s", names.items[i]->value, names.items[i]->name),
                       names.items[i]->value);
        if (names.items[i]->value == value && chosen < 0)
            chosen = i;
    }
    combo->setCurrentIndex(chosen);
    // Has to follow setCurrentIndex, which rewrites the edit text and would wipe the star.
    if (starIfNegative && value < 0)
        combo->setEditText("*");
}

}  // namespace

TDisPropFrm::TDisPropFrm(QWidget* owner) : TPropFrame(owner, "DisPropFrm")
{
    auto* frameLayout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl");
    frameLayout->addWidget(pages_);

    // "DIS Settings"
    settingsPage_ = new QWidget(pages_);
    settingsPage_->setObjectName("Settings");
    pages_->addTab(settingsPage_, "DIS Settings");
    auto* settings = new QVBoxLayout(settingsPage_);
    auto* link = new QGridLayout;
    settings->addLayout(link);
    lb_disver = makeLabel(settingsPage_, "lb_disver", "DIS Version");
    cb_disver = makeCombo(settingsPage_, "cb_disver", true, {"6", "7"});
    lb_ip = makeLabel(settingsPage_, "lb_ip", "IP");
    tf_ip_addr = makeEdit(settingsPage_, "tf_ip_addr");
    tf_ip_addr->setAlignment(Qt::AlignRight);
    bt_ip = makeGlyph(settingsPage_, "bt_ip", QStyle::SP_DriveNetIcon);
    bt_ip->setToolTip("Use the actual local IP");
    lb_port = makeLabel(settingsPage_, "lb_port", "Port");
    tf_port = makeEdit(settingsPage_, "tf_port");
    lb_endian = makeLabel(settingsPage_, "lb_endian", "Endian");
    cb_endian = makeCombo(settingsPage_, "cb_endian", false, {"Big", "Little"});
    link->addWidget(lb_disver, 0, 0);
    link->addWidget(cb_disver, 0, 1);
    link->addWidget(lb_ip, 1, 0);
    link->addWidget(tf_ip_addr, 1, 1);
    link->addWidget(bt_ip, 1, 2);
    link->addWidget(lb_port, 2, 0);
    link->addWidget(tf_port, 2, 1);
    link->addWidget(lb_endian, 3, 0);
    link->addWidget(cb_endian, 3, 1);
    link->setColumnStretch(3, 1);
    link->setColumnMinimumWidth(1, 220);

    auto* groups = new QHBoxLayout;
    settings->addLayout(groups);
    gb_settings = new QGroupBox("Settings", settingsPage_);
    gb_settings->setObjectName("gb_settings");
    auto* ids = new QGridLayout(gb_settings);
    tf_siteId = makeEdit(gb_settings, "tf_siteId");
    tf_appId = makeEdit(gb_settings, "tf_appId");
    tf_exoId = makeEdit(gb_settings, "tf_exoId");
    ids->addWidget(makeLabel(gb_settings, "lb_siteId", "Site ID"), 0, 0);
    ids->addWidget(tf_siteId, 0, 1);
    ids->addWidget(makeLabel(gb_settings, "lb_appId", "Application ID"), 1, 0);
    ids->addWidget(tf_appId, 1, 1);
    ids->addWidget(makeLabel(gb_settings, "lb_exoId", "Exercice ID"), 2, 0);
    ids->addWidget(tf_exoId, 2, 1);
    gb_options = new QGroupBox("Options", settingsPage_);
    gb_options->setObjectName("gb_options");
    auto* options = new QGridLayout(gb_options);
    cb_cType = makeCombo(gb_options, "cb_cType", false, {"XYZ", "ECEF", "LLA"});
    cb_cType->setToolTip("Database internal coordinates");
    tf_ghost = makeEdit(gb_options, "tf_ghost");
    tf_ghost->setToolTip("If zero, no ghosting");
    options->addWidget(makeLabel(gb_options, "lb_cType", "Coordinates"), 0, 0);
    options->addWidget(cb_cType, 0, 1);
    options->addWidget(makeLabel(gb_options, "lb_ghost", "Ghost Time"), 1, 0);
    options->addWidget(tf_ghost, 1, 1);
    options->addWidget(makeLabel(gb_options, "ut_ghost", "sec"), 1, 2);
    options->setRowStretch(2, 1);
    groups->addWidget(gb_settings);
    groups->addWidget(gb_options);
    groups->addStretch(1);
    settings->addStretch(1);
    cb_DisDisabled = new QCheckBox("Disabled", settingsPage_);
    cb_DisDisabled->setObjectName("cb_DisDisabled");
    settings->addWidget(cb_DisDisabled, 0, Qt::AlignLeft);

    // "Entity Mapping"
    Mapping = new QWidget(pages_);
    Mapping->setObjectName("Mapping");
    pages_->addTab(Mapping, "Entity Mapping");
    // The page is a plain QWidget without a show handler of its own, so the frame watches its
    // events and refills it in eventFilter.
    Mapping->installEventFilter(this);
    auto* mapping = new QHBoxLayout(Mapping);
    auto* types = new QVBoxLayout;
    mapping->addLayout(types, 1);
    types->addWidget(makeLabel(Mapping, "lb_kind", "Kind"));
    cb_kind = makeCombo(Mapping, "cb_kind", true);
    types->addWidget(cb_kind);
    types->addWidget(makeLabel(Mapping, "lb_typeListCaption", "Type List"));
    lb_typeList = new QListWidget(Mapping);
    lb_typeList->setObjectName("lb_typeList");
    types->addWidget(lb_typeList, 1);
    auto* typeButtons = new QHBoxLayout;
    types->addLayout(typeButtons);
    bt_new_type = makeGlyph(Mapping, "bt_new_type", QStyle::SP_FileDialogNewFolder);
    bt_new_type->setToolTip("New");
    bt_del_type = makeGlyph(Mapping, "bt_del_type", QStyle::SP_TrashIcon);
    bt_del_type->setToolTip("Delete");
    typeButtons->addWidget(bt_new_type);
    typeButtons->addWidget(bt_del_type);
    typeButtons->addStretch(1);

    auto* setting = new QGroupBox("Entity Type Setting", Mapping);
    setting->setObjectName("gb_entityType");
    mapping->addWidget(setting, 1);
    auto* fields = new QGridLayout(setting);
    tf_kind = makeEdit(setting, "tf_kind");
    // The kind is shown for information only: no handler here writes it to an entry.
    tf_kind->setReadOnly(true);
    cb_domain = makeCombo(setting, "cb_domain", true);
    cb_country = makeCombo(setting, "cb_country", true);
    cb_category = makeCombo(setting, "cb_category", true);
    tf_sub_category = makeEdit(setting, "tf_sub_category");
    tf_specific = makeEdit(setting, "tf_specific");
    tf_extra = makeEdit(setting, "tf_extra");
    cb_model = makeCombo(setting, "cb_model", false);
    bt_update = new QPushButton("Update", setting);
    bt_update->setObjectName("bt_update");
    const std::pair<const char*, QWidget*> rows[] = {
        {"Kind", tf_kind},
        {"Domain", cb_domain},
        {"Country", cb_country},
        {"Category", cb_category},
        {"Sub-Category", tf_sub_category},
        {"Specific", tf_specific},
        {"Extra", tf_extra},
        {"Model", cb_model},
    };
    // Counts on past the loop: the eight controls take rows 0 to 7, the button row 8, and the
    // empty row 9 takes the spare height.
    int row = 0;
    for (const auto& [caption, control] : rows) {
        fields->addWidget(new QLabel(caption, setting), row, 0);
        fields->addWidget(control, row++, 1);
    }
    fields->addWidget(bt_update, row++, 1, Qt::AlignRight);
    fields->setRowStretch(row, 1);
    fields->setColumnStretch(1, 1);

    // User actions only: the refills never reach these.
    connect(cb_DisDisabled, &QCheckBox::clicked, this, &TDisPropFrm::cb_DisDisabledClick);
    connect(bt_ip, &QToolButton::clicked, this, &TDisPropFrm::bt_ipClick);
    connect(cb_kind, &QComboBox::activated, this, &TDisPropFrm::cb_kindChange);
    // Typing is a separate signal from choosing an item, so both are connected. A combo has a line
    // edit only while it is editable, so this one and the three below must stay so.
    connect(cb_kind->lineEdit(), &QLineEdit::textEdited, this, &TDisPropFrm::cb_kindChange);
    // Comes from a mouse click on a line; the setCurrentItem in fillTypeList does not emit it.
    connect(lb_typeList, &QListWidget::itemClicked, this, &TDisPropFrm::lb_typeListClick);
    connect(bt_new_type, &QToolButton::clicked, this, &TDisPropFrm::bt_new_typeClick);
    connect(bt_del_type, &QToolButton::clicked, this, &TDisPropFrm::bt_del_typeClick);
    connect(cb_domain, &QComboBox::activated, this, &TDisPropFrm::cb_domainChange);
    connect(cb_domain->lineEdit(), &QLineEdit::textEdited, this, &TDisPropFrm::cb_domainChange);
    connect(cb_country, &QComboBox::activated, this, &TDisPropFrm::cb_countryChange);
    connect(cb_country->lineEdit(), &QLineEdit::textEdited, this, &TDisPropFrm::cb_countryChange);
    connect(cb_category, &QComboBox::activated, this, &TDisPropFrm::cb_categoryChange);
    connect(cb_category->lineEdit(), &QLineEdit::textEdited, this, &TDisPropFrm::cb_categoryChange);
    connect(cb_model, &QComboBox::activated, this, &TDisPropFrm::cb_modelChange);
    connect(bt_update, &QPushButton::clicked, this, &TDisPropFrm::bt_updateClick);
}

// Refills the mapping page as it appears, then passes the event on, so the page still handles it
// as usual.
bool TDisPropFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Mapping && event->type() == QEvent::Show)
        MappingShow();
    return TPropFrame::eventFilter(watched, event);
}

// Copies the link settings into the first page. The mapping page is left alone here, since it
// fills itself when shown.
void TDisPropFrm::load()
{
    const RefillGuard guard(this);
    const luDis& dis = editorDatabase().dis;
    // The list starts at version 6, so version 6 is position 0 and version 7 is position 1.
    choosePosition(cb_disver, dis.disVersion - 6);
    tf_ip_addr->setText(QString::fromLocal8Bit(dis.ip));
    tf_port->setText(QString::number(dis.port));
    choosePosition(cb_endian, dis.endianness);
    tf_siteId->setText(QString::number(dis.site));
    tf_appId->setText(QString::number(dis.application));
    tf_exoId->setText(QString::number(dis.exercise));
    choosePosition(cb_cType, dis.coordType);
    tf_ghost->setText(QString::number(dis.ghostTime));
    cb_DisDisabled->setChecked(dis.disabled != 0);
    // setChecked does not emit clicked, so the enabling and hiding that go with the box are
    // applied by hand.
    cb_DisDisabledClick();
}

// Writes the first page back to the link record. Entity types are not touched, as their edits are
// already in the map. The fields are stored even while the link is disabled, because hidden and
// greyed widgets keep their contents.
void TDisPropFrm::Save()
{
    luDis& dis = editorDatabase().dis;
    // A choice left empty keeps what is stored: docking alone changes nothing.
    const QString version = cb_disver->currentText().trimmed();
    if (!version.isEmpty())
        dis.disVersion = low16(numberIn(version));
    dis.setIp(tf_ip_addr->text().toLocal8Bit().constData());
    dis.port = static_cast<int32_t>(static_cast<uint32_t>(numberIn(tf_port->text())));
    // The position is the stored value: 0 for Big, 1 for Little.
    if (const int at = selectedPosition(cb_endian); at >= 0)
        dis.endianness = static_cast<int16_t>(at);
    dis.site = low16(numberIn(tf_siteId->text()));
    dis.application = low16(numberIn(tf_appId->text()));
    dis.exercise = low16(numberIn(tf_exoId->text()));
    dis.ghostTime = low16(numberIn(tf_ghost->text()));
    // Stored by position as well: 0 is XYZ, 1 ECEF and 2 LLA, so the order of the combo's items
    // must not change.
    if (const int at = selectedPosition(cb_cType); at >= 0)
        dis.coordType = at;
    dis.disabled = cb_DisDisabled->isChecked() ? 1 : 0;
}

// The pointer is dropped first, so showEntry takes its empty branch and clears the fields without
// reading a record.
void TDisPropFrm::resetCurrentEntry()
{
    currentEntry_ = nullptr;
    // The lines and model items may name records of the database being replaced.
    const RefillGuard guard(this);
    lb_typeList->clear();
    showEntry(Refill::Full);
}

// Applies the state of the box to the rest of the frame: the link fields are greyed, the two
// groups and the mapping tab hidden. The box itself is left out, so the link can be enabled again.
void TDisPropFrm::cb_DisDisabledClick()
{
    const bool enabled = !cb_DisDisabled->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lb_disver, cb_disver, lb_ip, tf_ip_addr, bt_ip, lb_port, tf_port,
                                                      lb_endian, cb_endian})
        w->setEnabled(enabled);
    gb_settings->setVisible(enabled);
    gb_options->setVisible(enabled);
    pages_->setTabVisible(pages_->indexOf(Mapping), enabled);
}

// Changes the field only; the address reaches the link record with the next Save.
void TDisPropFrm::bt_ipClick() { tf_ip_addr->setText(QString::fromLocal8Bit(getLocalIp())); }

// Brings the mapping page up to date each time it is shown. The kind goes back to position 1, but
// currentEntry_ is kept, so the fields still show the entry edited before.
void TDisPropFrm::MappingShow()
{
    {
        const RefillGuard guard(this);
        cb_kind->clear();
        const DArray<TypePair>& kinds = editorDatabase().dis.kinds();
        for (int i = 0; i < kinds.count; ++i)
            cb_kind->addItem(QString::fromLocal8Bit(kinds.items[i]->name), kinds.items[i]->value);
        choosePosition(cb_kind, 1);
    }
    // Both calls come after the kinds are filled, because fillTypeList reads the chosen kind from
    // the combo. They take guards of their own, so the block above can end its guard first.
    showEntry(Refill::Full);
    fillTypeList();
}

// Rebuilds the lines for the kind chosen in cb_kind and marks the line of the current entry again,
// if it is among them. Clearing the list deletes the old lines, so no line pointer may be kept
// across this call.
void TDisPropFrm::fillTypeList()
{
    const RefillGuard guard(this);
    luDis& dis = editorDatabase().dis;
    lb_typeList->clear();
    // The kind is given as the position in the combo, not as the value stored with the item.
    const KArray<EntityType>& entries = dis.entityTypesOfKind(selectedPosition(cb_kind));
    for (int i = 0; i < entries.count; ++i) {
        auto* line = new QListWidgetItem(QString::fromLocal8Bit(luDis::entityTypeLabel(entries.items[i])), lb_typeList);
        // The address travels as an integer, and the click handlers check it with inMap before
        // they use it.
        line->setData(kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entries.items[i])));
        if (entries.items[i] == currentEntry_)
            lb_typeList->setCurrentItem(line);
    }
}

// Fills the entry fields from currentEntry_, or empties them when it is null. Full refills
// everything; the other choices refresh the kind and at most one combo, so a handler for one part
// leaves the text in the other fields alone.
void TDisPropFrm::showEntry(Refill what)
{
    const RefillGuard guard(this);
    EntityType* e = currentEntry_;
    if (!e) {
        for (QLineEdit* edit : {tf_kind, tf_sub_category, tf_specific, tf_extra})
            edit->clear();
        for (QComboBox* combo : {cb_domain, cb_country, cb_category, cb_model})
            combo->clear();
        return;
    }
    luDis& dis = editorDatabase().dis;
    tf_kind->setText(QString::fromLocal8Bit(dis.kindName(e->kind)));
    const bool full = what == Refill::Full;
    if (full || what == Refill::Domains)
        fillNames(cb_domain, dis.domains(e->kind), e->domain, true);
    if (full || what == Refill::Countries)
        fillNames(cb_country, dis.countries(), e->country, true);
    if (full || what == Refill::Categories) {
        fillNames(cb_category, dis.categories(e->kind, e->domain), e->category, false);
        // A kind and domain without named categories would leave the combo blank. The word is only
        // display: it matches no item, so partFromCombo keeps the stored category.
        if (cb_category->count() == 0)
            cb_category->setEditText("Other");
    }
    if (!full)
        return;
    // Placed after the category refill above, so for a negative category the star also replaces
    // "Other".
    if (e->category < 0)
        cb_category->setEditText("*");
    tf_sub_category->setText(QString::asprintf("%hd", e->subcategory));
    tf_specific->setText(QString::asprintf("%hd", e->specific));
    tf_extra->setText(QString::asprintf("%hd", e->extra));
    cb_model->clear();
    const DArray<luModel>& models = editorDatabase().models.models;
    // Stays -1 when the entry has no model or one that the list does not hold, and the combo then
    // shows none.
    int chosen = -1;
    for (int i = 0; i < models.count; ++i) {
        cb_model->addItem(QString::fromLocal8Bit(models.items[i]->name),
                          QVariant::fromValue(reinterpret_cast<quintptr>(models.items[i])));
        if (models.items[i] == e->model)
            chosen = i;
    }
    cb_model->setCurrentIndex(chosen);
}

// Makes the clicked line's entry the current one and shows it.
void TDisPropFrm::lb_typeListClick()
{
    QListWidgetItem* line = lb_typeList->currentItem();
    if (!line)
        return;
    auto* entry = reinterpret_cast<EntityType*>(line->data(kEntryRole).value<quintptr>());
    // A line can outlast its entry, so the address is checked before showEntry reads through it.
    if (!inMap(editorDatabase().dis, entry))
        return;
    currentEntry_ = entry;
    showEntry(Refill::Full);
}

// An entry of the former kind must not stay under edit, so it is dropped before the list and the
// fields are rebuilt.
void TDisPropFrm::cb_kindChange()
{
    currentEntry_ = nullptr;
    fillTypeList();
    showEntry(Refill::Full);
}

// The new entry appears in the list but does not become current; the entry under edit stays, and
// the new one has to be clicked to be edited.
void TDisPropFrm::bt_new_typeClick()
{
    editorDatabase().dis.newEntityType(selectedPosition(cb_kind));
    fillTypeList();
}

// Removes the selected line's entry, which need not be the current one. Without a selection
// nothing happens.
void TDisPropFrm::bt_del_typeClick()
{
    const QList<QListWidgetItem*> selected = lb_typeList->selectedItems();
    if (selected.isEmpty())
        return;
    luDis& dis = editorDatabase().dis;
    auto* entry = reinterpret_cast<EntityType*>(selected.first()->data(kEntryRole).value<quintptr>());
    if (inMap(dis, entry))
        dis.removeEntityType(entry);
    // Cleared before the refills, since showEntry would otherwise read through a pointer to the
    // removed record.
    currentEntry_ = nullptr;
    fillTypeList();
    showEntry(Refill::Full);
}

void TDisPropFrm::partFromCombo(QComboBox* combo, int16_t& part)
{
    if (combo->currentText() == "*") {
        part = -1;
        return;
    }
    // With no item chosen the part keeps its value, so unfinished or unknown text does not
    // overwrite it.
    if (const int at = selectedPosition(combo); at >= 0)
        part = static_cast<int16_t>(combo->itemData(at, kValueRole).toInt());
}

// Stores the domain and offers the categories that belong to it. The stored category number is
// kept even if the new list has no item for it.
void TDisPropFrm::cb_domainChange()
{
    if (!currentEntry_)
        return;
    partFromCombo(cb_domain, currentEntry_->domain);
    // The categories depend on the domain.
    showEntry(Refill::KindOnly);
    showEntry(Refill::Categories);
}

// Stores the country and refills its own combo from the record; no other list depends on it.
void TDisPropFrm::cb_countryChange()
{
    if (!currentEntry_)
        return;
    partFromCombo(cb_country, currentEntry_->country);
    showEntry(Refill::Countries);
}

void TDisPropFrm::cb_categoryChange()
{
    if (!currentEntry_)
        return;
    partFromCombo(cb_category, currentEntry_->category);
    showEntry(Refill::Categories);
}

// Unlike the parts, an empty choice is stored: with no item chosen, or a model no longer in the
// database, the entry loses its model.
void TDisPropFrm::cb_modelChange()
{
    if (!currentEntry_)
        return;
    const int at = selectedPosition(cb_model);
    currentEntry_->model = at >= 0 ? modelOf(cb_model->itemData(at, kValueRole)) : nullptr;
}

// Stores all the fields of the current entry. This is the one place where sub-category, specific
// and extra are written, as their edits have no handler of their own.
void TDisPropFrm::bt_updateClick()
{
    if (!currentEntry_)
        return;
    // The domain goes first, because it rebuilds the category combo that cb_categoryChange reads
    // after it.
    cb_domainChange();
    cb_countryChange();
    cb_categoryChange();
    cb_modelChange();
    EntityType* e = currentEntry_;
    const QString sub = tf_sub_category->text();
    // A star means -1 here as in the combos, but showEntry prints the number, so the field later
    // reads "-1".
    e->subcategory = sub == "*" ? int16_t(-1) : low16(numberIn(sub));
    e->specific = low16(numberIn(tf_specific->text()));
    e->extra = low16(numberIn(tf_extra->text()));
    // The labels are made from the entry, so the list is rebuilt to show the new values; the
    // current line is marked again.
    fillTypeList();
}
