/*
 * Builds the main window and links its menus, grids and keys to the commands that work on answers,
 * labels, norms and profiles. The constructor creates pages, menu and file dialogs and then hands
 * the widgets to QtWindowOps, through which the commands write. The first activation presets the
 * answers and queues the loading of the start files. savedAnswers_ holds the answers as last
 * loaded, saved or preset, and closing compares the current ones with it. Focus that enters the
 * profile page from elsewhere in the window computes the profile again.
 */
#include "app/tform_tiral.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <tuple>
#include <utility>

#include "app/append_dialog.h"
#include "app/application_setup.h"
#include "app/error_guard.h"
#include "app/file_choice.h"
#include "app/grid_heading.h"
#include "app/item_tints.h"
#include "app/message_boxes.h"
#include "app/mnemonics_off.h"
#include "app/norm_group_chooser.h"
#include "app/page_control.h"
#include "app/person_chooser.h"
#include "app/profile_report_command.h"
#include "app/qt_window_ops.h"
#include "app/string_grid.h"
#include "app/window_fit.h"
#include "app/window_layout.h"
#include "files/label_file_commands.h"
#include "files/label_files.h"
#include "files/norm_file.h"
#include "files/norm_file_commands.h"
#include "files/profile_file.h"
#include "files/profile_file_commands.h"
#include "inputs/person_lookup.h"
#include "model/answer_sheets.h"
#include "model/captions.h"
#include "model/file_name.h"
#include "model/file_sources.h"
#include "model/globals.h"
#include "model/profile.h"
#include "model/tiral_error.h"
#include "reports/fitted_font.h"
#include "reports/number_symbols_reader.h"
#include "reports/text_conversion.h"
#include "tables/norm_set_commands.h"
#include "tables/norm_set_file.h"
#include "tables/sheet_row.h"

namespace {

// Inside the frame: the menu bar and the client area, placed at a fixed screen position.
const QRect kWindowGeometry(440, 407, 700, 828);

const QString kInformation = kApplicationTitle + QStringLiteral("\r\n") + kFullTitle;

// Starts at row 1, because row 0 holds the captions; the row index is therefore the item number.
void WriteItemNumbers(StringGrid& grid) {
  for (int row = 1; row < grid.rowCount(); ++row) {
    grid.SetCellText(0, row, QString::number(row));
  }
}

// The widest text a result field shows: a negative correlation.
const QString kWidestResult = QStringLiteral("-0.00");

void FitResultField(QLineEdit& field) {
  // What the edit leaves for text: its frame and a small margin on either side.
  constexpr int kTextMargin = 2;
  const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
  // For a field 32 wide with a frame of 2 this leaves 32 - 2 * (2 + 2) - 1 = 23 for the text.
  const int width = field.width() - 2 * (frame + kTextMargin) - 1;
  field.setFont(FittedFont(field.font(), kWidestResult, width));
}

void FitLabels(QLabel& shorter, QLabel& longer, int width) {
  // The font is fitted to the longer text and given to both labels, so they look alike and the
  // shorter one fits as well. The caller must pass them in that order.
  const QFont font = FittedFont(longer.font(), longer.text(), width);
  for (QLabel* label : {&shorter, &longer}) {
    label->setFont(font);
    // The label's size depends on its font, so it is adjusted after the font is set.
    label->adjustSize();
  }
}

QLineEdit* NewResultField(ResultField field, const QString& text, const QRect& geometry,
                          QWidget* page, WindowWidgets& widgets) {
  auto* edit = new QLineEdit(text, page);
  // QtWindowOps looks for this object name when it checks the form; with another name the window
  // would not be built.
  edit->setObjectName(ToQString(ResultFieldName(field)));
  edit->setGeometry(geometry);
  SetAccessibleTexts(*edit, ResultFieldTexts(field));
  // The map only refers to the field; the page, as its parent, owns it.
  widgets.fields[field] = edit;
  return edit;
}

}  // namespace

// The order of the steps matters. The menu needs the page control, the scroll area needs the
// finished menu bar for its height, and the window operations need the filled widget maps and the
// file dialogs.
TFormTIRAL::TFormTIRAL(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormTIRAL"));
  setWindowTitle(kApplicationTitle);
  // The screen is the one under the centre of the planned window, the point (789, 820). Where no
  // screen covers that point the primary screen is taken.
  const QScreen* screen = QGuiApplication::screenAt(kWindowGeometry.center());
  const WindowPlacement placement = PlaceWindow(
      kWindowGeometry,
      (screen != nullptr ? screen : QGuiApplication::primaryScreen())->availableGeometry(),
      kFrameAllowance, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  setGeometry(placement.geometry);

  WindowWidgets widgets;
  BuildPages(widgets);
  BuildMenu();
  if (placement.scrolls) {
    ScrollClient();
  }

  openChoice_ = std::make_unique<FileChoice>(this, OpenDialogSetup());
  saveChoice_ = std::make_unique<FileChoice>(this, SaveDialogSetup());
  pdfChoice_ = std::make_unique<FileChoice>(this, PdfDialogSetup());
  tableChoice_ = std::make_unique<FileChoice>(this, TableDialogSetup());
  // The operations keep references to both dialogs, so these must exist first. The widget maps
  // move into them, and from here on the grids are reached through windowOps_.
  windowOps_ = std::make_unique<QtWindowOps>(*this, std::move(widgets), *openChoice_, *saveChoice_);

  // The starting point for the question on closing: a form that nobody has touched has no changes
  // to save.
  savedAnswers_ = TakeAnswerSnapshot();
  ReadNumberSymbols();
  // Connected last, because the handler uses the pages and, on the profile page, the window
  // operations.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* /*old*/, QWidget* now) { FocusChanged(now); });
}

TFormTIRAL::~TFormTIRAL() {
  // The pages and grids go only after this form's own members, and the focus leaves each of
  // them as it goes: the form must not hear of it any more.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TFormTIRAL::BuildPages(WindowWidgets& widgets) {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  pageControl_ = new PageControl(client);
  pageControl_->setObjectName(QStringLiteral("PageControlTiral"));
  pageControl_->setGeometry(8, 8, 680, 816);

  // All pages must exist before the grids are added, since AddGrid looks up its parent page with
  // at(), which throws for a page that is not there.
  for (const PageLayout& layout : PageLayouts()) {
    auto* page = new QWidget;
    page->setObjectName(layout.name);
    pageControl_->AddPage(page, layout.caption);
    pageControl_->DescribePage(*page, layout.accessible);
    pages_[layout.page] = page;
  }

  BuildSheetPages(widgets);
  BuildProfilePage(widgets);
  BuildNormPage(widgets);

  pageControl_->setCurrentWidget(pages_.at(Page::TabSheetFE));
}

// Creates a grid from its layout and enters it in the map that QtWindowOps later checks. The page
// owns the widget; the returned pointer serves for connections and the tab order.
StringGrid* TFormTIRAL::AddGrid(Grid grid, WindowWidgets& widgets) {
  const GridLayout& layout = GridLayoutOf(grid);
  auto* widget = new StringGrid(ToQString(GridName(grid)), layout.columnWidths, layout.rowCount,
                                layout.rowHeight, pages_.at(layout.page));
  if (!layout.widestText.isEmpty()) {
    // Comes before the captions, because SetCaptionRow starts from the grid's font when it fits
    // them. Column 0 with the item numbers is left out of the fit.
    widget->FitFont(1, layout.widestText);
  }
  widget->setGeometry(layout.geometry);
  widget->SetCaptionRow(1, layout.captions);
  if (layout.numberedItems) {
    WriteItemNumbers(*widget);
  }
  SetAccessibleTexts(*widget, layout.accessible);
  if (!layout.markCells.isEmpty()) {
    widget->ExposeMarks(layout.markCells, QString(QChar::fromLatin1(kMark)));
  }
  if (!layout.heading.isEmpty()) {
    AddGridHeading(layout, *widget);
  }
  widgets.grids[grid] = widget;
  return widget;
}

// The two answer sheets are the only grids whose selection changes answers, so they alone are
// connected to a handler and take digit keys.
void TFormTIRAL::BuildSheetPages(WindowWidgets& widgets) {
  StringGrid* StringGridSE = AddGrid(Grid::StringGridSE, widgets);
  StringGrid* StringGridFE = AddGrid(Grid::StringGridFE, widgets);
  connect(StringGridSE, &StringGrid::SelectCell, this, &TFormTIRAL::StringGridSESelectCell);
  connect(StringGridFE, &StringGrid::SelectCell, this, &TFormTIRAL::StringGridFESelectCell);
  StringGridSE->TakeAnswerDigits();
  StringGridFE->TakeAnswerDigits();
}

void TFormTIRAL::BuildProfilePage(WindowWidgets& widgets) {
  QWidget* page = pages_.at(Page::TabSheetProfil);
  // Created in the focus order of the page.
  StringGrid* StringGridPSE = AddGrid(Grid::StringGridPSE, widgets);
  StringGrid* StringGridPFE = AddGrid(Grid::StringGridPFE, widgets);

  QPushButton* Button1 = nullptr;
  {
    // Alt+O stays with the menu "N&ormtabelle" on every page.
    const MnemonicsOff mnemonicsOff;
    Button1 = new QPushButton(QStringLiteral("Pr&ofil berechnen"), page);
  }
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(32, 12, 264, 25);
  connect(Button1, &QPushButton::clicked, this, &TFormTIRAL::TabSheetProfilEnter);

  StringGrid* StringGridPSEFE = AddGrid(Grid::StringGridPSEFE, widgets);

  QLineEdit* Korrelation = NewResultField(ResultField::Korrelation, QStringLiteral("0.0"),
                                          QRect(264, 434, 32, 21), page, widgets);
  QLineEdit* UebereinstimmungSEFE =
      NewResultField(ResultField::UebereinstimmungSEFE, QStringLiteral("0"),
                     QRect(264, 464, 32, 21), page, widgets);

  auto* KorrelationLabel = new QLabel(ToQString(kCorrelationLabel), page);
  KorrelationLabel->setObjectName(QStringLiteral("KorrelationLabel"));
  KorrelationLabel->move(32, 434);

  auto* Label1 = new QLabel(ToQString(kAgreementLabel), page);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(32, 472);

  // Neither label has an accelerator, so the buddies make no shortcut: they only link each
  // label to its field for a screen reader.
  KorrelationLabel->setBuddy(Korrelation);
  Label1->setBuddy(UebereinstimmungSEFE);

  // The labels end where the fields begin.
  constexpr int kLabelWidth = 264 - 32 - 4;
  // The fields begin at 264 and the labels at 32; less a gap of 4 this leaves 228 for the label
  // texts.
  FitLabels(*KorrelationLabel, *Label1, kLabelWidth);
  FitResultField(*Korrelation);
  FitResultField(*UebereinstimmungSEFE);

  // Each call places the second widget directly after the first, so the chain has to be set from
  // front to back. It repeats the order of creation explicitly, which holds even if widgets are
  // later created in another order.
  setTabOrder(StringGridPSE, StringGridPFE);
  setTabOrder(StringGridPFE, Button1);
  setTabOrder(Button1, StringGridPSEFE);
  setTabOrder(StringGridPSEFE, Korrelation);
  setTabOrder(Korrelation, UebereinstimmungSEFE);
}

void TFormTIRAL::BuildNormPage(WindowWidgets& widgets) {
  StringGrid* StringGridNFE = AddGrid(Grid::StringGridNFE, widgets);
  StringGrid* StringGridNSE = AddGrid(Grid::StringGridNSE, widgets);
  setTabOrder(StringGridNFE, StringGridNSE);
}

void TFormTIRAL::BuildMenu() {
  QMenuBar* MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  // Returns the action, so that a shortcut can be set on it or, as for appending, the entry can be
  // kept and switched on and off.
  const auto addEntry = [this](QMenu* menu, const QString& name, const QString& caption,
                               void (TFormTIRAL::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };

  QMenu* Profil = MainMenu1->addMenu(QStringLiteral("P&rofil"));
  Profil->setObjectName(QStringLiteral("Profil"));
  // The desktop's usual keys for new, open, save and print.
  addEntry(Profil, QStringLiteral("Neu"), QStringLiteral("N&eues Profil"), &TFormTIRAL::NeuClick)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  addEntry(Profil, QStringLiteral("Profiloeffnen"), QStringLiteral("Profil &\u00f6ffnen"),
           &TFormTIRAL::ProfiloeffnenClick)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  addEntry(Profil, QStringLiteral("PersonausTabelleoeffnen"),
           QStringLiteral("Person aus &Tabelle \u00f6ffnen"),
           &TFormTIRAL::PersonausTabelleoeffnenClick);
  addEntry(Profil, QStringLiteral("Profilspeichern"), QStringLiteral("Profil &Speichern"),
           &TFormTIRAL::ProfilspeichernClick)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  addEntry(Profil, QStringLiteral("ProfilalsPDFspeichern"),
           QStringLiteral("Profil als &PDF speichern"), &TFormTIRAL::ProfilalsPDFspeichernClick)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  QAction* AnTabelleanhaengen = addEntry(Profil, QStringLiteral("AnTabelleanhaengen"),
                                         QStringLiteral("An Tabelle &anh\u00e4ngen\u2026"),
                                         &TFormTIRAL::AnTabelleanhaengenClick);
  // A sheet is appended from its own page.
  const auto followPage = [this, AnTabelleanhaengen] {
    AnTabelleanhaengen->setEnabled(ShownSheet().has_value());
  };
  connect(pageControl_, &QTabWidget::currentChanged, this, followPage);
  // currentChanged comes only when the page changes, so the entry is set once here for the page
  // already shown.
  followPage();

  QMenu* Normtabelle = MainMenu1->addMenu(QStringLiteral("N&ormtabelle"));
  Normtabelle->setObjectName(QStringLiteral("Normtabelle"));
  addEntry(Normtabelle, QStringLiteral("Normtabelleeinlesen"), QStringLiteral("Norm&tabelle lesen"),
           &TFormTIRAL::NormtabelleeinlesenClick);

  QMenu* Sprache = MainMenu1->addMenu(QStringLiteral("S&prache"));
  Sprache->setObjectName(QStringLiteral("Sprache"));
  addEntry(Sprache, QStringLiteral("ItemDeutsch"), QStringLiteral("Ite&m Deutsch"),
           &TFormTIRAL::ItemDeutschClick);
  addEntry(Sprache, QStringLiteral("ProfilDeutsch"), QStringLiteral("Pro&fil Deutsch"),
           &TFormTIRAL::ProfilDeutschClick);

  QAction* Info = MainMenu1->addAction(QStringLiteral("&Info"));
  Info->setObjectName(QStringLiteral("Info"));
  connect(Info, &QAction::triggered, this, &TFormTIRAL::InfoClick);

  // Closes the window as its title bar does; a key only, not a menu entry.
  auto* Beenden = new QAction(this);
  Beenden->setObjectName(QStringLiteral("Beenden"));
  Beenden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  addAction(Beenden);
  // close() leads to closeEvent, so this key also asks about unsaved answers.
  connect(Beenden, &QAction::triggered, this, [this] { close(); });
}

void TFormTIRAL::ScrollClient() {
  // The client has to be taken out first: a main window deletes its old central widget when it is
  // given a new one, and the pages would go with it.
  QWidget* client = takeCentralWidget();
  // The size the client area has in a window that holds it. The menu bar takes the height the
  // window's layout gives it, which on Windows is a pixel more than its size hint.
  client->setFixedSize(
      kWindowGeometry.width(),
      kWindowGeometry.height() - menuBar()->heightForWidth(kWindowGeometry.width()));
  // The scroll area becomes the central widget in the client's place. The client keeps its full
  // size inside, so the fixed positions of the pages stay valid.
  setCentralWidget(NewClientScroll(client, this));
}

void TFormTIRAL::NeuClick() {
  RunGuarded(this, [this] { NewProfile(*windowOps_); });
}

void TFormTIRAL::ProfiloeffnenClick() {
  RunGuarded(this, [this] {
    // The snapshot is renewed only after a file was opened. After a cancelled dialog the earlier
    // one stays, and unsaved answers still count as changes.
    if (OpenProfileCommand(*windowOps_)) {
      savedAnswers_ = TakeAnswerSnapshot();
    }
  });
}

// Asks for the table first and then for the person in it. Leaving either dialog without a choice
// ends the command before an answer is touched.
void TFormTIRAL::PersonausTabelleoeffnenClick() {
  RunGuarded(this, [this] {
    const std::optional<QString> table = openChoice_->Choose();
    if (!table) {
      return;
    }
    const std::optional<PersonChoice> choice = PersonChooser::Choose(this, table->toStdString());
    if (!choice) {
      return;
    }
    InputOptions tables;
    tables.tablePath = table->toStdString();
    tables.idColumn = choice->idColumn;
    tables.reading.encoding = choice->encoding;
    // Read in full first: a person that cannot be opened leaves the sheets as they were.
    TakePerson(ReadPerson(tables, choice->id));
  });
}

// Tables without raters lead straight to the person. With raters, the one named at the start is
// taken, and the operator is asked only if none was named; without a choice the sheets stay as
// they are.
void TFormTIRAL::OpenStartPerson(const StartPerson& start) {
  if (!start.tables.raters) {
    TakePerson(ReadPerson(start.tables, start.id));
    return;
  }
  const std::optional<int> rater =
      start.rater ? start.rater : PersonChooser::ChooseRater(this, start.tables, start.id);
  if (rater) {
    TakePerson(ReadRater(start.tables, start.id, *rater));
  }
}

void TFormTIRAL::TakePerson(const FoundPerson& person) {
  TakeAnswers(person.seValues, person.feValues, *windowOps_);
  NoteAnswerSource(person.source);
  // Taken after the answers are in place, so that a person just opened does not count as unsaved
  // work.
  savedAnswers_ = TakeAnswerSnapshot();
}

void TFormTIRAL::ProfilspeichernClick() {
  SaveAnswers();
}

// Returns true only if the command reported a saved file. A cancelled dialog leaves the result
// false, and FormCloseQuery then keeps the window open.
bool TFormTIRAL::SaveAnswers() {
  bool saved = false;
  RunGuarded(this, [this, &saved] {
    saved = SaveProfileCommand(*windowOps_);
    if (saved) {
      savedAnswers_ = TakeAnswerSnapshot();
    }
  });
  return saved;
}

void TFormTIRAL::ProfilalsPDFspeichernClick() {
  RunGuarded(this, [this] {
    // The report shows the answers as they stand now, as the profile page does afterwards.
    ComputeProfile();
    // If the computation throws, this line is not reached, so lastProfile_ holds a value whenever
    // it is dereferenced here.
    SaveProfileReportCommand(*lastProfile_, *pdfChoice_);
  });
}

// Appends the shown sheet as one row of a table. The row is put together in steps: the answers
// come from AppendRequestFor, the id and the perspective from the dialog. Each early return leaves
// before AppendSheetRow, so a cancelled step adds no row and clears no sheet.
void TFormTIRAL::AnTabelleanhaengenClick() {
  RunGuarded(this, [this] {
    const std::optional<Assessment> sheet = ShownSheet();
    if (!sheet) {
      return;
    }
    SheetRow row{.assessment = *sheet, .id = {}, .perspective = {}, .values = {}};
    const std::optional<AppendRequest> request = AppendRequestFor(row);
    if (!request) {
      return;
    }
    const std::optional<AppendChoice> choice = AppendChooser::Choose(this, *request);
    if (!choice) {
      return;
    }
    row.id = choice->id;
    row.perspective = choice->perspective;
    const long line = AppendSheetRow(choice->table, row);
    // Reached only if AppendSheetRow did not throw. The sheet is emptied in there, so it must not
    // run before the row is written.
    SheetAppended(*choice, *sheet, line);
  });
}

// Fills the row's answers and collects what the append dialog needs. Returns nullopt when no table
// was chosen; a table that cannot be read raises an error instead.
std::optional<AppendRequest> TFormTIRAL::AppendRequestFor(SheetRow& row) {
  const Assessment sheet = row.assessment;
  AppendRequest request;
  request.assessment = sheet;
  const MarkedAnswers answers = AnswersFromMarks(sheet);
  row.values = answers.values;
  // Items count from 1, and so do the indexes of the values and marks. An item without a mark gets
  // kUnanswered in place of its value, and its number goes into the list for the dialog.
  for (int item = 1; item <= kItemCount; ++item) {
    if (!answers.marked[item]) {
      row.values[item] = kUnanswered;
      request.unanswered.push_back(item);
    }
  }
  // The sheet is captured by value, because the function is stored in the request and can be
  // called after this method has returned.
  request.chooseTable = [this, sheet]() -> std::optional<std::pair<std::string, SheetTable>> {
    const std::optional<QString> path = tableChoice_->Choose();
    if (!path) {
      return std::nullopt;
    }
    return std::pair{path->toStdString(), ReadSheetTable(path->toStdString(), sheet)};
  };
  // Each sheet remembers its own table and last row. The first access creates an empty entry,
  // which the next line reads as no table chosen yet.
  AppendedRows& appended = appendedRows_[sheet];
  if (appended.table.empty()) {
    const std::optional<std::pair<std::string, SheetTable>> chosen = request.chooseTable();
    if (!chosen) {
      return std::nullopt;
    }
    std::tie(request.table, request.shape) = *chosen;
  } else {
    request.table = appended.table;
    try {
      // The remembered table is read anew each time, since the file may have changed since the
      // last row was appended.
      request.shape = ReadSheetTable(request.table, sheet);
    } catch (const TiralError&) {
      // A table that no longer fits is forgotten: the next time asks for another.
      appended.table.clear();
      throw;
    }
  }
  request.perspective = lastPerspective_;
  request.lastRow = appended.lastRow;
  return request;
}

// Remembers where the row went, empties the sheet and makes it ready for the next one. The table
// path kept here is what lets the next append skip the file dialog.
void TFormTIRAL::SheetAppended(const AppendChoice& choice, Assessment sheet, long line) {
  AppendedRows& appended = appendedRows_[sheet];
  appended.table = choice.table;
  appended.lastRow = QStringLiteral("%1, Zeile %2").arg(ToQString(choice.id)).arg(line);
  // A row without a perspective keeps the last one, which stays the suggestion for the next
  // request.
  if (!choice.perspective.empty()) {
    lastPerspective_ = choice.perspective;
  }
  ClearSheet(sheet, *windowOps_);
  // The sheet stands in the table now: emptied, it is no unsaved work.
  const AnswerSnapshot now = TakeAnswerSnapshot();
  // Only this sheet's half of the snapshot is renewed. Taking the whole of it would also mark
  // unsaved answers on the other sheet as saved, and closing would drop them without a question.
  if (sheet == Assessment::SE) {
    savedAnswers_.seValues = now.seValues;
    savedAnswers_.seMarks = now.seMarks;
  } else {
    savedAnswers_.feValues = now.feValues;
    savedAnswers_.feMarks = now.feMarks;
  }
  // The next paper sheet starts at item 1.
  StringGrid& grid = windowOps_->GridWidget(SheetGrid(sheet));
  // Row 1, column 1 is the wording of the first item. Setting the current cell raises no
  // SelectCell, so this answers nothing.
  grid.setCurrentCell(1, 1);
  grid.setFocus(Qt::OtherFocusReason);
}

// Has a value only while one of the two answer sheets is shown. The append entry and the
// forwarding of digit keys both depend on it.
std::optional<Assessment> TFormTIRAL::ShownSheet() const {
  const QWidget* shown = pageControl_->currentWidget();
  if (shown == pages_.at(Page::TabSheetSE)) {
    return Assessment::SE;
  }
  if (shown == pages_.at(Page::TabSheetFE)) {
    return Assessment::FE;
  }
  return std::nullopt;
}

void TFormTIRAL::NormtabelleeinlesenClick() {
  RunGuarded(this, [this] {
    // The function is passed along for the choice of a norm group; it shows the operator the file
    // name without its folders.
    ReadNormsCommand(*windowOps_, [this](const NormSet& set, const std::string& path) {
      return NormGroupChooser::Choose(this, set, FileNameOf(path));
    });
  });
}

void TFormTIRAL::ItemDeutschClick() {
  RunGuarded(this, [this] { ItemTextCommand(*windowOps_); });
}

void TFormTIRAL::ProfilDeutschClick() {
  RunGuarded(this, [this] { ScaleNameCommand(*windowOps_); });
}

void TFormTIRAL::InfoClick() {
  RunGuarded(this, [this] { windowOps_->ShowInformation(kInformation.toStdString()); });
}

void TFormTIRAL::FormActivate() {
  RunGuarded(this, [this] {
    Preset();
    // The preset answers become the starting point, so closing right afterwards asks nothing.
    savedAnswers_ = TakeAnswerSnapshot();
  });
}

bool TFormTIRAL::FormCloseQuery() {
  if (!AnswersChangedSince(savedAnswers_)) {
    return true;
  }
  switch (MessageBoxes::AskToSaveChanges(this)) {
    case QMessageBox::Save:
      // Closing goes on only if the answers were really saved; after a cancelled save dialog the
      // window stays open with its answers.
      return SaveAnswers();
    case QMessageBox::Discard:
      return true;
    // Covers cancelling, and also leaving the box without a button.
    default:
      return false;
  }
}

void TFormTIRAL::LoadAtStart(StartFiles files) {
  // Read before the move, which empties the files. Nothing is loaded yet: LoadStartFiles runs
  // after the first activation, so this has to be called before the window is shown.
  KONFIDENZ = files.confidence;
  startFiles_ = std::move(files);
}

void TFormTIRAL::UseNumberSymbols(const LocaleSymbols& symbols) {
  // Keeping the symbols marks them as given, so a later change of the system's locale does not
  // replace them. To be called after construction, because the constructor reads the system's
  // symbols.
  numberSymbols_ = symbols;
  NUMBERSYMBOLS = symbols;
}

// Loads the start files in a fixed order: item texts, scale names, norms, profile and then the
// person. The person comes last, so if a profile is given too, the person's answers are the ones
// that stand. Every step has its own RunGuarded call.
void TFormTIRAL::LoadStartFiles() {
  // Each file becomes the open dialog's remembered path before it is read, as when chosen there.
  const auto load = [this](const std::optional<std::string>& file, auto loader) {
    if (!file) {
      return;
    }
    // The path is made absolute, so that the remembered path does not depend on the working
    // directory.
    const QString path = QFileInfo(QString::fromStdString(*file)).absoluteFilePath();
    openChoice_->Remember(path);
    RunGuarded(this, [&loader, &path] { loader(path.toStdString()); });
  };
  load(startFiles_.items, [this](const std::string& path) { LoadItemTextFile(path, *windowOps_); });
  load(startFiles_.scales,
       [this](const std::string& path) { LoadScaleNameFile(path, *windowOps_); });
  load(startFiles_.norms, [this](const std::string& path) {
    // The group named on the command line, else the operator's choice.
    LoadNorms(path, *windowOps_,
              [this](const NormSet& set, const std::string& file) -> std::optional<std::size_t> {
                if (startFiles_.normGroup) {
                  return NormGroupNamed(set, *startFiles_.normGroup);
                }
                return NormGroupChooser::Choose(this, set, FileNameOf(file));
              });
  });
  load(startFiles_.profile, [this](const std::string& path) {
    LoadProfileFile(path, *windowOps_);
    savedAnswers_ = TakeAnswerSnapshot();
  });
  if (startFiles_.person) {
    const InputOptions& tables = startFiles_.person->tables;
    // A person can come from one table or from separate ones; without a common table the path of
    // the self table is remembered.
    const std::string& table = tables.tablePath.empty() ? tables.selfPath : tables.tablePath;
    openChoice_->Remember(QFileInfo(QString::fromStdString(table)).absoluteFilePath());
    RunGuarded(this, [this] { OpenStartPerson(*startFiles_.person); });
  }
}

void TFormTIRAL::StringGridSESelectCell(int column, int row) {
  RunGuarded(this, [this, column, row] { AnswerChoice(Assessment::SE, column, row, *windowOps_); });
}

void TFormTIRAL::StringGridFESelectCell(int column, int row) {
  RunGuarded(this, [this, column, row] { AnswerChoice(Assessment::FE, column, row, *windowOps_); });
}

void TFormTIRAL::TabSheetProfilEnter() {
  RunGuarded(this, [this] { ComputeProfile(); });
}

// Drops the old result before computing, so a failed run leaves no earlier profile behind for the
// PDF report. The tints are renewed on both ways out, since they have to match the values now in
// the grid.
void TFormTIRAL::ComputeProfile() {
  StringGrid& StringGridPSEFE = windowOps_->GridWidget(Grid::StringGridPSEFE);
  lastProfile_.reset();
  try {
    // The leading colons call the free function; without them the name would mean this form's own
    // slot, which calls ComputeProfile again.
    lastProfile_ = ::TabSheetProfilEnter(*windowOps_);
  } catch (...) {
    // A run that stops at the correlation has already written both value columns.
    TintItemRows(StringGridPSEFE);
    throw;
  }
  TintItemRows(StringGridPSEFE);
}

bool TFormTIRAL::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      // Only the first activation presets the answers: a later one (say, after a dialog
      // closed) would wipe out the operator's work.
      if (!activated_) {
        // Set before the preset runs, so that an activation arriving during it, for example after
        // a message box, does not start a second one.
        activated_ = true;
        FormActivate();
        // After the preset, so that it cannot overwrite a loaded profile's values; queued, so
        // the activation is handled to its end before a box may show. By name: the functor
        // form makes the static analyser see a leak in Qt's own queued call.
        QMetaObject::invokeMethod(this, "LoadStartFiles", Qt::QueuedConnection);
      }
      break;
    case QEvent::LocaleChange:
      // Symbols given through UseNumberSymbols take precedence; only without them does the form
      // follow the system.
      if (!numberSymbols_) {
        ReadNumberSymbols();
      }
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void TFormTIRAL::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open, so the answer to the question decides directly
  // whether it closes.
  event->setAccepted(FormCloseQuery());
}

// Key events reach the window when the widget with the focus has not accepted them. A digit typed
// while, say, the tab bar has the focus is passed on to the shown sheet.
void TFormTIRAL::keyPressEvent(QKeyEvent* event) {
  if (const std::optional<Assessment> sheet = ShownSheet()) {
    StringGrid& grid = windowOps_->GridWidget(SheetGrid(*sheet));
    if (grid.TakesAnswerKey(*event)) {
      // Typing goes on in the sheet.
      grid.setFocus(Qt::OtherFocusReason);
      // The grid accepts each key for which TakesAnswerKey is true, as both use AnswerDigitOf. If
      // it did not, the event would travel up from the grid to this window and be sent down again
      // without end.
      QCoreApplication::sendEvent(&grid, event);
      return;
    }
  }
  QMainWindow::keyPressEvent(event);
}

// Computes the profile when the focus enters the profile page from another place in the window.
// Since lastFocus_ is left alone while the focus is elsewhere, returning from a dialog to the
// profile page looks like a move within it and computes nothing.
void TFormTIRAL::FocusChanged(QWidget* now) {
  // Focus that goes to a dialog, a menu or another program and comes back is no entry.
  if (now == nullptr || now->window() != this || menuBar()->isAncestorOf(now) || now == menuBar()) {
    return;
  }
  // Has to be read before lastFocus_ is replaced; afterwards both checks would look at the same
  // widget.
  const bool wasOnProfilePage = IsOnProfilePage(lastFocus_);
  lastFocus_ = now;
  if (IsOnProfilePage(now) && !wasOnProfilePage) {
    TabSheetProfilEnter();
  }
}

bool TFormTIRAL::IsOnProfilePage(const QWidget* widget) const {
  // isAncestorOf is false for the page itself, so only widgets placed on it count. A null widget,
  // as before the first focus, counts as not on the page.
  return widget != nullptr && pages_.at(Page::TabSheetProfil)->isAncestorOf(widget);
}
