#include "app/person_chooser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <utility>

#include "app/accessible_texts.h"
#include "app/error_guard.h"
#include "app/window_activation.h"
#include "files/utf8_file.h"
#include "inputs/person_lookup.h"
#include "model/file_name.h"
#include "model/tiral_error.h"
#include "reports/text_conversion.h"
#include "tables/nfc.h"
#include "tables/sav_file_name.h"

namespace {

QList<std::optional<PersonChoice>> nextChoices;
QList<std::optional<int>> nextRaters;
// The id column chosen last, so that the next table of the same survey opens with it.
std::optional<std::string> lastIdColumn;

bool SameWord(const std::string& name, std::string_view word) {
  return QString::fromStdString(name).compare(ToQString(word), Qt::CaseInsensitive) == 0;
}

// The column the dialog starts with: the one chosen last, else one called as ids are in this
// tool's examples and manuals, else the first (where tiral-score takes the ids from).
int StartingColumn(const std::vector<std::string>& columns) {
  // The remembered name is looked for in all columns before the usual names get a turn: with the
  // columns "id" and "code" and "code" chosen last, the result is 1, not 0.
  for (std::size_t at = 0; at < columns.size(); ++at) {
    if (lastIdColumn && columns[at] == *lastIdColumn) {
      return static_cast<int>(at);
    }
  }
  for (std::size_t at = 0; at < columns.size(); ++at) {
    if (SameWord(columns[at], "id") || SameWord(columns[at], "Kennung")) {
      return static_cast<int>(at);
    }
  }
  // Also the result for a table without candidates, where selecting 0 leaves the empty combo box
  // at -1.
  return 0;
}

// A list to choose one entry from, with a filter field above it and the count of the entries
// shown below: typing filters, the arrow keys move in the list from the filter field, Return
// (or a double click) opens the entry selected. The dialogs add their own rows above the filter.
class ListDialog : public QDialog {
 public:
  struct Texts {
    QString listName;
    QString listDescription;
    QString filterName;
    QString filterDescription;
    // The entries counted: "Personen".
    QString counted;
  };

  ListDialog(QWidget* parent, Texts texts) : QDialog(parent), texts_(std::move(texts)) {
    setWindowTitle(QStringLiteral("Person aus Tabelle \u00f6ffnen"));
  }

 protected:
  // The rows above the filter go into `form`, the list below it.
  void BuildList(QFormLayout* form) {
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("PersonFilter"));
    filter_->setClearButtonEnabled(true);
    SetAccessibleTexts(*filter_, {texts_.filterName, texts_.filterDescription});
    auto* filterLabel = new QLabel(QStringLiteral("&Suchen:"), this);
    filterLabel->setBuddy(filter_);
    form->addRow(filterLabel, filter_);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("PersonList"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter field keeps the focus while the arrow keys choose in the list, so the choice
    // must show as plainly as in a list with the focus (Windows' style greys it out otherwise).
    QPalette palette = list_->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
      palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    list_->setPalette(palette);
    SetAccessibleTexts(*list_, {texts_.listName, texts_.listDescription});
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("PersonCount"));

    buttons_ = new QDialogButtonBox(this);
    open_ = buttons_->addButton(QStringLiteral("\u00d6ffnen"), QDialogButtonBox::AcceptRole);
    buttons_->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    open_->setDefault(true);
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(list_);
    layout->addWidget(count_);
    layout->addWidget(buttons_);
    resize(360, 420);

    connect(filter_, &QLineEdit::textChanged, this, [this] { Filter(); });
    connect(list_, &QListWidget::itemActivated, this, [this] { accept(); });
    connect(list_, &QListWidget::currentItemChanged, this, [this] { UpdateOpenButton(); });
    filter_->installEventFilter(this);
    filter_->setFocus();
  }

  QListWidget& List() const { return *list_; }

  // The keys that move in the list act on it while the filter field has the focus, so that
  // typing and choosing go together.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
      const auto* key = dynamic_cast<QKeyEvent*>(event);
      switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
          // The event counts as handled afterwards, so the filter field does not act on the same
          // key.
          QCoreApplication::sendEvent(list_, event);
          return true;
        default:
          break;
      }
    }
    return QDialog::eventFilter(watched, event);
  }

  void accept() override {
    if (Openable(list_->currentItem())) {
      QDialog::accept();
    }
  }

  // Shows the entries that hold the filter's text, and selects the first of them that can be
  // opened when the one selected is no longer shown. Ids are compared as the tables compare them,
  // in NFC: "J\u00fc" typed finds an id written with u and a combining diaeresis.
  void Filter() {
    const QString text = ToQString(Nfc(filter_->text().trimmed().toStdString()));
    int shown = 0;
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < list_->count(); ++row) {
      QListWidgetItem* item = list_->item(row);
      const bool match =
          ToQString(Nfc(item->text().toStdString())).contains(text, Qt::CaseInsensitive);
      item->setHidden(!match);
      if (match) {
        ++shown;
        first = first == nullptr && Openable(item) ? item : first;
      }
    }
    if (!Openable(list_->currentItem())) {
      list_->setCurrentItem(first);
    }
    count_->setText(
        QStringLiteral("%1 von %2 %3").arg(shown).arg(list_->count()).arg(texts_.counted));
    UpdateOpenButton();
  }

 private:
  static bool Openable(const QListWidgetItem* item) {
    return item != nullptr && !item->isHidden() && (item->flags() & Qt::ItemIsEnabled) != 0;
  }

  void UpdateOpenButton() { open_->setEnabled(Openable(list_->currentItem())); }

  Texts texts_;
  QLineEdit* filter_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* count_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QPushButton* open_ = nullptr;
};

class PersonDialog : public ListDialog {
 public:
  PersonDialog(QWidget* parent, std::string tablePath)
      : ListDialog(parent,
                   {.listName = QStringLiteral("Kennungen"),
                    .listDescription = QStringLiteral("Die Personen der Tabelle; Eingabetaste "
                                                      "\u00f6ffnet die gew\u00e4hlte."),
                    .filterName = QStringLiteral("Kennung suchen"),
                    .filterDescription = QStringLiteral("Zeigt nur die Kennungen, die den Text "
                                                        "enthalten; Pfeiltasten w\u00e4hlen."),
                    .counted = QStringLiteral("Personen")}),
        tablePath_(std::move(tablePath)) {
    setObjectName(QStringLiteral("PersonDialog"));
    BuildControls();
    // An SPSS data file says its encoding itself.
    const bool spss = NamesSavFile(tablePath_);
    encoding_->setCurrentIndex(spss || ReadsAsUtf8(tablePath_) ? 0 : 1);
    encoding_->setVisible(!spss);
    encodingLabel_->setVisible(!spss);
    LoadColumns();
    LoadIds();
    connect(encoding_, &QComboBox::currentIndexChanged, this, [this] {
      RunGuarded(this, [this] { LoadColumns(); });
      LoadIds();
    });
    connect(column_, &QComboBox::currentIndexChanged, this, [this] { LoadIds(); });
  }

  // Names the first column too, unlike Choice, so that lastIdColumn can find it again in a table
  // where it stands elsewhere.
  std::optional<std::string> ColumnName() const {
    if (columns_.empty()) {
      return std::nullopt;
    }
    return columns_[static_cast<std::size_t>(column_->currentIndex())];
  }

  PersonChoice Choice() const {
    PersonChoice choice;
    if (column_->currentIndex() > 0) {
      choice.idColumn = columns_[static_cast<std::size_t>(column_->currentIndex())];
    }
    choice.id = List().currentItem()->text().toStdString();
    choice.encoding = Encoding();
    return choice;
  }

 private:
  void BuildControls() {
    auto* form = new QFormLayout;
    auto* table = new QLabel(ToQString(FileNameOf(tablePath_)), this);
    table->setObjectName(QStringLiteral("PersonTable"));
    form->addRow(QStringLiteral("Tabelle:"), table);
    encoding_ = new QComboBox(this);
    encoding_->setObjectName(QStringLiteral("PersonEncoding"));
    encoding_->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
    SetAccessibleTexts(*encoding_, {QStringLiteral("Zeichensatz der Tabelle"),
                                    QStringLiteral("Wie die Tabelle Umlaute speichert: UTF-8, "
                                                   "oder Windows-1252, wie Windows-Programme "
                                                   "CSV speichern.")});
    encodingLabel_ = new QLabel(QStringLiteral("&Zeichensatz:"), this);
    encodingLabel_->setBuddy(encoding_);
    form->addRow(encodingLabel_, encoding_);
    column_ = new QComboBox(this);
    column_->setObjectName(QStringLiteral("PersonIdColumn"));
    SetAccessibleTexts(*column_, {QStringLiteral("Spalte der Kennung"),
                                  QStringLiteral("Die Spalte der Tabelle, die die Kennungen "
                                                 "der Personen enth\u00e4lt.")});
    columnLabel_ = new QLabel(QStringLiteral("&Kennung in Spalte:"), this);
    columnLabel_->setBuddy(column_);
    form->addRow(columnLabel_, column_);
    BuildList(form);
  }

  TextEncoding Encoding() const {
    return encoding_->currentIndex() == 0 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  }

  // The columns the ids can be in, read from the header in the encoding chosen.
  void LoadColumns() {
    // Clearing and refilling the box moves its index several times, and each move would read all
    // ids for a selection that does not last.
    const QSignalBlocker quiet(column_);
    // Taken before columns_ is replaced, because the index belongs to the old list. The column
    // survives a change of encoding if its name reads the same in both; otherwise StartingColumn
    // decides.
    const std::optional<std::string> chosen = ColumnName();
    TableReading reading;
    reading.encoding = Encoding();
    // When this throws, columns_ and the box are both still the old ones and keep matching.
    columns_ = IdColumnsOf(tablePath_, TableForm::BothAssessments, reading);
    column_->clear();
    for (const std::string& column : columns_) {
      column_->addItem(ToQString(column));
    }
    const auto kept = std::find(columns_.begin(), columns_.end(), chosen.value_or(""));
    column_->setCurrentIndex(kept != columns_.end() ? static_cast<int>(kept - columns_.begin())
                                                    : StartingColumn(columns_));
    // One candidate is the id column anyway; the choice would only be in the way.
    column_->setVisible(columns_.size() > 1);
    columnLabel_->setVisible(columns_.size() > 1);
  }

  void LoadIds() {
    InputOptions tables;
    tables.tablePath = tablePath_;
    tables.reading.encoding = Encoding();
    if (column_->currentIndex() > 0) {
      tables.idColumn = columns_[static_cast<std::size_t>(column_->currentIndex())];
    }
    List().clear();
    RunGuarded(this, [&] {
      for (const std::string& id : ListPersonIds(tables)) {
        List().addItem(ToQString(id));
      }
    });
    Filter();
  }

  std::string tablePath_;
  std::vector<std::string> columns_;
  QComboBox* encoding_ = nullptr;
  QLabel* encodingLabel_ = nullptr;
  QComboBox* column_ = nullptr;
  QLabel* columnLabel_ = nullptr;
};

// A person with several raters (--raters): their raters in the order of the table, each with
// its number, perspective and line; a row that cannot be read is listed but cannot be opened.
class RaterDialog : public ListDialog {
 public:
  RaterDialog(QWidget* parent, const InputOptions& tables, const std::string& id,
              const std::vector<RaterRow>& raters)
      : ListDialog(parent, {.listName = QStringLiteral("Beurteilungen"),
                            .listDescription = QStringLiteral(
                                "Die Beurteilungen der Person durch andere, eine je "
                                "Zeile; Eingabetaste \u00f6ffnet die gew\u00e4hlte."),
                            .filterName = QStringLiteral("Beurteilung suchen"),
                            .filterDescription = QStringLiteral(
                                "Zeigt nur die Beurteilungen, die den Text enthalten, "
                                "etwa eine Perspektive; Pfeiltasten w\u00e4hlen."),
                            .counted = QStringLiteral("Beurteilungen")}) {
    setObjectName(QStringLiteral("RaterDialog"));
    auto* form = new QFormLayout;
    auto* table = new QLabel(
        ToQString(FileNameOf(tables.selfPath) + ", " + FileNameOf(tables.otherPath)), this);
    table->setObjectName(QStringLiteral("PersonTable"));
    form->addRow(QStringLiteral("Tabellen:"), table);
    auto* person = new QLabel(ToQString(id), this);
    person->setObjectName(QStringLiteral("PersonId"));
    form->addRow(QStringLiteral("Kennung:"), person);
    BuildList(form);
    int number = 0;
    for (const RaterRow& rater : raters) {
      QString text = QStringLiteral("%1. ").arg(++number);
      if (!rater.perspective.empty()) {
        text += ToQString(rater.perspective) + QStringLiteral(", ");
      }
      text += QStringLiteral("Zeile %1").arg(rater.line);
      auto* item = new QListWidgetItem(&List());
      if (!rater.error.empty()) {
        text += QStringLiteral(": nicht lesbar");
        item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        item->setToolTip(ToQString(rater.error));
      }
      item->setText(text);
    }
    Filter();
  }

  // The number of the rater chosen, from 1.
  int Chosen() const { return List().currentRow() + 1; }
};

}  // namespace

std::optional<PersonChoice> PersonChooser::Choose(QWidget* parent, const std::string& tablePath) {
  if (!nextChoices.isEmpty()) {
    return nextChoices.takeFirst();
  }
  PersonDialog dialog(parent, tablePath);
  const int result = dialog.exec();
  // Comes before the result is looked at, so it happens after a cancel as well.
  ReactivateWindowOf(parent);
  if (result != QDialog::Accepted) {
    return std::nullopt;
  }
  // Only an accepted dialog changes the remembered column; queued answers and cancels leave it
  // alone.
  lastIdColumn = dialog.ColumnName();
  return dialog.Choice();
}

std::optional<int> PersonChooser::ChooseRater(QWidget* parent, const InputOptions& tables,
                                              const std::string& id) {
  if (!nextRaters.isEmpty()) {
    return nextRaters.takeFirst();
  }
  RaterDialog dialog(parent, tables, id, ListRaters(tables, id));
  const int result = dialog.exec();
  ReactivateWindowOf(parent);
  if (result != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.Chosen();
}

void PersonChooser::SetNextRater(std::optional<int> rater) {
  nextRaters.append(rater);
}

int PersonChooser::PendingRaters() {
  return static_cast<int>(nextRaters.size());
}

void PersonChooser::SetNextChoice(std::optional<PersonChoice> choice) {
  nextChoices.append(std::move(choice));
}

int PersonChooser::PendingChoices() {
  return static_cast<int>(nextChoices.size());
}

QList<std::optional<PersonChoice>> PersonChooser::TakePendingChoices() {
  return std::exchange(nextChoices, {});
}

void PersonChooser::ResetHooks() {
  nextChoices.clear();
  nextRaters.clear();
  lastIdColumn.reset();
}
