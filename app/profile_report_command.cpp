#include "app/profile_report_command.h"

#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>
#include <optional>

#include "app/pdf_file_choice.h"
#include "app/profile_report.h"
#include "app/profile_report_pdf.h"
#include "app/string_grid.h"
#include "files/binary_file.h"

namespace {

QString NameOf(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

std::string FieldText(QWidget& form, ResultField field) {
  return form.findChild<QLineEdit*>(NameOf(ResultFieldName(field)))->text().toStdString();
}

}  // namespace

void SaveProfileReportCommand(QWidget& form, PdfFileChoice& fileChoice) {
  const std::optional<QString> path = fileChoice.Choose();
  if (!path) {
    return;
  }
  const CellTextReader cellText = [&form](Grid grid, int column, int row) {
    return form.findChild<StringGrid*>(NameOf(GridName(grid)))->CellText(column, row).toStdString();
  };
  // German dates whatever the regional settings: the whole report is German.
  const QString createdAt = QLocale(QLocale::German, QLocale::Germany)
                                .toString(QDateTime::currentDateTime(), u"dd.MM.yyyy, HH:mm 'Uhr'");
  const ProfileReport report = BuildProfileReport(
      cellText, FieldText(form, ResultField::Korrelation),
      FieldText(form, ResultField::UebereinstimmungSEFE), createdAt.toStdString());
  const QByteArray pdf = RenderProfileReportPdf(report);
  WriteBinaryFile(QFile::encodeName(*path).toStdString(),
                  std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}
