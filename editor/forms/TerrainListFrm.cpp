#include "forms/TerrainListFrm.h"

#include <QLabel>
#include <QVBoxLayout>

TTerrainListFrm::TTerrainListFrm(QWidget* owner) : TPropFrame(owner, "TerrainListFrm")
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("TTerrainListFrm", this), 0, Qt::AlignCenter);
}
