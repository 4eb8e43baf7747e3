// The generator window, the search window, a properties window and the
// program's message box as the program-wide windows, with a job to bind.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/AppTestSupport.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "core/settings/LangTable.h"
#include "genwindow/GenWindowFakes.h"
#include "output/generator/FormSearchGenRec.h"
#include "support/TestSupport.h"

namespace genwindow_test {

class FormGenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_test::EnsureApplication();
    // A program folder of this test process's own: the tests run as
    // parallel processes, and one laying out a shared folder would change
    // the files another is reading.
    static const testing_support::TempDir folder;
    app_test::LayOutProgramFolder(folder.path(), false);
  }

  void SetUp() override {
    ASSERT_TRUE(LoadLanguage(2));
    FormProp = new TFormProp(nullptr);
    FormMessageBox = new TFormMessageBox(nullptr);
    FormSearchGenRec = new TFormSearchGenRec(nullptr);
    FormGen = new TFormGen(nullptr);
    form = FormGen;
  }

  void TearDown() override {
    app_test::CancelModalWatchers();
    delete FormGen;
    delete FormSearchGenRec;
    delete FormMessageBox;
    delete FormProp;
    FormGen = nullptr;
    FormSearchGenRec = nullptr;
    FormMessageBox = nullptr;
    FormProp = nullptr;
  }

  // Shows the window floating and active, bound to job.
  void ShowWith(TTrPrj* target) {
    form->SetJob(target);
    form->resize(700, form->height());
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }

  // Answers the next message box with its OK button and keeps its text.
  void AnswerNextBox(QString& shown) {
    app_test::OnNextModal([&shown](QWidget* modal) {
      auto* box = dynamic_cast<TFormMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      shown = box->LMessage()->text();
      box->BtnOk()->click();
    });
  }

  TFormGen* form = nullptr;
};

}  // namespace genwindow_test
