// The job paths: makes the benchmark jobs from the default catalogue, fills
// them with a generator run, opens, saves and spools them and draws their
// markers to a PDF file or to images.
//
//   make <plates> <file>          a job of that many full plates, saved
//   make-markers <markers> <file> a job of that many filled markers, saved
//   genrun builtin|library <markers>
//                                 a generator run filling that many markers
//   tabs <plates>                 the same run over that many plates with a
//                                 counting tab bar bound to the job
//   open <file>                   opens the job and its generator file
//   open-open <file>              opens it twice
//   open-save <file> <out>        opens it and saves it as out
//   open-spool <file> <out>       opens it and writes its spool file (all plates)
//   draw-pdf <file> <out.pdf>     every plate on a page of its own
//   draw-image <file>             every plate into an image of 254 dpi
//   layout <file>                 prints "width height markers-per-plate plates"
//                                 of those images, for the plain drawing peer
//   heap <file>                   opens the job and prints the heap allocator's
//                                 huge page setting and the process's resident
//                                 and huge page memory
#include <dlfcn.h>

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/CountedWork.h"
#include "core/generator/GenMng.h"
#include "core/model/JobFile.h"
#include "core/model/PlateDraw.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/spool/WriteSpoolFile.h"
#include "platform/canvas/PainterCanvas.h"

namespace {

constexpr const char* kUsage =
    "make|make-markers|genrun|tabs|open|open-open|open-save|open-spool|draw-pdf|draw-image|layout|heap ...";
constexpr int kImageDpi = 254;  // one pixel is 0.1 mm: ten model units

// Jobs are left to the end of the program, which does not free them, so
// that the time measured is the work's.
void Keep(std::unique_ptr<TTrPrj> job) {
  static std::vector<std::unique_ptr<TTrPrj>> kept;
  kept.push_back(std::move(job));
}

void MakeJob(int64_t plates, const std::string& file) {
  std::unique_ptr<TTrPrj> job = bench::CatalogueJob();
  const int64_t markers = plates * bench::WritableFieldsPerPlate(*job);
  bench::FillJob(*job, markers, true);
  if (job->PlateCount() != plates) bench::Fail("the run filled " + std::to_string(job->PlateCount()) + " plates");
  SaveJobFile(*job, file);
  Keep(std::move(job));
}

void MakeMarkerJob(int64_t markers, const std::string& file) {
  std::unique_ptr<TTrPrj> job = bench::CatalogueJob();
  bench::FillJob(*job, markers, true);
  SaveJobFile(*job, file);
  Keep(std::move(job));
}

void RunGenerator(const std::string& engine, int64_t markers) {
  if (engine != "builtin" && engine != "library") bench::Fail("engine builtin or library, not " + engine);
  std::unique_ptr<TTrPrj> job = bench::CatalogueJob();
  bench::CountedWork([&] { bench::FillJob(*job, markers, engine == "builtin"); });
  Keep(std::move(job));
}

void RunWithCountingTabs(int64_t plates) {
  std::unique_ptr<TTrPrj> job = bench::CatalogueJob();
  bench::TCountingTabs tabs;
  job->BindTabControl(&tabs);
  tabs.SetTag(job.get());
  job->RefreshTabs();
  bench::FillJob(*job, plates * bench::WritableFieldsPerPlate(*job), true);
  job->RefreshTabs();
  // A job of one plate shows no tabs.
  const int64_t shown = job->PlateCount() > 1 ? job->PlateCount() : 0;
  if (tabs.TabCount() != shown) bench::Fail("the tab bar does not show every plate");
  std::fprintf(stderr, "tabs: %lld calls (%lld cleared, %lld cut, %lld added) for %d plates\n",
               static_cast<long long>(tabs.Clears + tabs.Removes + tabs.Adds), static_cast<long long>(tabs.Clears),
               static_cast<long long>(tabs.Removes), static_cast<long long>(tabs.Adds), job->PlateCount());
  job->BindTabControl(nullptr);
  Keep(std::move(job));
}

void DrawToPdf(TTrPrj& job, const std::string& out) {
  QPdfWriter writer(QString::fromStdString(out));
  writer.setResolution(600);
  const TPiastra& first = *job.Plate(0);
  writer.setPageSize(QPageSize(QSizeF(first.Width() / 100.0, first.Height() / 100.0), QPageSize::Millimeter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  PainterCanvas canvas(painter, PainterCanvas::CapsOf(writer, Technology::RasterPrinter));
  for (int32_t p = 0; p < job.PlateCount(); ++p) {
    if (p > 0) writer.newPage();
    DrawPlate(*job.Plate(p), canvas, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfOutput);
  }
}

QImage PlateImage(const TPiastra& plate) {
  QImage image(plate.Width() / 10, plate.Height() / 10, QImage::Format_RGB32);
  image.setDotsPerMeterX(kImageDpi * 10000 / 254);
  image.setDotsPerMeterY(kImageDpi * 10000 / 254);
  image.fill(Qt::white);
  return image;
}

void DrawToImages(TTrPrj& job) {
  int64_t dark = 0;
  for (int32_t p = 0; p < job.PlateCount(); ++p) {
    QImage image = PlateImage(*job.Plate(p));
    {
      PainterCanvas canvas(&image, Technology::RasterPrinter);
      DrawPlate(*job.Plate(p), canvas, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfOutput);
    }
    dark += image.pixel(image.width() / 2, image.height() / 2) != 0xFFFFFFFFu;
  }
  std::printf("%lld\n", static_cast<long long>(dark));
}

void PrintLayout(TTrPrj& job) {
  std::unique_ptr<TTrPrj> single = bench::CatalogueJob();
  const QImage image = PlateImage(*job.Plate(0));
  std::printf("%d %d %d %d\n", image.width(), image.height(), bench::WritableFieldsPerPlate(*single),
              job.PlateCount());
}

// The huge page setting of jemalloc when the process allocates from it
// ("system" when not), then the lines of the kernel's memory summary that
// show whether the heap sits on huge pages.
void PrintHeap() {
  using MallctlFunction = int (*)(const char*, void*, size_t*, void*, size_t);
  const auto mallctl = reinterpret_cast<MallctlFunction>(dlsym(RTLD_DEFAULT, "mallctl"));
  const char* thp = nullptr;
  size_t size = sizeof(thp);
  if (mallctl != nullptr && mallctl("opt.thp", &thp, &size, nullptr, 0) == 0 && thp != nullptr) {
    std::printf("allocator=jemalloc thp=%s\n", thp);
  } else {
    std::printf("allocator=system\n");
  }
  std::ifstream summary("/proc/self/smaps_rollup");
  for (std::string line; std::getline(summary, line);) {
    if (line.starts_with("Rss:") || line.starts_with("AnonHugePages:")) std::printf("%s\n", line.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  bench::PrepareCore();
  const std::string mode = bench::TextArgument(argc, argv, 1, kUsage);
  if (mode == "make") {
    MakeJob(bench::SizeArgument(argc, argv, 2, "make <plates> <file>"), bench::TextArgument(argc, argv, 3, kUsage));
  } else if (mode == "make-markers") {
    MakeMarkerJob(bench::SizeArgument(argc, argv, 2, "make-markers <markers> <file>"),
                  bench::TextArgument(argc, argv, 3, kUsage));
  } else if (mode == "genrun") {
    RunGenerator(bench::TextArgument(argc, argv, 2, kUsage),
                 bench::SizeArgument(argc, argv, 3, "genrun builtin|library <markers>"));
  } else if (mode == "tabs") {
    RunWithCountingTabs(bench::SizeArgument(argc, argv, 2, "tabs <plates>"));
  } else {
    const std::string file = bench::TextArgument(argc, argv, 2, kUsage);
    // The work counted of each mode: the open alone, or what follows it.
    std::unique_ptr<TTrPrj> job;
    if (mode == "open") bench::CountedWork([&] { job = OpenJobFile(file); });
    else job = OpenJobFile(file);
    std::unique_ptr<TTrPrj> second;
    const auto out = [&] { return bench::TextArgument(argc, argv, 3, kUsage); };
    if (mode == "open-open") second = OpenJobFile(file);
    else if (mode == "open-save") bench::CountedWork([&] { SaveJobFile(*job, out()); });
    else if (mode == "open-spool") bench::CountedWork([&] { WriteSpoolFile(*job, TPrintSelection{}, out()); });
    else if (mode == "draw-pdf") bench::CountedWork([&] { DrawToPdf(*job, out()); });
    else if (mode == "draw-image") bench::CountedWork([&] { DrawToImages(*job); });
    else if (mode == "layout") PrintLayout(*job);
    else if (mode == "heap") PrintHeap();
    else if (mode != "open") bench::Fail(std::string("usage: ") + argv[0] + " " + kUsage);
    Keep(std::move(job));
    Keep(std::move(second));
  }
  std::fflush(nullptr);
  std::_Exit(0);
}
