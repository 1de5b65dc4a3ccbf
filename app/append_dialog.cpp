/*
 * Asks which table a sheet's row goes to, under which id and perspective, and hands the answer
 * back as a value; no table is written here. Choose first records the request, then answers from a
 * queue of prepared choices or runs a modal dialog. The dialog keeps the current table and its
 * shape as a pair: ShowTable redraws what depends on them, and UpdateAppendButton decides from the
 * fields whether the sheet can be appended. The queue and the recorded requests are globals,
 * shared by all calls until they are taken or reset.
 */
#include "app/append_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <utility>

#include "app/accessible_texts.h"
#include "app/error_guard.h"
#include "app/window_activation.h"
#include "model/file_name.h"
#include "model/tables.h"
#include "reports/text_conversion.h"

namespace {

// An entry without a value is a queued cancel. That differs from an empty list, which lets the
// dialog open.
QList<std::optional<AppendChoice>> nextChoices;
QList<AppendRequest> requests;

// "3, 7, 12\u201336": the items in order, three or more in a row as a range.
QString ItemList(const std::vector<int>& items) {
  QStringList parts;
  // Each pass takes one run of consecutive numbers, so the items must be ascending. For 3, 7, 8,
  // 12, 13, 14 the runs are 3, then 7 to 8, then 12 to 14, which gives "3, 7, 8, 12–14".
  for (std::size_t first = 0; first < items.size();) {
    std::size_t last = first;
    while (last + 1 < items.size() && items[last + 1] == items[last] + 1) {
      ++last;
    }
    // The difference is one less than the length of the run: 2 means three items. A pair stays two
    // single numbers.
    if (last - first >= 2) {
      parts << QStringLiteral("%1\u2013%2").arg(items[first]).arg(items[last]);
    } else {
      for (std::size_t at = first; at <= last; ++at) {
        parts << QString::number(items[at]);
      }
    }
    first = last + 1;
  }
  return parts.join(QStringLiteral(", "));
}

QString SheetText(const AppendRequest& request) {
  QString text = request.assessment == Assessment::SE ? QStringLiteral("Selbsteinsch\u00e4tzung")
                                                      : QStringLiteral("Fremdeinsch\u00e4tzung");
  text += QStringLiteral(", %1 von %2 Items beantwortet")
              .arg(kItemCount - static_cast<int>(request.unanswered.size()))
              .arg(kItemCount);
  if (!request.unanswered.empty()) {
    text += QStringLiteral("; ohne Antwort: ") + ItemList(request.unanswered);
  }
  return text;
}

class AppendDialog : public QDialog {
 public:
  AppendDialog(QWidget* parent, const AppendRequest& request)
      : QDialog(parent),
        assessment_(request.assessment),
        table_(request.table),
        shape_(request.shape),
        chooseTable_(request.chooseTable),
        tableName_(new QLabel(this)),
        id_(new QLineEdit(this)),
        perspective_(new QComboBox(this)) {
    setObjectName(QStringLiteral("AppendDialog"));
    setWindowTitle(QStringLiteral("An Tabelle anh\u00e4ngen"));
    auto* form = new QFormLayout;

    auto* sheet = new QLabel(SheetText(request), this);
    sheet->setObjectName(QStringLiteral("AppendSheet"));
    sheet->setWordWrap(true);
    form->addRow(QStringLiteral("Blatt:"), sheet);

    tableName_->setObjectName(QStringLiteral("AppendTable"));
    auto* otherTable = new QPushButton(QStringLiteral("Andere &Tabelle\u2026"), this);
    otherTable->setObjectName(QStringLiteral("AppendOtherTable"));
    // Push buttons in a dialog are auto-default. With the focus on it, this one would take over as
    // the default button, and Return would choose a table instead of appending.
    otherTable->setAutoDefault(false);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(tableName_, 1);
    tableRow->addWidget(otherTable);
    form->addRow(QStringLiteral("Tabelle:"), tableRow);

    id_->setObjectName(QStringLiteral("AppendId"));
    SetAccessibleTexts(*id_, {QStringLiteral("Kennung"),
                              QStringLiteral("Die Kennung der Person, deren Blatt angeh\u00e4ngt "
                                             "wird.")});
    auto* idLabel = new QLabel(QStringLiteral("&Kennung:"), this);
    idLabel->setBuddy(id_);
    form->addRow(idLabel, id_);

    perspective_->setObjectName(QStringLiteral("AppendPerspective"));
    perspective_->setEditable(true);
    // Return in an editable combo box would otherwise add the typed text to the list, which is to
    // hold just the perspectives of the table.
    perspective_->setInsertPolicy(QComboBox::NoInsert);
    SetAccessibleTexts(*perspective_,
                       {QStringLiteral("Perspektive"),
                        QStringLiteral("Aus welcher Sicht die Person beurteilt wurde; die der "
                                       "Tabelle stehen zur Wahl, eine neue kann getippt "
                                       "werden.")});
    perspectiveLabel_ = new QLabel(QStringLiteral("&Perspektive:"), this);
    perspectiveLabel_->setBuddy(perspective_);
    // Shares its form row with the combo box; ShowTable makes at most one of the two visible.
    perspectiveNote_ =
        new QLabel(QStringLiteral("Die Tabelle hat keine Spalte \u201ePerspektive\u201c."), this);
    perspectiveNote_->setObjectName(QStringLiteral("AppendPerspectiveNote"));
    auto* perspectiveRow = new QVBoxLayout;
    perspectiveRow->addWidget(perspective_);
    perspectiveRow->addWidget(perspectiveNote_);
    form->addRow(perspectiveLabel_, perspectiveRow);

    auto* last = new QLabel(request.lastRow, this);
    last->setObjectName(QStringLiteral("AppendLast"));
    auto* lastLabel = new QLabel(QStringLiteral("Zuletzt angeh\u00e4ngt:"), this);
    form->addRow(lastLabel, last);
    last->setVisible(!request.lastRow.isEmpty());
    lastLabel->setVisible(!request.lastRow.isEmpty());

    auto* buttons = new QDialogButtonBox(this);
    append_ = buttons->addButton(QStringLiteral("Anh\u00e4ngen"), QDialogButtonBox::AcceptRole);
    append_->setObjectName(QStringLiteral("AppendButton"));
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    append_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons);
    // Needs the widgets above to exist, as it ends in UpdateAppendButton, which uses append_. It
    // settles which widgets are visible before sizeHint is read, and it runs before the
    // connections below, so filling the combo box triggers no updates of its own.
    ShowTable(request.perspective);
    resize(440, sizeHint().height());
    connect(id_, &QLineEdit::textChanged, this, [this] { UpdateAppendButton(); });
    connect(perspective_, &QComboBox::editTextChanged, this, [this] { UpdateAppendButton(); });
    connect(otherTable, &QPushButton::clicked, this, [this] { ChooseOtherTable(); });
    id_->setFocus();
  }

  // Trims as UpdateAppendButton does, so an accepted id is not blank. Text left in a hidden combo
  // box is dropped: the perspective is then empty.
  AppendChoice Choice() const {
    return {.table = table_,
            .id = id_->text().trimmed().toStdString(),
            .perspective = NeedsPerspective() ? perspective_->currentText().trimmed().toStdString()
                                              : std::string()};
  }

 protected:
  // Holds the button's condition for whatever else calls accept, not just for a click on the
  // button.
  void accept() override {
    if (append_->isEnabled()) {
      QDialog::accept();
    }
  }

 private:
  // A table that does not exist yet counts as having the column; an existing one must really have
  // it.
  bool NeedsPerspective() const {
    return assessment_ == Assessment::FE && (!shape_.exists || shape_.perspectiveColumn);
  }

  // The table's name and size, and the perspectives it names to choose from.
  void ShowTable(const std::string& perspective) {
    QString name = ToQString(FileNameOf(table_));
    if (!shape_.exists) {
      name += QStringLiteral(" (neu)");
    } else {
      name += shape_.rows == 1 ? QStringLiteral(" (1 Zeile)")
                               : QStringLiteral(" (%1 Zeilen)").arg(shape_.rows);
    }
    tableName_->setText(name);
    tableName_->setToolTip(ToQString(table_));
    const QString typed = perspective_->currentText();
    perspective_->clear();
    for (const std::string& named : shape_.perspectives) {
      perspective_->addItem(ToQString(named));
    }
    // Adding the first item to an empty combo box selects it and puts its text into the field, so
    // the text is set after the list is filled. With an empty argument the operator's own text
    // stays, even if the new table does not name it; it was saved above because clear empties the
    // field too.
    perspective_->setEditText(perspective.empty() ? typed : ToQString(perspective));
    const bool fe = assessment_ == Assessment::FE;
    // For SE all three are hidden. For FE the label stays, beside the combo box if the table takes
    // a perspective and beside the note if not.
    perspectiveLabel_->setVisible(fe);
    perspective_->setVisible(NeedsPerspective());
    perspectiveNote_->setVisible(fe && !NeedsPerspective());
    UpdateAppendButton();
  }

  void ChooseOtherTable() {
    RunGuarded(this, [this] {
      const std::optional<std::pair<std::string, SheetTable>> chosen = chooseTable_();
      if (chosen) {
        // Reached only when a table was chosen and read. After a cancel or an exception the old
        // table and its shape stay in place together.
        table_ = chosen->first;
        shape_ = chosen->second;
        ShowTable({});
      }
    });
    // Outside the guarded handler, so the focus returns to the id after a cancel or an error as
    // well.
    id_->setFocus();
  }

  void UpdateAppendButton() {
    append_->setEnabled(!id_->text().trimmed().isEmpty() &&
                        (!NeedsPerspective() || !perspective_->currentText().trimmed().isEmpty()));
  }

  Assessment assessment_;
  std::string table_;
  SheetTable shape_;
  std::function<std::optional<std::pair<std::string, SheetTable>>()> chooseTable_;
  QLabel* tableName_ = nullptr;
  QLineEdit* id_ = nullptr;
  QComboBox* perspective_ = nullptr;
  QLabel* perspectiveLabel_ = nullptr;
  QLabel* perspectiveNote_ = nullptr;
  QPushButton* append_ = nullptr;
};

}  // namespace

std::optional<AppendChoice> AppendChooser::Choose(QWidget* parent, const AppendRequest& request) {
  requests.append(request);
  if (!nextChoices.isEmpty()) {
    return nextChoices.takeFirst();
  }
  AppendDialog dialog(parent, request);
  const int result = dialog.exec();
  // Comes before the result is checked, so it happens after a cancel too.
  ReactivateWindowOf(parent);
  if (result != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.Choice();
}

void AppendChooser::SetNextChoice(std::optional<AppendChoice> choice) {
  nextChoices.append(std::move(choice));
}

int AppendChooser::PendingChoices() {
  return static_cast<int>(nextChoices.size());
}

QList<AppendRequest> AppendChooser::TakeRequests() {
  return std::exchange(requests, {});
}

void AppendChooser::ResetHooks() {
  nextChoices.clear();
  requests.clear();
}
