#include "forms/EarthPropFrm.h"

#include <QLabel>
#include <QVBoxLayout>

TEarthPropFrm::TEarthPropFrm(QWidget* owner) : TPropFrame(owner, "EarthPropFrm")
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("TEarthPropFrm", this), 0, Qt::AlignCenter);
}
