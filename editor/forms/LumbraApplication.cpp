#include "forms/LumbraApplication.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include <clocale>

void lumbraPrepareApplication(QApplication& app)
{
    // The application object takes the user's locale; the database files and the
    // number fields are read and written in the C one.
    setlocale(LC_NUMERIC, "C");
    // A name, but no display name: Qt would append that to every window title.
    QApplication::setApplicationName("oxIG Editor");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont base("DejaVu Sans");
    base.setPixelSize(13);
    QApplication::setFont(base);
    QFont menus = base;
    menus.setPixelSize(15);
    QApplication::setFont(menus, "QMenuBar");
    QApplication::setFont(menus, "QMenu");
    (void)app;
}
