#include "app/profile_report_command.h"

#include <QDateTime>
#include <QLocale>
#include <optional>

#include "app/file_choice.h"
#include "app/profile_report_pdf.h"
#include "files/binary_file.h"
#include "model/profile_report.h"

QByteArray ProfileReportPdf(const ProfileResult& profile) {
  // German dates whatever the regional settings: the whole report is German.
  const QString createdAt = QLocale(QLocale::German, QLocale::Germany)
                                .toString(QDateTime::currentDateTime(), u"dd.MM.yyyy, HH:mm 'Uhr'");
  return RenderProfileReportPdf(BuildProfileReport(profile, createdAt.toStdString()));
}

void WriteProfileReport(const std::string& path, const ProfileResult& profile) {
  const QByteArray pdf = ProfileReportPdf(profile);
  WriteBinaryFile(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

void SaveProfileReportCommand(const ProfileResult& profile, FileChoice& fileChoice) {
  if (const std::optional<QString> path = fileChoice.Choose()) {
    WriteProfileReport(path->toStdString(), profile);
  }
}
