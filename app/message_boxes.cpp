/*
 * Shows the program's information and error boxes, and lets queued answers stand in for a human.
 * Both kinds of box go through Run, which takes the oldest queued answer if there is one and
 * otherwise opens the box and waits. The queue and the record of answered boxes are shared by the
 * whole process, so they last from one test to the next until taken or reset.
 */
#include "app/message_boxes.h"

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <utility>

namespace {

QList<QMessageBox::StandardButton> nextAnswers;
QList<MessageBoxes::AnsweredBox> answeredBoxes;

QMessageBox::StandardButton EscapeButtonOf(const QMessageBox& box) {
  auto* button = qobject_cast<QAbstractButton*>(box.escapeButton());
  return button == nullptr ? QMessageBox::NoButton : box.standardButton(button);
}

QMessageBox::StandardButton DefaultButtonOf(const QMessageBox& box) {
  QPushButton* button = box.defaultButton();
  return button == nullptr ? QMessageBox::NoButton : box.standardButton(button);
}

}  // namespace

void MessageBoxes::ShowInformation(QWidget* parent, const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), shown,
                  QMessageBox::Ok, parent);
  // Plain text keeps characters such as < from being read as markup.
  box.setTextFormat(Qt::PlainText);
  Run(box);
}

void MessageBoxes::ShowError(QWidget* parent, const QString& message) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), ErrorText(message),
                  QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  // Anything but OK ends the process, including NoButton and a queued Cancel, so a test that
  // queues Cancel ends its own process too.
  if (Run(box) != QMessageBox::Ok) {
    // No clean-up on purpose: the operator chose to kill the program after a failure.
    std::_Exit(kKilledExitCode);
  }
}

QString MessageBoxes::ErrorText(const QString& message) {
  QString text = message;
  // "Disk full" gains a full stop, "Disk full." stays as it is, and an empty message gets none.
  if (!text.isEmpty() && !text.endsWith(u'.')) {
    text += u'.';
  }
  return text + QStringLiteral(
                    "\n\nPress OK to ignore and risk data corruption.\n"
                    "Press Cancel to kill the program.");
}

void MessageBoxes::SetNextAnswer(QMessageBox::StandardButton answer) {
  nextAnswers.append(answer);
}

QList<MessageBoxes::AnsweredBox> MessageBoxes::TakeAnsweredBoxes() {
  return std::exchange(answeredBoxes, {});
}

int MessageBoxes::PendingAnswers() {
  return static_cast<int>(nextAnswers.size());
}

QList<QMessageBox::StandardButton> MessageBoxes::TakePendingAnswers() {
  return std::exchange(nextAnswers, {});
}

void MessageBoxes::ResetHooks() {
  nextAnswers.clear();
  answeredBoxes.clear();
}

QMessageBox::StandardButton MessageBoxes::Run(QMessageBox& box) {
  if (!nextAnswers.isEmpty()) {
    // Recorded before the answer is taken, with the box fully set up but never opened.
    answeredBoxes.append({box.icon(), box.windowTitle(), box.text(), box.standardButtons(),
                          DefaultButtonOf(box), EscapeButtonOf(box)});
    return nextAnswers.takeFirst();
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // Without a clicked button the result is NoButton, which ShowError treats like Cancel.
  return clicked == nullptr ? QMessageBox::NoButton : box.standardButton(clicked);
}
