// The main function of every test program: the application object first
// (on the offscreen platform unless the environment names another), then
// the tests.
#include <QCoreApplication>
#include <memory>
#include <gtest/gtest.h>

#include "support/TestApplication.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QCoreApplication> application(testing_support::MakeTestApplication(argc, argv));
  return RUN_ALL_TESTS();
}
