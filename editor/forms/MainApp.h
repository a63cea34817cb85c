#pragma once
// The editor's main window: the category tree of the database's sections, the panel in
// which the frame of the chosen section is docked, the message line, the file commands,
// and the start and stop of the image generators and the demos.

#include <QMainWindow>

#include <cstdio>
#include <string>
#include <vector>

#include "os/ChildProcess.h"

class QFileDialog;
class QLabel;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TPropFrame;
class TTerrainListFrm;
class TTerrainFrm;
class TModelListFrm;
class TModelFrm;
class TSceneFrm;
class TEngineFrm;
class TLanPropFrm;
class TDisPropFrm;
class TOsgPropFrm;
class TEarthPropFrm;
class luTerrain;
class luModel;

class TMainApp : public QMainWindow {
    Q_OBJECT
public:
    // Tree codes of the category nodes and kinds of the item nodes.
    enum Code {
        kScene = 1,
        kEngines = 2,
        kTerrains = 3,
        kModels = 4,
        kNetworks = 5,
        kLan = 50,
        kDis = 51,
        kCigi = 52,
        kOsg = 53,
        kEarth = 54,
        kUnreal = 55,
        kTerrainItem = 56,
        kModelItem = 57
    };
    static constexpr int kCodeRole = Qt::UserRole;         // category code of a node
    static constexpr int kEnvDataRole = Qt::UserRole + 1;  // {kind, position, position} of an item node

    TMainApp();
    ~TMainApp() override;

    // Rebuilds the terrain and model nodes; the first call also sets the expansion.
    void refreshTree();
    // Releases the current frame and docks the frame of a code 1 to 4.
    void showCategory(int code);
    void showTerrain(luTerrain* terrain);
    void showModel(luModel* model);

    TPropFrame* currentFrame() const { return currentFrame_; }
    bool igRunning() const { return running_; }
    int igPid() const { return ig_.pid; }
    // Demo programs started and not yet collected.
    int demoChildren() const { return static_cast<int>(demos_.size()); }

    // The frames, made once, in this order.
    TTerrainListFrm* TerrainListFrm;
    TTerrainFrm* TerrainFrm;
    TModelListFrm* ModelListFrm;
    TModelFrm* ModelFrm;
    TSceneFrm* SceneFrm;
    TEngineFrm* EngineFrm;
    TLanPropFrm* LanPropFrm;
    TDisPropFrm* DisPropFrm;
    TOsgPropFrm* OsgPropFrm;
    TEarthPropFrm* EarthPropFrm;

    void CategClick();
    void TB_LoadClick();
    void TB_SaveClick();
    void MM_SaveAsClick();
    void MM_NewClick();
    void MM_ExitClick();
    void TB_StartClick();
    void TB_StopClick();
    void DIS_OneCarClick();
    void DIS_ManyCarsClick();
    void LAN_OneCarClick();
    void LAN_ManyCarsClick();
    void LAN_spitfireClick();
    void osgEarth_BraskClick();

private:
    void buildWindow();
    void connectListFrames();
    QToolButton* addToolButton(const char* name, const char* hint, int image);
    void updateCaption();
    void addMessage(const std::string& text, bool keepFocus);
    void releaseFrame();
    void dock(TPropFrame* frame);
    // The chosen file, or "" when the dialog was cancelled.
    std::string runDialog(QFileDialog* dialog, bool anyFile);
    bool startIg();
    void killIg(const std::string& exe);
    void runDemo(const char* folder, const char* script);
    // Ends the demos started and not yet collected.
    void stopDemos();
    void reapChildren();
    void watchChildren();

    QTreeWidget* Categ = nullptr;
    QToolBar* ToolBar = nullptr;
    QToolButton *TB_Load = nullptr, *TB_Save = nullptr, *TB_Start = nullptr, *TB_Pause = nullptr, *TB_Stop = nullptr,
                *TB_Exit = nullptr;
    QWidget* Panel = nullptr;
    QVBoxLayout* panelLayout_ = nullptr;
    QLabel* panelCaption_ = nullptr;
    QTextEdit* tf_warnBox = nullptr;
    QFileDialog* OpenDlg = nullptr;
    QFileDialog* SaveDlg = nullptr;
    QTimer* reaper_ = nullptr;

    TPropFrame* currentFrame_ = nullptr;
    QTreeWidgetItem* selectedNode_ = nullptr;
    bool firstRefresh_ = true;
    FILE* log_ = nullptr;

    bool running_ = false;
    OsChild ig_;
    std::string startedExe_;
    struct Demo {
        OsChild child;
        std::string script;
    };
    std::vector<Demo> demos_;
};

// The main window while it exists, for the frames that ask it to show another one.
extern TMainApp* MainApp;
