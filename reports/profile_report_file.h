#pragma once

#include <QByteArray>
#include <string>

struct ProfileReport;
struct ProfileResult;

// When a report is made, as its pages say it: German, whatever the regional settings.
std::string ReportCreatedAt();

// Writes the printed profile as a PDF to the file at `path`; raises the file error when it
// cannot be written. A run of many reports into one folder removes the leftovers of killed
// writers there with its first report only (`firstInFolder`), not with each of thousands.
void WriteReportPdf(const std::string& path, const ProfileReport& report,
                    bool firstInFolder = true);

// The window's printed profile as a PDF: the computed profile with the labels and the files it
// comes from as they stand now, dated now.
QByteArray ProfileReportPdf(const ProfileResult& profile);

// Writes that report to the file at `path`; raises the file error when it cannot be written.
void WriteProfileReport(const std::string& path, const ProfileResult& profile);
