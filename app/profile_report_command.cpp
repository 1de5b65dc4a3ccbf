#include "app/profile_report_command.h"

#include <QDateTime>
#include <QLocale>
#include <optional>

#include "app/file_choice.h"
#include "app/profile_report_pdf.h"
#include "model/profile_report.h"
#include "system/binary_file.h"

std::string ReportCreatedAt() {
  return QLocale(QLocale::German, QLocale::Germany)
      .toString(QDateTime::currentDateTime(), u"dd.MM.yyyy, HH:mm 'Uhr'")
      .toStdString();
}

void WriteReportPdf(const std::string& path, const ProfileReport& report, bool firstInFolder) {
  const QByteArray pdf = RenderProfileReportPdf(report);
  WriteBinaryFile(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                  firstInFolder ? AtomicFileWriter::Leftovers::Remove
                                : AtomicFileWriter::Leftovers::AlreadyRemoved);
}

QByteArray ProfileReportPdf(const ProfileResult& profile) {
  return RenderProfileReportPdf(BuildProfileReport(profile, ReportCreatedAt()));
}

void WriteProfileReport(const std::string& path, const ProfileResult& profile) {
  WriteReportPdf(path, BuildProfileReport(profile, ReportCreatedAt()));
}

void SaveProfileReportCommand(const ProfileResult& profile, FileChoice& fileChoice) {
  if (const std::optional<QString> path = fileChoice.Choose()) {
    WriteProfileReport(path->toStdString(), profile);
  }
}
