#include "reports/profile_report_file.h"

#include <QDateTime>
#include <QLocale>

#include "model/profile_report.h"
#include "reports/profile_report_pdf.h"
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
