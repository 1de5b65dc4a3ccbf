#pragma once

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>

#include "app/append_dialog.h"
#include "app/command_line.h"
#include "inputs/person_lookup.h"
#include "model/answer_sheets.h"
#include "model/profile.h"
#include "model/window_ops.h"

class FileChoice;
class PageControl;
class QtWindowOps;
class StringGrid;
enum class Page;
struct WindowWidgets;

// The program's only window. Its handlers carry the names of the component and the event that
// call them; each runs the operation it stands for inside the error guard.
class TFormTIRAL : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFormTIRAL(QWidget* parent = nullptr);
  ~TFormTIRAL() override;
  Q_DISABLE_COPY_MOVE(TFormTIRAL)

  void NeuClick();
  void ProfiloeffnenClick();
  void PersonausTabelleoeffnenClick();
  void ProfilspeichernClick();
  void ProfilalsPDFspeichernClick();
  // "An Tabelle &anhängen…": the sheet shown as one row of a table of answers, then emptied for
  // the next paper sheet.
  void AnTabelleanhaengenClick();
  void NormtabelleeinlesenClick();
  void ItemDeutschClick();
  void ProfilDeutschClick();
  void InfoClick();
  void FormActivate();
  // Whether the window may close: asks first when answers changed since the last save or load.
  bool FormCloseQuery();
  void StringGridSESelectCell(int column, int row);
  void StringGridFESelectCell(int column, int row);
  void TabSheetProfilEnter();

  // Files named on the command line; they are loaded right after the preset of the first
  // activation, each as its menu command loads it.
  void LoadAtStart(StartFiles files);
  // Number symbols given on the command line: they stand instead of the regional settings',
  // also when those change.
  void UseNumberSymbols(const LocaleSymbols& symbols);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A digit that no control took (the focus on the page tabs, say) answers on the sheet shown.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Every grid and result field goes into widgets, for the window operations.
  void BuildPages(WindowWidgets& widgets);
  // A grid built as its layout says, on its page.
  StringGrid* AddGrid(Grid grid, WindowWidgets& widgets);
  void BuildSheetPages(WindowWidgets& widgets);
  void BuildProfilePage(WindowWidgets& widgets);
  void BuildNormPage(WindowWidgets& widgets);
  void BuildMenu();
  // On a screen too small for the window, the client area scrolls inside it.
  void ScrollClient();
  // A slot, so that it can be queued by name (see event()).
  Q_SLOT void LoadStartFiles();
  // "Profil &Speichern"; true when the answers were saved.
  bool SaveAnswers();
  // The person of the command line: with several raters, the rater it names, or the one the
  // operator chooses.
  void OpenStartPerson(const StartPerson& start);
  // The answers of a person of the tables replace both sheets, as a profile file's do.
  void TakePerson(const FoundPerson& person);
  // What the dialog of appending the sheet of `row` shows, with the sheet's answers put into
  // `row` (kUnanswered where it has no mark); the table it goes to is the one kept for the
  // sheet, or else chosen now. Nothing when the operator cancelled that choice.
  std::optional<AppendRequest> AppendRequestFor(SheetRow& row);
  // The sheet was appended as row `line` of the table chosen: kept for the next one, and the
  // sheet emptied for the next paper sheet.
  void SheetAppended(const AppendChoice& choice, Assessment sheet, long line);
  // The sheet of the page shown; nothing on the other pages.
  std::optional<Assessment> ShownSheet() const;
  void FocusChanged(QWidget* now);
  bool IsOnProfilePage(const QWidget* widget) const;
  // The profile computation, then the tints of the per-item table, also when it stopped. Keeps
  // the result; a computation that stopped leaves none.
  void ComputeProfile();

  PageControl* pageControl_ = nullptr;
  std::map<Page, QWidget*> pages_;
  std::unique_ptr<FileChoice> openChoice_;
  std::unique_ptr<FileChoice> saveChoice_;
  std::unique_ptr<FileChoice> pdfChoice_;
  std::unique_ptr<FileChoice> tableChoice_;
  std::unique_ptr<QtWindowOps> windowOps_;
  std::optional<ProfileResult> lastProfile_;
  // The last widget of this window that had the focus, menus left aside.
  QPointer<QWidget> lastFocus_;
  bool activated_ = false;
  // The answers as last saved or loaded, or as the preset left them.
  AnswerSnapshot savedAnswers_;
  StartFiles startFiles_;
  std::optional<LocaleSymbols> numberSymbols_;
  // For the run only, as the window keeps no settings: each sheet's table and the row appended
  // to it last, and the perspective written last.
  struct AppendedRows {
    std::string table;
    QString lastRow;
  };
  std::map<Assessment, AppendedRows> appendedRows_;
  std::string lastPerspective_;
};
