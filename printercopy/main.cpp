// QTXCOPY: copies a USB printer queue of the model its INI file names into
// the queues the file lists.
#include <QApplication>

#include "lib/CPrinterCopyApp.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  CPrinterCopyApp app(QCoreApplication::applicationDirPath());
  return app.InitInstance();
}
