#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTest>

#include "app/application_setup.h"
#include "app/tform_tiral.h"
#include "window_harness.h"

namespace {

// What xprop says about one property of the window.
QString Property(const QWidget& window, const QString& name) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(window.winId()), name});
  if (!xprop.waitForFinished(kStateTimeout)) {
    return {};
  }
  return QString::fromUtf8(xprop.readAllStandardOutput());
}

}  // namespace

// The window shows the program's own icon and names itself so that a desktop groups it with
// its menu entry.
class IdentityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void init() { QVERIFY(harness.Open()); }
  void cleanup() { harness.Close(); }

  void iconIsTheProgramsOwn() {
    const QIcon icon = harness.Form().windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(
        icon.availableSizes(),
        (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    // The 48 px picture is the one installed for the desktop's menu.
    const QImage installed(QStringLiteral(TIRAL_PACKAGING_DIR "/tiral-48.png"));
    QVERIFY(!installed.isNull());
    QCOMPARE(icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32),
             installed.convertToFormat(QImage::Format_ARGB32));
  }

  void windowManagerSeesIconAndClass() {
    // WM_CLASS(STRING) = "instance", "TIRAL": the class is the application name.
    QVERIFY2(Property(harness.Form(), QStringLiteral("WM_CLASS"))
                 .trimmed()
                 .endsWith(QStringLiteral(", \"TIRAL\"")),
             qPrintable(Property(harness.Form(), QStringLiteral("WM_CLASS"))));
    const QString icons = Property(harness.Form(), QStringLiteral("_NET_WM_ICON"));
    for (const char* size : {"Icon (16 x 16)", "Icon (32 x 32)", "Icon (48 x 48)"}) {
      QVERIFY2(icons.contains(QLatin1String(size)), size);
    }
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tiral"));
  }

 private:
  WindowHarness harness;
};

QTEST_MAIN(IdentityTest)
#include "identity_test.moc"
