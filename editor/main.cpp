// lumbra_main: the viewer editor.

#include <QApplication>
#include <QMessageBox>

#include <exception>

#include "forms/EditorDatabase.h"
#include "forms/LumbraApplication.h"
#include "forms/MainApp.h"

int main(int argc, char** argv)
{
    editorDatabase();  // made before the window, kept until the program ends
    QApplication app(argc, argv);
    lumbraPrepareApplication(app);
    try {
        TMainApp window;
        window.show();
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Error", e.what());
    } catch (...) {
        QMessageBox::critical(nullptr, "Error", "");
    }
    return 1;
}
