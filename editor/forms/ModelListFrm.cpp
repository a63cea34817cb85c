/*
 * Shows the model records of the editor database as a list and applies each edit to the database
 * at once. A press first resolves the selected line to a live record, then changes the record
 * array, refills the list from it and signals the change to listeners. The database's current
 * model is the shared state: a selection sets it, and each refill selects its line again.
 */
#include "forms/ModelListFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/EditorDatabase.h"
#include "forms/FrameControls.h"
#include "forms/RecordList.h"
#include "shared/ViewerDatabase.h"

// The signals are connected last, when each control a handler reads has been made.
TModelListFrm::TModelListFrm(QWidget* owner) : TPropFrame(owner, "ModelListFrm")
{
    auto* frameLayout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageControl");
    frameLayout->addWidget(pages);
    auto* page = new QWidget(pages);
    page->setObjectName("ModelList");
    pages->addTab(page, "Model List");
    auto* columns = new QHBoxLayout(page);

    auto* listColumn = new QVBoxLayout;
    columns->addLayout(listColumn);
    columns->addStretch(1);
    listColumn->addWidget(makeLabel(page, "lb_modelCaption", "Models"));
    lb_model = makeList(page, "lb_model");
    lb_model->setMinimumWidth(260);
    listColumn->addWidget(lb_model, 1);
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
    tf_model_name = makeEdit(page, "tf_model_name");
    bt_new_model = makeGlyph(page, "bt_new_model", QStyle::SP_FileDialogNewFolder);
    adding->addWidget(makeLabel(page, "lb_model_name", "Name"));
    adding->addWidget(tf_model_name, 1);
    adding->addWidget(bt_new_model);

    connect(lb_model, &QListWidget::itemSelectionChanged, this, &TModelListFrm::lb_modelClick);
    connect(lb_model, &QListWidget::itemDoubleClicked, this, &TModelListFrm::lb_modelDblClick);
    connect(bt_up, &QToolButton::clicked, this, &TModelListFrm::bt_upClick);
    connect(bt_down, &QToolButton::clicked, this, &TModelListFrm::bt_downClick);
    connect(bt_del, &QToolButton::clicked, this, &TModelListFrm::bt_delClick);
    connect(bt_new_model, &QToolButton::clicked, this, &TModelListFrm::bt_new_modelClick);
}

void TModelListFrm::load()
{
    // Held for the whole refill, because filling the list selects a line and selection changes are
    // wired to lb_modelClick().
    const RefillGuard guard(this);
    luDatabase& db = editorDatabase();
    fillRecordList(lb_model, db.models.models, db.currentModel);
    tf_model_name->clear();
}

// With nothing selected, recordOf() gets a null line and returns null, so the current model stays
// as it was instead of being cleared.
void TModelListFrm::lb_modelClick()
{
    luDatabase& db = editorDatabase();
    if (luModel* model = recordOf(selectedLine(lb_model), db.models.models))
        db.currentModel = model;
}

// Works from the selected line, not from the item the signal carries; Qt drops signal arguments a
// handler does not take.
void TModelListFrm::lb_modelDblClick()
{
    luModel* model = recordOf(selectedLine(lb_model), editorDatabase().models.models);
    if (model)
        emit modelOpened(model);
}

// The selected record trades places with its neighbour: from row 2, step -1 gives target 1 and the
// call swap(1, 2). At row 0 the target is -1, so nothing moves and no signal goes out.
void TModelListFrm::bt_upClick()
{
    if (!moveSelected(lb_model, editorDatabase().models.models, -1))
        return;
    load();
    emit modelsChanged();
}

void TModelListFrm::bt_downClick()
{
    // One place per press, as up moves it.
    if (!moveSelected(lb_model, editorDatabase().models.models, 1))
        return;
    // The array has changed but the lines have not, so the list is refilled. The selection follows
    // the current model to its new row, which lets repeated presses carry the same model on.
    load();
    emit modelsChanged();
}

// The order matters: listeners are told while the model still exists, then it is removed, and only
// then are the lines rebuilt from what is left. After removeModel() the local pointer must not be
// used.
void TModelListFrm::bt_delClick()
{
    luDatabase& db = editorDatabase();
    luModel* model = recordOf(selectedLine(lb_model), db.models.models);
    if (!model)
        return;
    // The model frame's part belongs to the model going.
    emit modelRemoving();
    // Unbinds the map entries and the current model before the model goes.
    db.removeModel(model);
    load();
    emit modelsChanged();
}

// The converted name is a temporary that lives until the call to addModel() ends, so its character
// pointer is valid only during that call. On failure the typed name stays in the field; on success
// load() clears it.
void TModelListFrm::bt_new_modelClick()
{
    // A name that exists already adds nothing.
    if (!editorDatabase().addModel(tf_model_name->text().toLocal8Bit().constData()))
        return;
    emit modelsChanged();
    load();
}
