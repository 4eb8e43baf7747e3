// The destination folder window and the menu items that reach the
// conversion and the job transfer.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>

#include "app/AppTestSupport.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "core/settings/GlobalSettings.h"

namespace {

using DestDirTest = app_test::StartedProgramTest;

TEST_F(DestDirTest, EachCommandStartsAtTheJobsFolderWithoutATrailingSeparator) {
  ASSERT_NE(FormDestDir, nullptr);
  EXPECT_TRUE(FormDestDir->EDir()->isReadOnly());
  FormDestDir->SetFolder("/tmp/somewhere/");
  EXPECT_EQ(FormDestDir->EDir()->text(), "/tmp/somewhere");
  FormDestDir->Reset();
  QString jobs = QString::fromStdString(ProjectsDir());
  while (jobs.endsWith('/') || jobs.endsWith('\\')) jobs.chop(1);
  EXPECT_EQ(FormDestDir->EDir()->text(), jobs);
}

// Each of the three menu actions, looked up by name, is enabled once the program has started.
TEST_F(DestDirTest, TheMenuItemsAreEnabled) {
  ASSERT_NE(LogoAppForm, nullptr);
  for (const char* name : {"MenuConvASCII", "MenuImpLav", "MenuExpLav"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(LogoAppForm->Action(name)->isEnabled());
  }
}

}  // namespace
