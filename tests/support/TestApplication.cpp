/*
 * Holds the replaceable maker of the test program's application object, which is a QGuiApplication
 * maker by default.
 */
#include "support/TestApplication.h"

#include <QGuiApplication>

namespace testing_support {

namespace {

QCoreApplication* MakeGuiApplication(int& argc, char** argv) { return new QGuiApplication(argc, argv); }

ApplicationMaker& Maker() {
  // A function-local static is set up on first use, so a static initialiser in another file that
  // calls SetApplicationMaker never finds it uninitialised.
  static ApplicationMaker maker = MakeGuiApplication;
  return maker;
}

}  // namespace

bool SetApplicationMaker(ApplicationMaker maker) {
  Maker() = maker;
  return true;
}

QCoreApplication* MakeTestApplication(int& argc, char** argv) { return Maker()(argc, argv); }

}  // namespace testing_support
