#include "forms/OsgPropFrm.h"

#include <QLabel>
#include <QVBoxLayout>

TOsgPropFrm::TOsgPropFrm(QWidget* owner) : TPropFrame(owner, "OsgPropFrm")
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("TOsgPropFrm", this), 0, Qt::AlignCenter);
}
