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
// profiles, each of two A4 pages with a line in the report's typeface, regular and bold, that
// holds the letters, digits and signs of German text, so the same fonts with about as many
// glyphs are embedded (which is most of the work of writing such a PDF).
// Usage: bare_report_pdf COUNT FOLDER
namespace {

const QString kGermanText = QStringLiteral(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz \u00c4\u00d6\u00dc\u00e4\u00f6"
    "\u00fc\u00df 0123456789 .,:;-+=%()/ \u2013\u2212\u201e\u201c");

}  // namespace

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
      painter.drawText(600, 600, kGermanText);
      painter.setFont(regular);
      painter.drawText(600, 900, kGermanText);
    }
  }
  return 0;
}
