#pragma once

class PdfFileChoice;
class QWidget;

// "Profil als &PDF speichern" after the profile is computed: asks for the file, then writes
// the report of what the profile page shows. Raises the file error when it cannot be written.
void SaveProfileReportCommand(QWidget& form, PdfFileChoice& fileChoice);
