#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

class FileChoice;
class PageControl;
class PdfFileChoice;
class QtWindowOps;
class StringGrid;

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
  void ProfilspeichernClick();
  void ProfilalsPDFspeichernClick();
  void NormtabelleeinlesenClick();
  void ItemDeutschClick();
  void ProfilDeutschClick();
  void InfoClick();
  void FormActivate();
  void StringGridSESelectCell(int column, int row);
  void StringGridFESelectCell(int column, int row);
  void TabSheetProfilEnter();

 protected:
  bool event(QEvent* event) override;

 private:
  void BuildPages();
  void BuildSheetPage(QWidget* page, const QString& gridName);
  void BuildProfilePage(QWidget* page);
  void BuildNormPage(QWidget* page);
  void BuildMenu();
  void FocusChanged(QWidget* now);
  bool IsOnProfilePage(const QWidget* widget) const;
  // The profile computation, then the tints of the per-item table, also when it stopped.
  void ComputeProfile();

  PageControl* pageControl_ = nullptr;
  QWidget* tabSheetProfil_ = nullptr;
  std::unique_ptr<FileChoice> fileChoice_;
  std::unique_ptr<PdfFileChoice> pdfFileChoice_;
  std::unique_ptr<QtWindowOps> windowOps_;
  // The last widget of this window that had the focus, menus left aside.
  QPointer<QWidget> lastFocus_;
  bool activated_ = false;
};
