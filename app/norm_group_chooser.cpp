/*
 * Asks the operator for one group of a norm set in a modal dialog and returns its position in the
 * set's groups, or nothing on a cancel. Answers queued by tests come first: while one is left, no
 * dialog is built. The list is filled in the order of the groups, so the selected row serves as
 * the index without any mapping.
 */
#include "app/norm_group_chooser.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "app/accessible_texts.h"
#include "app/window_activation.h"
#include "reports/text_conversion.h"

namespace {

// Taken first in, first out. An entry without a value stands for a cancel, which is not the same
// as an empty queue.
QList<std::optional<std::size_t>> nextChoices;

// The lines of the set's description shown at once; the rest scrolls.
constexpr int kDescriptionLines = 8;

class NormGroupDialog : public QDialog {
 public:
  NormGroupDialog(QWidget* parent, const NormSet& set, const std::string& fileName)
      : QDialog(parent), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("NormGroupDialog"));
    setWindowTitle(QStringLiteral("Normgruppe w\u00e4hlen"));
    auto* question = new QLabel(
        QStringLiteral("Der Normsatz %1 hat Normen f\u00fcr mehrere Gruppen. Welche Gruppe "
                       "soll die Normtabelle zeigen?")
            .arg(ToQString(fileName)),
        this);
    question->setWordWrap(true);
    QString about;
    for (const std::string& line : set.description) {
      about += (about.isEmpty() ? QString() : QStringLiteral("\n")) + ToQString(line);
    }
    auto* description = new QLabel(about);
    description->setObjectName(QStringLiteral("NormGroupDescription"));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A set made by TIRAL says a good deal about itself; it scrolls, and the list keeps its room.
    auto* aboutArea = new QScrollArea(this);
    aboutArea->setObjectName(QStringLiteral("NormGroupDescriptionArea"));
    // The label was made without a parent because the scroll area takes ownership of it here.
    aboutArea->setWidget(description);
    aboutArea->setWidgetResizable(true);
    aboutArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame and the label's margin count twice, for top and bottom: a line spacing of 16, a
    // frame of 1 and no margin give 8 * 16 + 2 = 130 pixels.
    aboutArea->setMaximumHeight(fontMetrics().lineSpacing() * kDescriptionLines +
                                2 * aboutArea->frameWidth() + description->margin() * 2);
    aboutArea->setVisible(!about.isEmpty());
    SetAccessibleTexts(*aboutArea, {QStringLiteral("Beschreibung des Normsatzes"),
                                    QStringLiteral("Was der Normsatz beschreibt: Population, "
                                                   "Herkunft und Zahl der Personen.")});

    list_->setObjectName(QStringLiteral("NormGroupList"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const NormGroup& group : set.groups) {
      list_->addItem(ToQString(group.name));
    }
    // Return can take the first group at once. Chosen() relies on a current row, since -1 would
    // turn into a huge index, so the set needs at least one group.
    list_->setCurrentRow(0);
    SetAccessibleTexts(*list_, {QStringLiteral("Normgruppen"),
                                QStringLiteral("Die Gruppen des Normsatzes; Eingabetaste "
                                               "\u00fcbernimmt die gew\u00e4hlte.")});
    auto* listLabel = new QLabel(QStringLiteral("&Gruppe:"), this);
    listLabel->setBuddy(list_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* take =
        buttons->addButton(QStringLiteral("\u00dcbernehmen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    take->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(aboutArea);
    layout->addWidget(listLabel);
    // The stretch factor gives the list the height left over when the dialog grows.
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(560, 440);
    list_->setFocus();
  }

  std::size_t Chosen() const { return static_cast<std::size_t>(list_->currentRow()); }

 private:
  QListWidget* list_ = nullptr;
};

}  // namespace

std::optional<std::size_t> NormGroupChooser::Choose(QWidget* parent, const NormSet& set,
                                                    const std::string& fileName) {
  if (!nextChoices.isEmpty()) {
    return nextChoices.takeFirst();
  }
  NormGroupDialog dialog(parent, set, fileName);
  const int result = dialog.exec();
  // Runs before the result is looked at, so a cancel passes through it too.
  ReactivateWindowOf(parent);
  if (result != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.Chosen();
}

// The index counts from 0 and is handed back unchecked, so it has to suit the set the test uses.
void NormGroupChooser::SetNextChoice(std::optional<std::size_t> choice) {
  nextChoices.append(choice);
}

int NormGroupChooser::PendingChoices() {
  return static_cast<int>(nextChoices.size());
}

void NormGroupChooser::ResetHooks() {
  nextChoices.clear();
}
