// QTXCOPY: copies a USB printer queue of the model its INI file names into
// the queues the file lists.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "lib/CPrinterCopyApp.h"

int main(int argc, char** argv) {
  // The folder of the running program; the application object is made
  // when the program starts, before its first instance lock.
  const QString programDir = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
  std::unique_ptr<QApplication> application;
  CPrinterCopyApp app(programDir, [&] { application = std::make_unique<QApplication>(argc, argv); });
  return app.InitInstance();
}
