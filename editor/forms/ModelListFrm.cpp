#include "forms/ModelListFrm.h"

#include <QLabel>
#include <QVBoxLayout>

TModelListFrm::TModelListFrm(QWidget* owner) : TPropFrame(owner, "ModelListFrm")
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("TModelListFrm", this), 0, Qt::AlignCenter);
}
