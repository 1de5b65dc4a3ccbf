#pragma once

#include <QString>

// The application title captions the window, the task-bar entry and every message box.
inline const QString kApplicationTitle = QStringLiteral("TIRAL");

// The program's full title, as the information box and the printed profile show it.
inline const QString kFullTitle =
    QStringLiteral("TIRAL \u2013 Selbst- und Fremdeinsch\u00e4tzung im Vergleich");

// Names the running application; call once right after the QApplication exists.
void SetUpApplication();
