// The text drawing of the painter canvas uses the platform's font engine,
// which needs a QGuiApplication: one is made for the whole test program.
#pragma once

#include <QGuiApplication>
#include <gtest/gtest.h>

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance()) app_ = new QGuiApplication(argc_, argv_);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int argc_ = 1;
  char name_[16] = "test_canvas";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication* app_ = nullptr;
};
