// The print job of a printer object, on which every print loop draws.
//
// A queue with a driver (technology 2) gets a raster printer canvas over a
// temporary PDF file with the queue's page layout and resolution, whose
// page is the printable area as a printer's device context has it; EndDoc
// sends the file as one job. A raw queue (technology 0) is a pen plotter:
// its canvas turns the drawing into the plotter's language in memory and
// EndDoc sends the bytes as one raw job. Abort sends nothing in either
// case, and a document still open when it goes is aborted, so an error
// escaping a print loop never leaves a half job.
#pragma once

#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/print/PrintPages.h"
#include "platform/print/PrinterObject.h"

class Canvas;
class PainterCanvas;
class PlotterCanvas;
class QPrinter;

class TPrintDocument : public TPrintPages {
 public:
  // The plotter model and the Windows version index are the caller's (the
  // settings of the device it prints on); a printer with a driver ignores them.
  TPrintDocument(TPrinterObject& printer, int32_t plotterType, int32_t windowsVersion);
  ~TPrintDocument() override;
  TPrintDocument(const TPrintDocument&) = delete;
  TPrintDocument& operator=(const TPrintDocument&) = delete;

  // Starts the document; raises the printer object's error for a missing
  // queue.
  void BeginDoc(const std::string& title);
  void NewPage() override;
  // Sends the document; raises an error naming the queue and the server's
  // message when the queue refuses it.
  void EndDoc();
  // Drops the document: nothing reaches the queue.
  void Abort();
  bool Printing() const { return printing_; }
  bool IsPlotter() const { return plotter_ != nullptr; }

  // The canvas of the open document.
  ::Canvas& Canvas() override;
  // Page size in device units, and the orientation.
  int PageWidth() const override;
  int PageHeight() const override;
  bool Landscape() const;

 private:
  void BeginPrinter();
  void Drop();

  TPrinterObject& printer_;
  int32_t plotterType_;
  int32_t windowsVersion_;
  std::string title_;
  bool printing_ = false;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<QPrinter> qprinter_;
  std::unique_ptr<PainterCanvas> painter_;
  std::unique_ptr<PlotterCanvas> plotter_;
  int copies_ = 1;
};
