#include "forms/ModelFrm.h"

#include <QLabel>
#include <QVBoxLayout>

TModelFrm::TModelFrm(QWidget* owner) : TPropFrame(owner, "ModelFrm")
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("TModelFrm", this), 0, Qt::AlignCenter);
}
