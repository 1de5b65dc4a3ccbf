#pragma once

#include <QString>

// The application title captions the window, the task-bar entry and every message box.
inline const QString kApplicationTitle = QStringLiteral("TIRAL");

// Names the running application; call once right after the QApplication exists.
void SetUpApplication();
