#pragma once

#include <QString>

// The application title captions the window, the task-bar entry, every message box and the
// reports' running header.
inline const QString kApplicationTitle = QStringLiteral("TIRAL");

// The program's full title, as the information box and the printed profile show it.
inline const QString kFullTitle =
    QStringLiteral("TIRAL \u2013 Selbst- und Fremdeinsch\u00e4tzung im Vergleich");
