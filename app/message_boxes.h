#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

// The two message boxes of the program. Tests can queue answers so that no box waits for a
// human; every box answered that way is kept for inspection.
class MessageBoxes {
 public:
  struct AnsweredBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
  };

  // Exit status of the process when the operator kills it from the error box.
  static constexpr int kKilledExitCode = 1;

  // Lines of the text are separated by CR LF.
  static void ShowInformation(QWidget* parent, const QString& text);

  // Returns only when the operator chose OK; Cancel, Esc or closing the box end the process.
  static void ShowError(QWidget* parent, const QString& message);

  static QString ErrorText(const QString& message);

  // Test hooks.
  static void SetNextAnswer(QMessageBox::StandardButton answer);
  static QList<AnsweredBox> TakeAnsweredBoxes();
  static int PendingAnswers();
  // The answers no box took; none are left queued afterwards.
  static QList<QMessageBox::StandardButton> TakePendingAnswers();
  static void ResetHooks();

 private:
  static QMessageBox::StandardButton Run(QMessageBox& box);
};
