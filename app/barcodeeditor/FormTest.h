// The barcode test print: the operator types a sample text and prints its
// barcode at true size on the printer, or copies it to the clipboard. A
// fixed-size modal window owned by the barcode format editor, freed when
// it closes; the barcode stays the editor's.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

#include "app/barcodeeditor/BarcodeTestRules.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TBaseCodBar;
class TWmfMetafile;

class TFormTest : public QDialog {
 public:
  explicit TFormTest(QWidget* owner);

  // The barcode to try (nothing happens for none) and its text rules.
  void SetBarcode(TBaseCodBar* barcode);

  void ButPrintClick();
  void ButCopyClick();
  void ButSetPrinterClick();

  QPlainTextEdit* ETest() const { return eTest_; }
  QPushButton* ButPrint() const { return butPrint_; }
  QPushButton* ButCopy() const { return butCopy_; }
  QPushButton* ButSetPrinter() const { return butSetPrinter_; }
  QPushButton* ButClose() const { return butClose_; }
  const TBarcodeTestRules& Rules() const { return rules_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  bool ETestKeyPress(QEvent* event);
  void HoldMaxLength();
  // The text to print or copy; none after the message when the window
  // language's code page cannot hold it or its length is refused.
  std::optional<std::string> AcceptedText();
  void PrintMetafile(const TWmfMetafile& metafile, int32_t width, int32_t height);
  void Message(int32_t text, int32_t caption, int32_t flags);

  TBaseCodBar* barcode_ = nullptr;
  TBarcodeTestRules rules_;
  QLabel* lTestw_;
  QPlainTextEdit* eTest_;
  QPushButton* butPrint_;
  QPushButton* butCopy_;
  QPushButton* butSetPrinter_;
  QPushButton* butClose_;
};
