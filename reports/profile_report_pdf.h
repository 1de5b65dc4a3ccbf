#pragma once

#include <QByteArray>

struct ProfileReport;

// The printed profile as a PDF document: A4 portrait, German captions, fonts embedded, and
// readable in a black-and-white print (lines and marks differ in style, not only in colour).
QByteArray RenderProfileReportPdf(const ProfileReport& report);
