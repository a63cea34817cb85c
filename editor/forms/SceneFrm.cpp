#include "forms/SceneFrm.h"

#include <QLabel>
#include <QVBoxLayout>

TSceneFrm::TSceneFrm(QWidget* owner) : TPropFrame(owner, "SceneFrm")
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("TSceneFrm", this), 0, Qt::AlignCenter);
}
