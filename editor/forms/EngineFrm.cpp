#include "forms/EngineFrm.h"

#include <QLabel>
#include <QVBoxLayout>

TEngineFrm::TEngineFrm(QWidget* owner) : TPropFrame(owner, "EngineFrm")
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("TEngineFrm", this), 0, Qt::AlignCenter);
}
