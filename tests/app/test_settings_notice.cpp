// A refused write of the program's settings is told once a run for each
// file and reason: in a program folder its user cannot write, every close
// of the catalogue and every quit would otherwise tell the same refusal.
#include <gtest/gtest.h>

#include <QDialog>
#include <QString>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "AppTestSupport.h"
#include "app/catalogue/FormChooseOne.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SettingsNotice.h"
#include "app/widgets/UiText.h"
#include "support/OrdinaryUser.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsWriteNotices, OnlyTheFirstOfEachMessageIsTold) {
  const std::string iniDenied = "Cannot write file \"/opt/p/torlenapp.ini\". Permission denied";
  const std::string iniFull = "Cannot write file \"/opt/p/torlenapp.ini\". No space left on device";
  const std::string iniUnreadable = "Cannot read file \"/opt/p/torlenapp.ini\". Permission denied";
  const std::string defDenied = "Cannot write file \"/opt/p/torlenapp.def\". Permission denied";
  struct Step {
    const std::string& message;
    bool told;
  };
  const Step steps[] = {{iniDenied, true},     {iniDenied, false}, {defDenied, true},
                        {iniFull, true},       {iniDenied, false}, {iniUnreadable, true},
                        {iniUnreadable, false}, {defDenied, false}, {iniFull, false}};
  TSettingsWriteNotices notices;
  for (size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(notices.FirstTime(steps[i].message), steps[i].told) << "step " << i << ": " << steps[i].message;
  }
}

using SettingsNoticeTest = app_test::StartedProgramTest;

// One close of the article catalogue, as a new job ends it.
void CloseCatalogue() {
  TFormChooseOne catalogue(LogoAppForm);
  catalogue.done(QDialog::Rejected);
}

// The messages of the boxes shown since the last call.
std::vector<QString> TakeMessages() {
  std::vector<QString> messages;
  for (const app_test::TRecordedBox& box : app_test::TakeErrorBoxes()) messages.push_back(box.Message);
  return messages;
}

// The message names the file and the reason, and says that the settings
// will not be kept.
void ExpectNotice(const QString& message, const char* action, const fs::path& file, int error) {
  EXPECT_TRUE(message.startsWith(QString("Cannot %1 file \"%2\".").arg(action, QString::fromStdString(file.string()))))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(error)))) << message.toStdString();
  EXPECT_TRUE(message.endsWith("\n" + UiText(6886))) << message.toStdString();
}

// Gives the folder and the INI file their rights back, so that the folder
// can be removed whatever the test left.
struct TWritableAgain {
  fs::path folder;
  fs::path ini;
  ~TWritableAgain() {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, ignored);
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write, ignored);
  }
};

// In a program folder its user cannot write, two closes of the catalogue, a
// job added to the recent files and the quit tell one refusal of the INI
// file and one of the settings file. The INI file refused for another
// reason (it can no longer be read) is told again, once.
TEST_F(SettingsNoticeTest, ARefusalIsToldOnceARunForEachFileAndReason) {
  const fs::path ini = dir_ / "torlenapp.ini";
  const fs::path settings = dir_ / "torlenapp.def";
  TakeMessages();
  testing_support::RunAsOrdinaryUser(dir_.path(), [&] {
    const TWritableAgain writableAgain{dir_.path(), ini};
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    CloseCatalogue();
    CloseCatalogue();
    LogoAppForm->AddRecentJobFile((dir_ / "job.tlv").string());
    std::vector<QString> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    ExpectNotice(messages[0], "write", ini, EACCES);

    EXPECT_TRUE(LogoAppForm->close());
    messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    ExpectNotice(messages[0], "write", settings, EACCES);

    fs::permissions(dir_.path(), fs::perms::owner_all);
    fs::permissions(ini, fs::perms::owner_write);
    CloseCatalogue();
    CloseCatalogue();
    messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    ExpectNotice(messages[0], "read", ini, EACCES);
  });
}

}  // namespace
