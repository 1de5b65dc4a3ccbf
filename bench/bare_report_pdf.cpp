#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cstdio>
#include <cstdlib>

// The floor that `tiral --report` is measured against: as many PDF files as it is given
// profiles, each of two A4 pages with a line in the report's typeface, regular and bold, so the
// same fonts are embedded. Usage: bare_report_pdf COUNT FOLDER
int main(int argc, char* argv[]) {
  if (argc != 3) {
    static_cast<void>(std::fputs("Usage: bare_report_pdf COUNT FOLDER\n", stderr));
    return 2;
  }
  const int count = std::atoi(argv[1]);
  const QString folder = QString::fromLocal8Bit(argv[2]);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int toolkitArgumentCount = 1;
  const QGuiApplication application(toolkitArgumentCount, argv);
  QFont regular(QStringLiteral("DejaVu Sans"));
  regular.setPointSizeF(9.0);
  QFont bold = regular;
  bold.setBold(true);
  for (int file = 1; file <= count; ++file) {
    QPdfWriter writer(folder + QStringLiteral("/%1.pdf").arg(file));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setResolution(600);
    QPainter painter(&writer);
    for (int page = 1; page <= 2; ++page) {
      if (page > 1) {
        writer.newPage();
      }
      painter.setFont(bold);
      painter.drawText(600, 600, QStringLiteral("TIRAL \u2013 Seite %1").arg(page));
      painter.setFont(regular);
      painter.drawText(600, 900, QStringLiteral("Selbst- und Fremdeinsch\u00e4tzung im Vergleich"));
    }
  }
  return 0;
}
