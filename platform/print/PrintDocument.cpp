/*
 * Runs one print job of a printer object, from BeginDoc through EndDoc or Abort. BeginDoc checks
 * the queue, then uses its technology to build either a plotter canvas that gathers commands in
 * memory or a painter canvas over a PDF in a temporary folder. Canvas, NewPage and the page size
 * go to whichever canvas exists. EndDoc takes the bytes, frees the canvas and sends one job; Drop
 * frees everything without sending, and the destructor calls it.
 */
#include "platform/print/PrintDocument.h"

#include <QFile>
#include <QPrinter>
#include <stdexcept>

#include "platform/canvas/PainterCanvas.h"
#include "platform/print/PlotterCanvas.h"
#include "platform/print/PrintServer.h"
#include "platform/print/RawPrinterJob.h"

namespace {

constexpr char kPdfFormat[] = "application/pdf";

std::string RefusedMessage(const std::string& queue, const std::string& error) {
  return "The printer \"" + queue + "\" did not take the print job: " + error;
}

void SendDocument(const std::string& queue, const std::string& title, const std::string& format,
                  const std::string& bytes, int copies) {
  TRawPrinterJob job;
  // The || chain stops at the first failing step, so Close is not reached after a failed Open or
  // Write.
  if (!job.Open(queue, title, format, copies) || !job.Write(bytes) || !job.Close()) {
    // A server gone away is said as such; a queue that refused the job
    // gives the server's own reason.
    if (!PrintServerReachable()) throw EPrintServerError(EPrintServerError::TKind::JobEnded, PrintServerName());
    throw std::runtime_error(RefusedMessage(queue, job.Error()));
  }
}

std::string ReadWholeFile(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("The print file could not be read: " + name.toStdString());
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

TPrintDocument::TPrintDocument(TPrinterObject& printer, int32_t plotterType, int32_t windowsVersion)
    : printer_(printer), plotterType_(plotterType), windowsVersion_(windowsVersion) {}

TPrintDocument::~TPrintDocument() { Drop(); }

void TPrintDocument::BeginDoc(const std::string& title) {
  // A second BeginDoc may not replace the open document's canvas.
  if (printing_) throw std::logic_error("The print document is open already.");
  printer_.CheckQueue();
  title_ = title;
  if (printer_.Technology() == kTechnologyPlotter) {
    plotter_ = std::make_unique<PlotterCanvas>(printer_.DeviceMode().Settings(), plotterType_, windowsVersion_);
  } else {
    BeginPrinter();
  }
  // Set only once the canvas exists, so a failing check or setup leaves the document closed.
  printing_ = true;
}

// Qt's own print engine sends its job even after an abort, so the pages go
// into a PDF file with the page layout and resolution the queue gave, which
// EndDoc sends.
void TPrintDocument::BeginPrinter() {
  QPrinter queuePrinter(QPrinter::HighResolution);
  printer_.ConfigurePrinter(queuePrinter);
  const QPageLayout layout = queuePrinter.pageLayout();
  const int resolution = queuePrinter.resolution();
  // A copy count below one is raised to one; copies go to the server as the job's count, not into
  // the PDF.
  copies_ = std::max(1, queuePrinter.copyCount());
  folder_ = std::make_unique<QTemporaryDir>();
  if (!folder_->isValid()) throw std::runtime_error("No temporary folder for the print file.");
  qprinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  qprinter_->setOutputFormat(QPrinter::PdfFormat);
  qprinter_->setOutputFileName(folder_->filePath("document.pdf"));
  qprinter_->setResolution(resolution);
  qprinter_->setPageLayout(layout);
  qprinter_->setFullPage(false);
  qprinter_->setDocName(QString::fromStdString(title_));
  painter_ = std::make_unique<PainterCanvas>(qprinter_.get(), Technology::RasterPrinter);
}

void TPrintDocument::NewPage() {
  if (!printing_) return;
  if (plotter_) plotter_->NewPage();
  else qprinter_->newPage();
}

void TPrintDocument::EndDoc() {
  if (!printing_) return;
  // Cleared first, so a send that throws does not leave the document counted as printing.
  printing_ = false;
  if (plotter_) {
    const std::string bytes = plotter_->Finish();
    plotter_.reset();
    // A plotter job is always sent as a single raw copy.
    SendDocument(printer_.Device(), title_, "application/vnd.cups-raw", bytes, 1);
    return;
  }
  painter_.reset();  // ends the painter: the file is complete
  // Read before qprinter_ and folder_ go, since removing folder_ deletes the file.
  const std::string bytes = ReadWholeFile(qprinter_->outputFileName());
  qprinter_.reset();
  folder_.reset();
  SendDocument(printer_.Device(), title_, kPdfFormat, bytes, copies_);
}

void TPrintDocument::Abort() { Drop(); }

void TPrintDocument::Drop() {
  printing_ = false;
  plotter_.reset();
  painter_.reset();
  qprinter_.reset();
  folder_.reset();  // deletes the print file
}

::Canvas& TPrintDocument::Canvas() {
  if (plotter_) return *plotter_;
  if (painter_) return *painter_;
  // Before BeginDoc, and after EndDoc or Abort, there is no canvas.
  throw std::logic_error("The print document is not open.");
}

int TPrintDocument::PageWidth() const {
  if (plotter_) return plotter_->HorzRes();
  // Zero when no document is open.
  return painter_ ? painter_->HorzRes() : 0;
}

int TPrintDocument::PageHeight() const {
  if (plotter_) return plotter_->VertRes();
  return painter_ ? painter_->VertRes() : 0;
}

// Orientation value 2 means landscape, the same reading ConfigurePrinter uses.
bool TPrintDocument::Landscape() const { return printer_.DeviceMode().Settings().Orientation == 2; }
