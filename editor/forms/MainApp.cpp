/*
 * Runs the main window: a category tree on the left, one docked property frame on the right, and a
 * message box below. A click in the tree saves and releases the docked frame, then docks and loads
 * another, so edits reach the shared database when a frame is left or a save is asked for. Load,
 * New and changes in the list frames rebuild the item nodes, which hold positions in the database
 * lists. The window also starts the image generator and demos as child processes, and a timer
 * notices when they end.
 */
#include "forms/MainApp.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdlib>

#include "editor/StartScript.h"
#include "forms/DisPropFrm.h"
#include "forms/EarthPropFrm.h"
#include "forms/EditorDatabase.h"
#include "forms/EngineFrm.h"
#include "forms/LanPropFrm.h"
#include "forms/ModelFrm.h"
#include "forms/ModelListFrm.h"
#include "forms/OsgPropFrm.h"
#include "forms/SceneFrm.h"
#include "forms/TerrainFrm.h"
#include "forms/TerrainListFrm.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringEdit.h"
#include "os/FileSystem.h"
#include "shared/ViewerDatabase.h"
#include "shared/ViewerHome.h"

// Set first thing in the constructor and cleared in the destructor, so it is null outside the
// window's life.
TMainApp* MainApp = nullptr;

namespace {

constexpr int kVersionMajor = 1, kVersionMinor = 0, kVersionRelease = 1;
constexpr int kStopGraceMs = 3000;
// The timer looks for ended children five times a second, but runs only while there is something
// to watch.
constexpr int kReapPeriodMs = 200;

// The value of LUMBRA_DIR as it stands, empty when unset: the database folder and the
// fallback database follow it, never the built-in home.
std::string homeValue()
{
    const char* home = getenv("LUMBRA_DIR");
    return home ? home : "";
}

// With LUMBRA_DIR unset this is "/Data/Db", an absolute path from the root.
std::string databaseFolder() { return homeValue() + "/Data/Db"; }

// A category node carries just its code. Item nodes, made in refreshTree(), carry a list of three
// numbers under another role instead, and the helpers below tell the two kinds apart by that.
QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const char* caption, int code)
{
    auto* node = new QTreeWidgetItem(parent, QStringList(caption));
    node->setData(0, TMainApp::kCodeRole, code);
    return node;
}

int nodeCode(const QTreeWidgetItem* node)
{
    // A missing value reads as an empty list, so category nodes fall through to their plain code.
    // A node holding {kTerrainItem, 2, 2} gives kTerrainItem here and position 2 below.
    const QList<int> env = node->data(0, TMainApp::kEnvDataRole).value<QList<int>>();
    return env.size() == 3 ? env[0] : node->data(0, TMainApp::kCodeRole).toInt();
}

// The position an item node holds: the third field of its data.
int nodePosition(const QTreeWidgetItem* node)
{
    const QList<int> env = node->data(0, TMainApp::kEnvDataRole).value<QList<int>>();
    return env.size() == 3 ? env[2] : -1;
}

QTreeWidgetItem* findCategory(QTreeWidget* tree, int code)
{
    // Goes through the whole tree, nested nodes included. Item nodes are passed over by their list
    // data, so an item never stands in for a category.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (!(*it)->data(0, TMainApp::kEnvDataRole).isValid() && (*it)->data(0, TMainApp::kCodeRole).toInt() == code)
            return *it;
    return nullptr;
}

}  // namespace

TMainApp::TMainApp()
{
    MainApp = this;
    setObjectName("MainApp");
    firstRefresh_ = true;
    // Comes before the frames and messages: addMessage() and refreshTree() use widgets that are
    // made here.
    buildWindow();

    TerrainListFrm = new TTerrainListFrm(this);
    TerrainFrm = new TTerrainFrm(this);
    ModelListFrm = new TModelListFrm(this);
    ModelFrm = new TModelFrm(this);
    SceneFrm = new TSceneFrm(this);
    EngineFrm = new TEngineFrm(this);
    LanPropFrm = new TLanPropFrm(this);
    DisPropFrm = new TDisPropFrm(this);
    OsgPropFrm = new TOsgPropFrm(this);
    EarthPropFrm = new TEarthPropFrm(this);
    // Needs the list frames and the model frame to exist already.
    connectListFrames();

    tf_warnBox->clear();
    // Without LUMBRA_DIR the log would land in the root folder: there is none then.
    if (getenv("LUMBRA_DIR"))
        log_ = fopen((homeValue() + "/gui-out.txt").c_str(), "w");

    luDatabase& db = editorDatabase();
    db.readDefault();
    // Two attempts: the database named by the stored default, then default.lmb in the database
    // folder. The second is tried only if the first fails.
    bool loaded = db.load();
    if (!loaded)
        loaded = db.loadFrom((databaseFolder() + "/default.lmb").c_str());
    if (loaded) {
        addMessage(strCatBlank("Loaded: ", db.path), true);
    } else {
        // No path: a later Save must not write this empty database over the file.
        addMessage(std::string("Cannot load database: ") + (db.path ? db.path : ""), true);
        // Done after the message, which still reads the path.
        db.reset();
    }
    // Runs in both cases, so a failed load leaves the tree without items, and the caption follows
    // the path as it now stands.
    refreshTree();
    updateCaption();
}

// The list frames tell what they did; the window opens, refreshes and lets go in turn.
void TMainApp::connectListFrames()
{
    connect(TerrainListFrm, &TTerrainListFrm::terrainOpened, this, &TMainApp::showTerrain);
    connect(TerrainListFrm, &TTerrainListFrm::terrainsChanged, this, &TMainApp::refreshTree);
    connect(ModelListFrm, &TModelListFrm::modelOpened, this, &TMainApp::showModel);
    connect(ModelListFrm, &TModelListFrm::modelsChanged, this, &TMainApp::refreshTree);
    connect(ModelListFrm, &TModelListFrm::modelRemoving, ModelFrm, &TModelFrm::resetCurrentPart);
}

TMainApp::~TMainApp()
{
    // Null if no log was opened or if MM_ExitClick() has closed it already.
    if (log_)
        fclose(log_);
    // The frames are children of the window and are deleted after this body, so the global is
    // already null when they go.
    if (MainApp == this)
        MainApp = nullptr;
}

QToolButton* TMainApp::addToolButton(const char* name, const char* hint, int image)
{
    // The image argument is an index into this table, 0 to 6, and is not checked. ToolBar must
    // exist, since the button is made as its child.
    static const QStyle::StandardPixmap kImages[] = {
        QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton, QStyle::SP_MediaPlay,        QStyle::SP_MediaPause,
        QStyle::SP_MediaStop,        QStyle::SP_BrowserStop,      QStyle::SP_DialogCloseButton};
    auto* button = new QToolButton(ToolBar);
    button->setObjectName(name);
    if (hint)
        button->setToolTip(hint);
    button->setIcon(style()->standardIcon(kImages[image]));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(28, 26);
    button->setAutoRaise(true);
    ToolBar->addWidget(button);
    return button;
}

void TMainApp::buildWindow()
{
    QFont formFont = font();
    formFont.setPixelSize(17);
    // Set before the child widgets are made, which take their font from the window unless the
    // application sets one for their class.
    setFont(formFont);

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName("ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, ToolBar);
    TB_Load = addToolButton("TB_Load", "Load", 0);
    TB_Save = addToolButton("TB_Save", "Save", 1);
    TB_Start = addToolButton("TB_Start", "Run IG", 2);
    TB_Pause = addToolButton("TB_Pause", "Stop IG", 3);
    TB_Stop = addToolButton("TB_Stop", nullptr, 4);
    TB_Exit = addToolButton("TB_Exit", nullptr, 6);
    connect(TB_Load, &QToolButton::clicked, this, &TMainApp::TB_LoadClick);
    connect(TB_Save, &QToolButton::clicked, this, &TMainApp::TB_SaveClick);
    connect(TB_Start, &QToolButton::clicked, this, &TMainApp::TB_StartClick);
    connect(TB_Stop, &QToolButton::clicked, this, &TMainApp::TB_StopClick);
    connect(TB_Exit, &QToolButton::clicked, this, &TMainApp::MM_ExitClick);

    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    auto* vertical = new QSplitter(Qt::Vertical, central);
    vertical->setObjectName("Splitter2");
    centralLayout->addWidget(vertical);

    auto* pages = new QTabWidget(vertical);
    pages->setObjectName("PageControl");
    auto* definitions = new QWidget(pages);
    definitions->setObjectName("Definitions");
    pages->addTab(definitions, "Definitions");
    auto* defLayout = new QHBoxLayout(definitions);
    defLayout->setContentsMargins(0, 0, 0, 0);
    auto* horizontal = new QSplitter(Qt::Horizontal, definitions);
    horizontal->setObjectName("Splitter1");
    horizontal->setChildrenCollapsible(false);
    defLayout->addWidget(horizontal);

    Categ = new QTreeWidget(horizontal);
    Categ->setObjectName("Categ");
    Categ->setHeaderHidden(true);
    Categ->setIndentation(19);
    Categ->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Categ->setMinimumWidth(40);
    QTreeWidgetItem* root = Categ->invisibleRootItem();
    // The codes given here are what CategClick() and showCategory() switch on. Terrains and Models
    // start empty; refreshTree() fills them.
    addNode(root, "Scene", kScene);
    QTreeWidgetItem* engines = addNode(root, "Engines", kEngines);
    addNode(engines, "OSG", kOsg);
    addNode(engines, "OsgEarth", kEarth);
    addNode(engines, "Unreal", kUnreal);
    addNode(root, "Terrains", kTerrains);
    addNode(root, "Models", kModels);
    QTreeWidgetItem* networks = addNode(root, "Networks", kNetworks);
    addNode(networks, "LAN", kLan);
    addNode(networks, "DIS", kDis);
    addNode(networks, "CIGI", kCigi);
    // Bound to clicks, not to changes of the current node, so highlighting a node from code docks
    // nothing.
    connect(Categ, &QTreeWidget::itemClicked, this, &TMainApp::CategClick);

    Panel = new QWidget(horizontal);
    Panel->setObjectName("Panel");
    Panel->setMinimumWidth(40);
    panelLayout_ = new QVBoxLayout(Panel);
    // The panel holds the path label and at most one frame; dock() and releaseFrame() show one or
    // the other.
    panelLayout_->setContentsMargins(0, 0, 0, 0);
    panelCaption_ = new QLabel(Panel);
    panelCaption_->setObjectName("PanelCaption");
    panelCaption_->setAlignment(Qt::AlignCenter);
    panelLayout_->addWidget(panelCaption_);
    horizontal->addWidget(Categ);
    horizontal->addWidget(Panel);
    horizontal->setStretchFactor(1, 1);
    // The two widths add up to the window's 1109: 212 for the tree and 897 for the panel. Further
    // width goes to the panel, the child at position 1.
    horizontal->setSizes({212, 1109 - 212});

    tf_warnBox = new QTextEdit(vertical);
    tf_warnBox->setObjectName("tf_warnBox");
    tf_warnBox->setAcceptRichText(false);
    tf_warnBox->setLineWrapMode(QTextEdit::NoWrap);
    tf_warnBox->setMinimumHeight(30);
    vertical->addWidget(pages);
    vertical->addWidget(tf_warnBox);
    vertical->setStretchFactor(0, 1);
    vertical->setSizes({797, 30});
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("MM_File");
    // All menu handlers have the same signature, so one helper makes the entry, names it and
    // connects it.
    auto addAction = [this](QMenu* menu, const char* name, const char* caption, void (TMainApp::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
    };
    addAction(file, "MM_New", "New", &TMainApp::MM_NewClick);
    addAction(file, "MM_SaveAs", "Save As...", &TMainApp::MM_SaveAsClick);
    addAction(file, "MM_Exit", "Exit", &TMainApp::MM_ExitClick);
    QMenu* demos = menuBar()->addMenu("Demos");
    demos->setObjectName("MM_Demos");
    QMenu* dis = demos->addMenu("DIS");
    addAction(dis, "DIS_OneCar", "One Car", &TMainApp::DIS_OneCarClick);
    addAction(dis, "DIS_ManyCars", "Many Cars", &TMainApp::DIS_ManyCarsClick);
    QMenu* lan = demos->addMenu("LAN");
    addAction(lan, "LAN_OneCar", "One Car", &TMainApp::LAN_OneCarClick);
    addAction(lan, "LAN_ManyCars", "Many Cars", &TMainApp::LAN_ManyCarsClick);
    addAction(lan, "LAN_spitfire", "Spitfire", &TMainApp::LAN_spitfireClick);
    QMenu* earth = demos->addMenu("OsgEARTH");
    addAction(earth, "osgEarth_Brask", "Brask", &TMainApp::osgEarth_BraskClick);

    auto makeDialog = [this](const char* name, QFileDialog::AcceptMode mode) {
        auto* dialog = new QFileDialog(this);
        dialog->setObjectName(name);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->setAcceptMode(mode);
        dialog->setNameFilter("Lumbra Files (*.lmb)");
        return dialog;
    };
    OpenDlg = makeDialog("OpenDlg", QFileDialog::AcceptOpen);
    SaveDlg = makeDialog("SaveDlg", QFileDialog::AcceptSave);

    // Only prepared here; watchChildren() starts it with the first child.
    reaper_ = new QTimer(this);
    reaper_->setInterval(kReapPeriodMs);
    connect(reaper_, &QTimer::timeout, this, &TMainApp::reapChildren);

    const int menuHeight = menuBar()->sizeHint().height();
    resize(1109, 797 + menuHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The title takes the file name and the panel label the full path. Both are copies, so this has to
// be called after each step that may change the path.
void TMainApp::updateCaption()
{
    const luDatabase& db = editorDatabase();
    setWindowTitle(QString::asprintf("  Morvane - LUMBRA %d.%d.%d - Database: %s\n", kVersionMajor, kVersionMinor,
                                     kVersionRelease, pathBaseName(db.path)));
    panelCaption_->setText(QString::fromLocal8Bit(db.path ? db.path : ""));
}

void TMainApp::addMessage(const std::string& text, bool keepFocus)
{
    const QString line = QString::fromStdString(text);
    if (tf_warnBox->toPlainText().isEmpty())
        tf_warnBox->setPlainText(line);
    else
        tf_warnBox->setPlainText(tf_warnBox->toPlainText() + "\n" + line);
    // Replacing the whole text puts the cursor back at the start; moving it to the end keeps the
    // newest line in view.
    tf_warnBox->moveCursor(QTextCursor::End);
    tf_warnBox->ensureCursorVisible();
    // Messages that answer a click take the focus. Those that come unasked, as from the timer,
    // pass true so that typing elsewhere goes on.
    if (!keepFocus)
        tf_warnBox->setFocus();
}

void TMainApp::refreshTree()
{
    const QSignalBlocker block(Categ);
    luDatabase& db = editorDatabase();
    // A highlighted item node that goes with the refresh leaves none highlighted, not the
    // node the tree would move to.
    bool lostCurrent = false;
    bool marked = false;
    // Rebuilds the items under one category from its list. It is generic because the terrain and
    // model lists have different types.
    auto refill = [&](int code, int kind, auto& list, const auto* current) {
        QTreeWidgetItem* category = findCategory(Categ, code);
        if (!category)
            return;
        const bool expanded = category->isExpanded();
        // Looked up before the children are taken out, because removing the current node makes the
        // tree choose another one.
        if (Categ->currentItem() && Categ->currentItem()->parent() == category)
            lostCurrent = true;
        // takeChildren() hands the nodes over to the caller, so they are deleted here. The
        // remembered node is cleared first if it is among them, or it would dangle.
        for (QTreeWidgetItem* child : category->takeChildren()) {
            if (child == selectedNode_)
                selectedNode_ = nullptr;
            delete child;
        }
        for (int i = 0; i < list.count; ++i) {
            auto* node = new QTreeWidgetItem(category, QStringList(QString::fromLocal8Bit(list.items[i]->name)));
            // The position is valid only until the list changes, so adding, removing or reordering
            // entries has to be followed by a refresh.
            node->setData(0, kEnvDataRole, QVariant::fromValue(QList<int>{kind, i, i}));
            if (list.items[i] == current) {
                Categ->setCurrentItem(node);
                marked = true;
            }
        }
        // An expanded category with its children removed does not reliably stay open, so the
        // earlier state is put back.
        category->setExpanded(expanded);
    };
    refill(kTerrains, kTerrainItem, db.terrains.terrains, db.currentTerrain);
    refill(kModels, kModelItem, db.models.models, db.currentModel);
    if (lostCurrent && !marked) {
        Categ->setCurrentItem(nullptr);
        Categ->clearSelection();
    }
    // The opening layout is applied once; later refreshes keep what the user has opened or closed.
    if (firstRefresh_) {
        if (QTreeWidgetItem* n = findCategory(Categ, kModels))
            n->setExpanded(false);
        for (int code : {kTerrains, kNetworks, kEngines})
            if (QTreeWidgetItem* n = findCategory(Categ, code))
                n->setExpanded(true);
        firstRefresh_ = false;
    }
}

void TMainApp::CategClick()
{
    QTreeWidgetItem* node = Categ->currentItem();
    selectedNode_ = node;
    if (!node)
        return;
    luDatabase& db = editorDatabase();
    const int code = nodeCode(node);
    // Releasing first stores the edits of the old frame and leaves the panel free. Clicking the
    // node of the docked frame runs the same way, so its fields are saved and read again; a typed
    // rate of 70000 then shows as 4464.
    auto dockFrame = [this](TPropFrame* frame) {
        releaseFrame();
        dock(frame);
    };
    switch (code) {
    case kLan: dockFrame(LanPropFrm); break;
    case kDis: dockFrame(DisPropFrm); break;
    case kOsg: dockFrame(OsgPropFrm); break;
    case kEarth: dockFrame(EarthPropFrm); break;
    case kTerrainItem: {
        const int at = nodePosition(node);
        // The position comes from the node and not from the list itself, so it is checked before
        // use; one out of range leaves the docked frame as it is.
        if (at >= 0 && at < db.terrains.terrains.count)
            showTerrain(db.terrains.terrains.items[at]);
        break;
    }
    case kModelItem: {
        const int at = nodePosition(node);
        if (at >= 0 && at < db.models.models.count)
            showModel(db.models.models.items[at]);
        break;
    }
    default: showCategory(code);
    }
}

void TMainApp::releaseFrame()
{
    TPropFrame* frame = currentFrame_;
    if (!frame)
        return;
    // Cleared before Save(), so a call that came back here meanwhile would find nothing to
    // release.
    currentFrame_ = nullptr;
    frame->Save();
    // Out of the panel, kept hidden under the main window that owns it.
    panelLayout_->removeWidget(frame);
    frame->hide();
    frame->setParent(this);
    frame->hide();
    panelCaption_->show();
}

// Expects an empty panel, which is why callers run releaseFrame() first. The frame is loaded
// before it is shown, so it never appears with old values.
void TMainApp::dock(TPropFrame* frame)
{
    panelCaption_->hide();
    frame->setParent(Panel);
    panelLayout_->addWidget(frame);
    currentFrame_ = frame;
    frame->load();
    frame->show();
}

void TMainApp::showCategory(int code)
{
    luDatabase& db = editorDatabase();
    switch (code) {
    case kScene:
        releaseFrame();
        dock(SceneFrm);
        break;
    case kEngines:
        releaseFrame();
        dock(EngineFrm);
        break;
    case kTerrains:
        db.currentTerrain = nullptr;
        releaseFrame();
        dock(TerrainListFrm);
        break;
    case kModels:
        db.currentModel = nullptr;
        releaseFrame();
        dock(ModelListFrm);
        break;
    // Codes without a frame, such as kNetworks, kUnreal and kCigi, end here: the docked frame is
    // saved and put away, and the path label shows again.
    default: releaseFrame();
    }
}

void TMainApp::showTerrain(luTerrain* terrain)
{
    editorDatabase().currentTerrain = terrain;
    releaseFrame();
    dock(TerrainFrm);
}

void TMainApp::showModel(luModel* model)
{
    editorDatabase().currentModel = model;
    releaseFrame();
    dock(ModelFrm);
}

// Returns the chosen name in the local 8-bit encoding, or an empty string on a cancel. With
// anyFile an open dialog also takes a name that does not exist yet, as saving a database without a
// path needs.
std::string TMainApp::runDialog(QFileDialog* dialog, bool anyFile)
{
    dialog->setDirectory(QString::fromLocal8Bit(databaseFolder().c_str()));
    if (dialog->acceptMode() == QFileDialog::AcceptOpen)
        dialog->setFileMode(anyFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first().toLocal8Bit().toStdString();
}

void TMainApp::TB_LoadClick()
{
    const std::string file = runDialog(OpenDlg, false);
    if (!file.empty()) {
        // Done only once a file is chosen, so a cancel leaves the docked frame in place. The
        // docked edits go into the current database, which keeps them if the new file cannot be
        // read.
        releaseFrame();
        DisPropFrm->resetCurrentEntry();
        ModelFrm->resetCurrentPart();
        // Tried on a scratch database first: a file that does not read leaves the
        // current one, and its path, as they were.
        bool readable;
        {
            luDatabase scratch;
            readable = scratch.loadFrom(file.c_str());
        }
        luDatabase& db = editorDatabase();
        // There are three outcomes: both reads work and the tree is rebuilt; the first fails and
        // only the message appears; or the second fails after a good first one, and the database
        // is emptied.
        if (readable && db.loadFrom(file.c_str())) {
            refreshTree();
            addMessage(strCatBlank("Loaded: ", db.path), false);
        } else {
            if (readable) {
                // Changed between the two reads: what is left is not that file.
                db.reset();
                refreshTree();
            }
            addMessage("Cannot load database: " + file, false);
        }
    }
    updateCaption();
}

void TMainApp::TB_SaveClick()
{
    // Edits live in the controls until the frame saves them, so this has to precede writing the
    // file.
    if (currentFrame_)
        currentFrame_->Save();
    luDatabase& db = editorDatabase();
    int saved = 0;
    if (!db.path) {
        // Without a path the open dialog asks for a name, new or existing. A cancel stops here,
        // with the edits kept in memory.
        const std::string file = runDialog(OpenDlg, true);
        if (file.empty()) {
            addMessage("Database not saved", false);
            updateCaption();
            return;
        }
        saved = db.saveAs(file.c_str());
    } else {
        saved = db.save();
    }
    if (saved) {
        // The default is updated only after a successful write.
        db.writeDefault();
        addMessage("Database Saved", false);
    } else {
        addMessage(std::string("Cannot save database: ") + (db.path ? db.path : ""), false);
    }
    updateCaption();
}

void TMainApp::MM_SaveAsClick()
{
    if (currentFrame_)
        currentFrame_->Save();
    luDatabase& db = editorDatabase();
    const std::string file = runDialog(SaveDlg, true);
    int saved = 0;
    // A cancelled dialog still writes to the present path if there is one. With neither a name nor
    // a path nothing is written, and the check below reports that.
    if (!file.empty())
        saved = db.saveAs(file.c_str());
    else if (db.path)
        saved = db.save();
    if (!db.path) {
        addMessage("Database not saved", false);
    } else if (!saved) {
        addMessage(std::string("Cannot save database: ") + db.path, false);
    } else {
        addMessage(strCatBlank("Saved As: ", db.path), false);
        QMessageBox::information(this, "Message", "Database Saved");
    }
    updateCaption();
}

void TMainApp::MM_NewClick()
{
    // Released first, so that the docked frame writes its values into the old database and not
    // into the emptied one.
    releaseFrame();
    DisPropFrm->resetCurrentEntry();
    ModelFrm->resetCurrentPart();
    editorDatabase().reset();
    refreshTree();
    updateCaption();
}

void TMainApp::MM_ExitClick()
{
    editorDatabase().writeDefault();
    if (log_) {
        fclose(log_);
        // Set to null so that the destructor does not close the log a second time.
        log_ = nullptr;
    }
    close();
}

void TMainApp::TB_StartClick()
{
    if (running_)
        return;
    // Stays false after any failure, so the button can be tried again. While it is true, further
    // clicks do nothing.
    running_ = startIg();
}

bool TMainApp::startIg()
{
    // The checks below each give one message and return false; the name is set again only when the
    // process has started.
    startedExe_.clear();
    const IgChoice choice = igChoice(editorDatabase());
    if (!choice.error.empty()) {
        addMessage(choice.error, false);
        return false;
    }
    const std::string home = getViewerHome();
    // Said here rather than by the shell's "not found" once the script runs.
    const std::string program = igProgramPath(home, choice);
    if (!choice.exe.empty() && !osIsExecutableFile(program)) {
        addMessage("Cannot find image generator: " + program, false);
        return false;
    }
    const std::string script = home + "/start.sh";
    const std::string text = startScriptText(home, choice);
    bool written = false;
    // The script is written anew at each start, so changes made to it by hand do not last.
    if (FILE* f = osOpenTruncated(script.c_str())) {
        written = fwrite(text.data(), 1, text.size(), f) == text.size();
        // fclose() stands first so that it runs even after a short write. Its result counts too,
        // because buffered data may fail to reach the disk only then.
        written = fclose(f) == 0 && written;
    }
    if (!written) {
        addMessage("Cannot write start script: " + script, false);
        return false;
    }
    // Comes after the writing, so the script is brought up to date even when the choice names no
    // program to run.
    if (choice.exe.empty()) {
        addMessage("No image generator to start in " + home + "/" + choice.folder, false);
        return false;
    }
    // The script's exec turns the started shell into the image generator.
    const std::string error = osStartChild({"/bin/sh", script}, "", ig_);
    if (!error.empty()) {
        addMessage("Cannot start " + choice.exe + ": " + error, false);
        return false;
    }
    startedExe_ = choice.exe;
    addMessage("Started: " + startedExe_, false);
    // The caller sets running_ only after this returns. The timer cannot fire in between, because
    // it needs the event loop.
    watchChildren();
    return true;
}

void TMainApp::TB_StopClick()
{
    if (running_) {
        // The name is passed by reference and used in the message, so it is cleared only
        // afterwards.
        killIg(startedExe_);
        startedExe_.clear();
        running_ = false;
    }
    // Runs even when no image generator is active, so the one button ends everything started from
    // here.
    stopDemos();
}

void TMainApp::killIg(const std::string& exe)
{
    // Only the process group started here, never other programs of the same name.
    const int code = osStopChild(ig_, kStopGraceMs);
    addMessage(exe + " stopped (" + std::to_string(code) + ")", false);
}

void TMainApp::runDemo(const char* folder, const char* script)
{
    const std::string dir = std::string(getViewerHome()) + "/runtime/" + folder;
    const std::string path = dir + "/" + script;
    // Checked beforehand because sh itself would start without the script and fail only
    // afterwards.
    if (!osIsRegularFile(path.c_str())) {
        addMessage("Cannot find demo: " + path, false);
        return;
    }
    Demo demo;
    // Given to sh as an argument, the script needs no execute permission.
    const std::string error = osStartChild({"/bin/sh", script}, dir, demo.child);
    if (!error.empty()) {
        addMessage("Cannot start demo " + path + ": " + error, false);
        return;
    }
    demo.script = script;
    // Stored only after a successful start. Nothing stops several demos, or the same one twice,
    // from running together.
    demos_.push_back(demo);
    addMessage(std::string("Started: ") + script, false);
    watchChildren();
}

void TMainApp::stopDemos()
{
    // Each demo's process group holds its runtime and image generator.
    for (Demo& demo : demos_) {
        // The demos are stopped one after another, each with its own grace of 3000 ms.
        const int code = osStopChild(demo.child, kStopGraceMs);
        addMessage(demo.script + " stopped (" + std::to_string(code) + ")", false);
    }
    demos_.clear();
}

void TMainApp::DIS_OneCarClick() { runDemo("DIS", "demo_one_car.sh"); }
void TMainApp::DIS_ManyCarsClick() { runDemo("DIS", "demo_many_cars.sh"); }
void TMainApp::LAN_OneCarClick() { runDemo("OSG", "demo_one_car.sh"); }
void TMainApp::LAN_ManyCarsClick() { runDemo("OSG", "demo_many_cars.sh"); }
void TMainApp::LAN_spitfireClick() { runDemo("OSG", "demo_simple_flight.sh"); }
void TMainApp::osgEarth_BraskClick() { runDemo("OsgEarth", "demo_brask.sh"); }

void TMainApp::watchChildren()
{
    // Starting a running timer would begin its interval again, so it is left alone when already
    // active.
    if (!reaper_->isActive())
        reaper_->start();
}

void TMainApp::reapChildren()
{
    int code = 0;
    // running_ is tested first, so ig_ is asked about only while it stands for a started process.
    if (running_ && osReapChild(ig_, code)) {
        addMessage(startedExe_ + " ended (" + std::to_string(code) + ")", true);
        startedExe_.clear();
        running_ = false;
    }
    for (size_t i = 0; i < demos_.size();) {
        if (osReapChild(demos_[i].child, code)) {
            addMessage(demos_[i].script + " ended (" + std::to_string(code) + ")", true);
            // The index stays put after an erase, because the next demo moves into its place: if
            // number 1 of three ends, the former number 2 is tested next at 1.
            demos_.erase(demos_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // This is also how the timer ends after TB_StopClick(): the next tick finds nothing left to
    // watch.
    if (!running_ && demos_.empty())
        reaper_->stop();
}
