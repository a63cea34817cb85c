#include "forms/LanPropFrm.h"

#include <QLabel>
#include <QVBoxLayout>

TLanPropFrm::TLanPropFrm(QWidget* owner) : TPropFrame(owner, "LanPropFrm")
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("TLanPropFrm", this), 0, Qt::AlignCenter);
}
