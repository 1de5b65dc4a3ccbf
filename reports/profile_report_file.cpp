/*
 * Turns a computed profile into a finished PDF, as bytes or as a file. The window's report is
 * built from the profile and the global norm set, confidence level and number symbols as they
 * stand at the call; a report built elsewhere enters at WriteReportPdf. Rendering comes before
 * writing, so a render that throws touches no file.
 */
#include "reports/profile_report_file.h"

#include <QDateTime>
#include <QLocale>

#include "inputs/input_options.h"
#include "model/globals.h"
#include "model/profile.h"
#include "model/profile_report.h"
#include "model/report_standards.h"
#include "model/standard_scores.h"
#include "reports/profile_report_pdf.h"
#include "system/binary_file.h"

// Uhr stands in quotes because Qt would otherwise read its h as the hour.
std::string ReportCreatedAt() {
  return QLocale(QLocale::German, QLocale::Germany)
      .toString(QDateTime::currentDateTime(), u"dd.MM.yyyy, HH:mm 'Uhr'")
      .toStdString();
}

void WriteReportPdf(const std::string& path, const ProfileReport& report, bool firstInFolder) {
  const QByteArray pdf = RenderProfileReportPdf(report);
  // The view points into pdf without copying, so pdf has to outlive this call.
  WriteBinaryFile(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                  firstInFolder ? AtomicFileWriter::Leftovers::Remove
                                : AtomicFileWriter::Leftovers::AlreadyRemoved);
}

namespace {

// The window's report: against the group of a norm set, with the standard scores of its sums
// at the level the window was started with.
ProfileReport WindowReport(const ProfileResult& profile) {
  ProfileReport report = BuildProfileReport(profile, ReportCreatedAt());
  // The scores need exactly one group to compare with; without a norm set, or with several groups
  // in it, the report goes out without them.
  if (!NORMSATZ || NORMSATZ->groups.size() != 1) {
    return report;
  }
  const NormGroup& group = NORMSATZ->groups.front();
  JudgedSums se;
  JudgedSums fe;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    se.sums[scale] = profile.se.sums[scale];
    fe.sums[scale] = profile.fe.sums[scale];
    // Every scale counts as having a sum from a single rater on each side.
    se.hasSum[scale] = fe.hasSum[scale] = true;
    se.raters[scale] = fe.raters[scale] = 1;
  }
  AddStandards(
      report, StandardScoresOf(se, fe, group, KONFIDENZ.value_or(InputOptions::kDefaultConfidence)),
      group, NORMSATZ->description, profile.se.norms, profile.fe.norms, NUMBERSYMBOLS.decimal);
  return report;
}

}  // namespace

QByteArray ProfileReportPdf(const ProfileResult& profile) {
  return RenderProfileReportPdf(WindowReport(profile));
}

void WriteProfileReport(const std::string& path, const ProfileResult& profile) {
  WriteReportPdf(path, WindowReport(profile));
}
