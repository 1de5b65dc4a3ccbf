#include "app/tform_tiral.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <vector>

#include "app/application_setup.h"
#include "app/error_guard.h"
#include "app/file_choice.h"
#include "app/fitted_font.h"
#include "app/item_tints.h"
#include "app/mnemonics_off.h"
#include "app/number_symbols_reader.h"
#include "app/page_control.h"
#include "app/pdf_file_choice.h"
#include "app/profile_report_command.h"
#include "app/qt_window_ops.h"
#include "app/string_grid.h"
#include "files/label_files.h"
#include "files/norm_file.h"
#include "files/profile_file.h"
#include "model/answer_sheets.h"
#include "model/profile.h"

namespace {

// Tall enough for the text, small enough that all 37 rows of a sheet show without scrolling.
constexpr int kSheetRowHeight = 20;
constexpr int kScaleRowHeight = 21;
constexpr int kItemRows = 37;
constexpr int kScaleRows = 7;

const std::vector<int> kSheetColumns{26, 166, 93, 90, 88, 81};
const std::vector<int> kProfileColumns{140, 23, 23, 23, 22, 22};
const std::vector<int> kItemTableColumns{24, 183, 23, 22};
const std::vector<int> kNormSEColumns{140, 34, 33, 34, 38, 39, 37, 38};
const std::vector<int> kNormFEColumns{140, 34, 40, 34, 34, 34, 37, 42};

const QString kInformation = kApplicationTitle + QStringLiteral("\r\n") + kFullTitle;

void WriteItemNumbers(StringGrid& grid) {
  for (int row = 1; row < kItemRows; ++row) {
    grid.SetCellText(0, row, QString::number(row));
  }
}

// A norm value as wide as most: the narrow norm columns should show it whole.
const QString kTypicalNorm = QStringLiteral("88.88");

// The widest text a result field shows: a negative correlation.
const QString kWidestResult = QStringLiteral("-0.00");

void FitResultField(QLineEdit& field) {
  // What the edit leaves for text: its frame and a small margin on either side.
  constexpr int kTextMargin = 2;
  const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
  const int width = field.width() - 2 * (frame + kTextMargin) - 1;
  field.setFont(FittedFont(field.font(), kWidestResult, width));
}

void FitLabels(QLabel& shorter, QLabel& longer, int width) {
  const QFont font = FittedFont(longer.font(), longer.text(), width);
  for (QLabel* label : {&shorter, &longer}) {
    label->setFont(font);
    label->adjustSize();
  }
}

QWidget* NewPage(const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(name);
  return page;
}

}  // namespace

TFormTIRAL::TFormTIRAL(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormTIRAL"));
  setWindowTitle(kApplicationTitle);
  // Inside the frame: the menu bar and the client area, placed at a fixed screen position.
  setGeometry(440, 407, 700, 828);

  BuildPages();
  BuildMenu();

  fileChoice_ = std::make_unique<FileChoice>(this);
  pdfFileChoice_ = std::make_unique<PdfFileChoice>(this);
  windowOps_ = std::make_unique<QtWindowOps>(*this, *fileChoice_);

  ReadNumberSymbols();
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* /*old*/, QWidget* now) { FocusChanged(now); });
}

TFormTIRAL::~TFormTIRAL() = default;

void TFormTIRAL::BuildPages() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  pageControl_ = new PageControl(client);
  pageControl_->setObjectName(QStringLiteral("PageControlTiral"));
  pageControl_->setGeometry(8, 8, 680, 816);

  QWidget* TabSheetSE = NewPage(QStringLiteral("TabSheetSE"));
  QWidget* TabSheetFE = NewPage(QStringLiteral("TabSheetFE"));
  tabSheetProfil_ = NewPage(QStringLiteral("TabSheetProfil"));
  QWidget* TabSheetNorm = NewPage(QStringLiteral("TabSheetNorm"));
  pageControl_->AddPage(TabSheetSE, QStringLiteral("&Selbsteinsch\u00e4tzung"));
  pageControl_->AddPage(TabSheetFE, QStringLiteral("&Fremdeinsch\u00e4trzung"));
  pageControl_->AddPage(tabSheetProfil_, QStringLiteral("&Profil"));
  pageControl_->AddPage(TabSheetNorm, QStringLiteral("&Normtabelle"));

  BuildSheetPage(TabSheetSE, QStringLiteral("StringGridSE"));
  BuildSheetPage(TabSheetFE, QStringLiteral("StringGridFE"));
  BuildProfilePage(tabSheetProfil_);
  BuildNormPage(TabSheetNorm);

  pageControl_->setCurrentWidget(TabSheetFE);
}

void TFormTIRAL::BuildSheetPage(QWidget* page, const QString& gridName) {
  auto* grid = new StringGrid(gridName, kSheetColumns, kItemRows, kSheetRowHeight, page);
  grid->setGeometry(8, 8, 552, 747);
  grid->SetCaptionRow(
      1, {QStringLiteral("Item"), QStringLiteral("Trifft voll zu"), QStringLiteral("Trifft zu"),
          QStringLiteral("Trifft teilweise zu"), QStringLiteral("Trifft nicht zu")});
  WriteItemNumbers(*grid);
  const bool selfAssessment = gridName == QLatin1String("StringGridSE");
  connect(
      grid, &StringGrid::SelectCell, this,
      selfAssessment ? &TFormTIRAL::StringGridSESelectCell : &TFormTIRAL::StringGridFESelectCell);
}

void TFormTIRAL::BuildProfilePage(QWidget* page) {
  const QStringList bands{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                          QStringLiteral("4"), QStringLiteral("5")};

  // Created in the focus order of the page.
  auto* StringGridPSE = new StringGrid(QStringLiteral("StringGridPSE"), kProfileColumns, kScaleRows,
                                       kScaleRowHeight, page);
  StringGridPSE->setGeometry(29, 47, 267, 153);
  StringGridPSE->SetCaptionRow(1, bands);

  auto* StringGridPFE = new StringGrid(QStringLiteral("StringGridPFE"), kProfileColumns, kScaleRows,
                                       kScaleRowHeight, page);
  StringGridPFE->setGeometry(29, 264, 267, 153);
  StringGridPFE->SetCaptionRow(1, bands);

  QPushButton* Button1 = nullptr;
  {
    // Alt+O stays with the menu "N&ormtabelle" on every page.
    const MnemonicsOff mnemonicsOff;
    Button1 = new QPushButton(QStringLiteral("Pr&ofil berechnen"), page);
  }
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(32, 12, 264, 25);
  connect(Button1, &QPushButton::clicked, this, &TFormTIRAL::TabSheetProfilEnter);

  auto* StringGridPSEFE = new StringGrid(QStringLiteral("StringGridPSEFE"), kItemTableColumns,
                                         kItemRows, kSheetRowHeight, page);
  StringGridPSEFE->setGeometry(312, 12, 264, 748);
  StringGridPSEFE->SetCaptionRow(
      1, {QStringLiteral("Item"), QStringLiteral("SE"), QStringLiteral("FE")});
  WriteItemNumbers(*StringGridPSEFE);

  auto* Korrelation = new QLineEdit(QStringLiteral("0.0"), page);
  Korrelation->setObjectName(QStringLiteral("Korrelation"));
  Korrelation->setGeometry(264, 434, 32, 21);

  auto* UebereinstimmungSEFE = new QLineEdit(QStringLiteral("0"), page);
  UebereinstimmungSEFE->setObjectName(QStringLiteral("UebereinstimmungSEFE"));
  UebereinstimmungSEFE->setGeometry(264, 464, 32, 21);

  auto* KorrelationLabel = new QLabel(QStringLiteral("Korrelation:"), page);
  KorrelationLabel->setObjectName(QStringLiteral("KorrelationLabel"));
  KorrelationLabel->move(32, 434);

  auto* Label1 = new QLabel(QStringLiteral("Uebereinstimmung SE FE in Prozent %:"), page);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(32, 472);

  // The labels end where the fields begin.
  constexpr int kLabelWidth = 264 - 32 - 4;
  FitLabels(*KorrelationLabel, *Label1, kLabelWidth);
  FitResultField(*Korrelation);
  FitResultField(*UebereinstimmungSEFE);

  setTabOrder(StringGridPSE, StringGridPFE);
  setTabOrder(StringGridPFE, Button1);
  setTabOrder(Button1, StringGridPSEFE);
  setTabOrder(StringGridPSEFE, Korrelation);
  setTabOrder(Korrelation, UebereinstimmungSEFE);
}

void TFormTIRAL::BuildNormPage(QWidget* page) {
  const QStringList captions{QStringLiteral("1"),   QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"),   QStringLiteral("5"), QStringLiteral("Mit."),
                             QStringLiteral("Stw.")};

  auto* StringGridNFE = new StringGrid(QStringLiteral("StringGridNFE"), kNormFEColumns, kScaleRows,
                                       kScaleRowHeight, page);
  StringGridNFE->FitFont(1, kTypicalNorm);
  StringGridNFE->setGeometry(29, 264, 403, 153);
  StringGridNFE->SetCaptionRow(1, captions);

  auto* StringGridNSE = new StringGrid(QStringLiteral("StringGridNSE"), kNormSEColumns, kScaleRows,
                                       kScaleRowHeight, page);
  StringGridNSE->FitFont(1, kTypicalNorm);
  StringGridNSE->setGeometry(29, 47, 403, 153);
  StringGridNSE->SetCaptionRow(1, captions);

  setTabOrder(StringGridNFE, StringGridNSE);
}

void TFormTIRAL::BuildMenu() {
  QMenuBar* MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  const auto addEntry = [this](QMenu* menu, const QString& name, const QString& caption,
                               void (TFormTIRAL::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
  };

  QMenu* Profil = MainMenu1->addMenu(QStringLiteral("P&rofil"));
  Profil->setObjectName(QStringLiteral("Profil"));
  addEntry(Profil, QStringLiteral("Neu"), QStringLiteral("N&eues Profil"), &TFormTIRAL::NeuClick);
  addEntry(Profil, QStringLiteral("Profiloeffnen"), QStringLiteral("Profil &\u00f6ffnen"),
           &TFormTIRAL::ProfiloeffnenClick);
  addEntry(Profil, QStringLiteral("Profilspeichern"), QStringLiteral("Profil &Speichern"),
           &TFormTIRAL::ProfilspeichernClick);
  addEntry(Profil, QStringLiteral("ProfilalsPDFspeichern"),
           QStringLiteral("Profil als &PDF speichern"), &TFormTIRAL::ProfilalsPDFspeichernClick);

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
}

void TFormTIRAL::NeuClick() {
  RunGuarded(this, [this] { NewProfile(*windowOps_); });
}

void TFormTIRAL::ProfiloeffnenClick() {
  RunGuarded(this, [this] { OpenProfileCommand(*windowOps_); });
}

void TFormTIRAL::ProfilspeichernClick() {
  RunGuarded(this, [this] { SaveProfileCommand(*windowOps_); });
}

void TFormTIRAL::ProfilalsPDFspeichernClick() {
  RunGuarded(this, [this] {
    // The report shows the answers as they stand now, as the profile page does afterwards.
    ComputeProfile();
    SaveProfileReportCommand(*this, *pdfFileChoice_);
  });
}

void TFormTIRAL::NormtabelleeinlesenClick() {
  RunGuarded(this, [this] { ReadNormFileCommand(*windowOps_); });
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
  RunGuarded(this, [] { Preset(); });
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

void TFormTIRAL::ComputeProfile() {
  auto& StringGridPSEFE = *findChild<StringGrid*>(QStringLiteral("StringGridPSEFE"));
  try {
    ::TabSheetProfilEnter(*windowOps_);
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
        activated_ = true;
        FormActivate();
      }
      break;
    case QEvent::LocaleChange:
      ReadNumberSymbols();
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void TFormTIRAL::FocusChanged(QWidget* now) {
  // Focus that goes to a dialog, a menu or another program and comes back is no entry.
  if (now == nullptr || now->window() != this || menuBar()->isAncestorOf(now) || now == menuBar()) {
    return;
  }
  const bool wasOnProfilePage = IsOnProfilePage(lastFocus_);
  lastFocus_ = now;
  if (IsOnProfilePage(now) && !wasOnProfilePage) {
    TabSheetProfilEnter();
  }
}

bool TFormTIRAL::IsOnProfilePage(const QWidget* widget) const {
  return widget != nullptr && tabSheetProfil_->isAncestorOf(widget);
}
