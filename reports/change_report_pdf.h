#pragma once

#include <QByteArray>

struct PersonChangeReport;
struct GroupChangeReport;

// The report of one person's change as a PDF document: A4 portrait, German captions, fonts
// embedded; page 1 the profile of both times and the change of every scale, page 2 self against
// others at both times.
QByteArray RenderPersonChangeReportPdf(const PersonChangeReport& report);

// The report of a programme's change: the change per scale with its SD and d_z and the persons
// reliably higher, unchanged and lower; then the distribution of the RCI per scale.
QByteArray RenderGroupChangeReportPdf(const GroupChangeReport& report);
