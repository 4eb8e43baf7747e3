// The application object of a test program. The shared test main makes it
// before the first test and deletes it after the last, so that every test
// draws and measures text the way the program does: through the platform's
// font engine, which needs a QGuiApplication.
#pragma once

class QCoreApplication;

namespace testing_support {

// Makes the application object; argc and argv live as long as it does.
using ApplicationMaker = QCoreApplication* (*)(int& argc, char** argv);

// Replaces the maker of the test program (a QGuiApplication on the
// offscreen platform by default); the window tests make the program's own
// QApplication. Called from a static initialiser, before main runs; returns
// true so that its result can initialise a constant.
bool SetApplicationMaker(ApplicationMaker maker);

// Makes the application object with the installed maker.
QCoreApplication* MakeTestApplication(int& argc, char** argv);

}  // namespace testing_support
