// Started by the error box test: makes the profile computation fail, answers the real error box
// as the first argument says (ok, cancel, escape, close) and reports when it lives on.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "app/application_setup.h"
#include "app/tform_tiral.h"
#include "window_harness.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  SetUpApplication();
  const QString answer = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

  TFormTIRAL form;
  form.show();
  if (!AwaitActive(form)) {
    std::fputs("window never became active\n", stderr);
    return 2;
  }
  for (int item = 1; item <= 36; ++item) {
    form.StringGridSESelectCell(AnswerColumn(kEqualScaleSums[static_cast<std::size_t>(item - 1)]),
                                item);
  }

  WhenModalShown([answer](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (box == nullptr) {
      std::fputs("the modal window is no message box\n", stderr);
      std::_Exit(3);
    }
    if (!AwaitActive(*box)) {
      std::fputs("the box never became active\n", stderr);
    }
    std::printf("box: %s\n", qPrintable(box->text().section(u'\n', 0, 0)));
    std::fflush(stdout);
    if (answer == QLatin1String("ok")) {
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    } else if (answer == QLatin1String("cancel")) {
      QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    } else if (answer == QLatin1String("escape")) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else {
      box->close();
    }
  });
  form.TabSheetProfilEnter();
  std::puts("survived");
  return 0;
}
