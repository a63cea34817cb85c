#pragma once
// The application-wide settings of the editor: style, fonts, names, number format.

class QApplication;

// Call right after the application object is made, before any window.
void lumbraPrepareApplication(QApplication& app);
