#include "forms/TerrainFrm.h"

#include <QLabel>
#include <QVBoxLayout>

TTerrainFrm::TTerrainFrm(QWidget* owner) : TPropFrame(owner, "TerrainFrm")
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("TTerrainFrm", this), 0, Qt::AlignCenter);
}
