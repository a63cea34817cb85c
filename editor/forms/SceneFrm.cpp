/*
 * Builds a frame with one empty tab page; it connects no signals and touches no record.
 */
#include "forms/SceneFrm.h"

#include <QTabWidget>
#include <QVBoxLayout>

TSceneFrm::TSceneFrm(QWidget* owner) : TPropFrame(owner, "SceneFrm")
{
    auto* frameLayout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageControl");
    frameLayout->addWidget(pages);
    auto* page = new QWidget(pages);
    page->setObjectName("Scene");
    pages->addTab(page, "Scene");
}
