// A file dialog that a window keeps for the whole run but that is made only
// once the main window is up (or at its first use, if that comes sooner):
// making a file dialog reads icons and lists a folder, which the start of
// the program need not wait for. The folder and name filters set before are
// handed to the dialog when it is made, and the pending dialogs are made in
// the order they were declared, so each starts in the folder it would have
// started in had it been made at once. A dialog whose folder may lie on a
// share that no longer answers is made at its first use only.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

class TLazyFileDialog {
 public:
  // When the dialog is made: with the pending ones once the main window is
  // up (or at its first use, if that comes sooner), or at its first use only.
  enum class TMade { AfterStart, AtFirstUse };

  // setUp gives the made dialog its modes (file mode, accept mode, suffix).
  TLazyFileDialog(QWidget* parent, QString objectName, std::function<void(QFileDialog&)> setUp,
                  TMade made = TMade::AfterStart);
  ~TLazyFileDialog();
  TLazyFileDialog(const TLazyFileDialog&) = delete;
  TLazyFileDialog& operator=(const TLazyFileDialog&) = delete;

  // The dialog, made on the first call.
  QFileDialog& Dialog();
  bool Made() const { return dialog_ != nullptr; }
  void SetDirectory(const QString& folder);
  // The absolute path of the folder the dialog shows.
  QString Directory();
  void SetNameFilters(const QStringList& filters);

 private:
  QWidget* parent_;
  QString objectName_;
  std::function<void(QFileDialog&)> setUp_;
  TMade made_;
  // Null while no folder was set: the dialog then starts where a new file
  // dialog starts.
  QString directory_;
  // Where a dialog made at once would have started: the folder last set on
  // a dialog declared before it (the file dialogs share their last folder).
  QString startDirectory_;
  QStringList nameFilters_;
  QPointer<QFileDialog> dialog_;
};

// Makes the file dialogs not made yet that are made after the start, in the
// order they were declared; the folder set last on one of them stays the
// file dialogs' last folder.
void MakePendingFileDialogs();
