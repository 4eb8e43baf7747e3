// The copy dialog driven with mouse and keys, boxes answered by the hook.
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "CopyTestSupport.h"
#include "printercopy/lib/CPrinterCopyApp.h"
#include "printercopy/lib/CPrinterCopyDlg.h"
#include "printercopy/lib/CupsQueueServer.h"
#include "printercopy/lib/InstanceLock.h"
#include "support/TestSupport.h"

using copy_test::CopyServer;
using copy_test::WriteIni;

namespace {

// The two-character escapes \r and \n in APP_GUIDE are shown as two line breaks. APP_OK_BTN is
// absent, three copy names are listed, and MODEL_NAME is the model whose lock the second-start
// test looks for.
const std::string kIniHead =
    ";x\n[AppInfo]\nAPP_TITLE=Queue Copy\nAPP_GUIDE=First line\\r\\nThird line\nAPP_CANCEL_BTN=Close\n"
    "MESS_FIN_COPY=done\nERR_NO_PRINTER=gone\nERR_PRINTER_ALREADY_EXIST=exists\nMODEL_NAME=" +
    std::string(CopyServer::kModel) + "\n[CopyInfo]\nCount=3\nName1=Name1\nName2=Name2\nName3=Name3\n";

// A server that is never asked: the dialog's keyboard and texts need none.
class NoServer : public QueueServer {
 public:
  // Every query reports failure, so this server suits only tests that never press OK.
  bool ListQueues(std::vector<QueueInfo>*) override { return false; }
  ServerAnswer ReadSource(const QString&) override { return ServerAnswer::kFailed; }
  ServerAnswer FindQueue(const QString&) override { return ServerAnswer::kFailed; }
  bool AddCopy(const QString&) override { return false; }
  StoredError LastError() const override { return {}; }
};

class CopyDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_test::EnsureApplication();
    // Set before the dialog or any instance lock is made, so each test has its own runtime
    // directory.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir_.path().string()));
    WriteIni(dir_ / "QTXCOPY.INI", kIniHead);
    // A return of 0 means the INI written above was read.
    ASSERT_EQ(app_.Ini().ReadIniFile(QString::fromStdString(dir_.path().string())), 0);
  }

  std::unique_ptr<CPrinterCopyDlg> MakeDialog(QueueServer& server, const std::vector<PrinterEntry>& sources) {
    // The last argument makes a fresh CupsQueueServer on every call.
    auto dialog = std::make_unique<CPrinterCopyDlg>(app_.Ini(), app_.Messages(), sources, server,
                                                    [] { return std::make_unique<CupsQueueServer>(); });
    dialog->show();
    // Waits until the window is on screen, so focus changes and clicks reach it.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }

  // Declared before app_ because app_ is built from its path, and members are built in declaration
  // order.
  testing_support::TempDir dir_;
  CPrinterCopyApp app_{QString::fromStdString(dir_.path().string())};
  // Built last, so the box hook is in place for the whole test.
  copy_test::BoxRecorder boxes_;
};

template <typename T>
T* Child(QWidget* dialog, const char* name) {
  // Looks the widget up by object name and gives null when no child of that type has it.
  return dialog->findChild<T*>(QString::fromLatin1(name));
}

TEST_F(CopyDialog, ShowsTheTextsAndKeepsTheGuideOutOfTheFocus) {
  NoServer server;
  const std::vector<PrinterEntry> sources = {{"Short", "usb://a"},
                                             {"A_rather_long_queue_name_for_the_stock_of_cable_markers", "usb://b"}};
  auto dialog = MakeDialog(server, sources);
  EXPECT_EQ(dialog->windowTitle(), "Queue Copy");
  EXPECT_EQ(Child<QTextEdit>(dialog.get(), "guide")->toPlainText(), "First line\n\nThird line");
  EXPECT_EQ(Child<QPushButton>(dialog.get(), "ok")->text(), "");  // APP_OK_BTN not loaded
  EXPECT_EQ(Child<QPushButton>(dialog.get(), "cancel")->text(), "Close");
  EXPECT_EQ(Child<QLabel>(dialog.get(), "progressLabel")->text(), "0 / 3");
  auto* combo = Child<QComboBox>(dialog.get(), "printers");
  EXPECT_EQ(combo->currentText(), "Short (usb://a)");
  // The list is wider than the longest entry's text, so the long queue name shows whole when the
  // list opens.
  EXPECT_GT(combo->view()->minimumWidth(), combo->fontMetrics().horizontalAdvance(sources[1].Text()));

  auto* cancel = Child<QPushButton>(dialog.get(), "cancel");
  auto* ok = Child<QPushButton>(dialog.get(), "ok");
  auto* guide = Child<QTextEdit>(dialog.get(), "guide");
  // Four Tabs forward, then four backward from Cancel, must cycle among the combo box and the two
  // buttons and never stop in the guide.
  for (Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
    cancel->setFocus();
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifier);
      QWidget* focused = QApplication::focusWidget();
      EXPECT_TRUE(focused == combo || focused == ok || focused == cancel) << i;
      EXPECT_NE(focused, guide);
    }
  }

  // A click into the guide keeps the focus on Cancel and makes it the default.
  cancel->setFocus();
  QTest::mouseClick(guide->viewport(), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), cancel);
  EXPECT_TRUE(cancel->isDefault());
  EXPECT_FALSE(ok->isDefault());
  // Return on the default Cancel rejects and hides the dialog without any message box.
  QTest::keyClick(cancel, Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(boxes_.Boxes().empty());
}

class CopyDialogOnServer : public CopyDialog {
 protected:
  void SetUp() override {
    CopyDialog::SetUp();
    REQUIRE_TOOL(server_.Failure().empty(), "a private print server (" + server_.Failure() + ")");
    ASSERT_TRUE(server_.AddSourceUsb());
    // NAME2 differs from the INI's Name2 only in case. The copy treats it as taken, which produces
    // the "exists" box.
    ASSERT_TRUE(server_.AddQueue("NAME2", "socket://192.0.2.9:9100", "raw"));
  }
  bool HasQueue(const std::string& name) {
    // Checks for the exact spelling in lpstat's output, so NAME2 does not count as Name2.
    return server_.Client("lpstat -v " + name).find("device for " + name) != std::string::npos;
  }
  CopyServer server_;
};

TEST_F(CopyDialogOnServer, CopiesTheSourceAndSkipsAnExistingName) {
  CupsQueueServer cups;
  ASSERT_EQ(app_.CheckStart(cups), 0);
  auto dialog = MakeDialog(cups, app_.Sources());
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(Child<QPushButton>(dialog.get(), "ok"), Qt::LeftButton);
  // The full run takes at least three seconds, while the run whose source is gone ends sooner.
  EXPECT_GE(clock.elapsed(), 3000);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Child<QLabel>(dialog.get(), "progressLabel")->text(), "3 / 3");
  EXPECT_EQ(Child<QProgressBar>(dialog.get(), "progress")->value(), 3);
  // MESS_FIN_COPY ("done") is never shown, so the only box is the one for the refused name.
  ASSERT_EQ(boxes_.Boxes().size(), 1u);  // no finish message
  EXPECT_EQ(boxes_.Boxes()[0].text, "exists");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Queue Copy");
  EXPECT_TRUE(boxes_.Boxes()[0].onUiThread);

  for (const std::string name : {"Name1", "Name3"}) {
    EXPECT_NE(server_.Client("lpstat -v " + name).find("usb://Stub/Label%20Printer?serial=42"), std::string::npos);
    EXPECT_NE(server_.Client("lpoptions -p " + name + " -l").find("*A5"), std::string::npos);
    EXPECT_NE(server_.Client("lpstat -l -p " + name).find("alice"), std::string::npos);
    const std::string options = server_.Client("lpoptions -p " + name);
    // The copies keep the source's device, A5 page size, allowed user, number-up, description and
    // location, but are not shared although the source is.
    for (const char* expected : {"number-up=2", "Label stock A5", "Workshop 2", "printer-is-shared=false",
                                 "printer-is-accepting-jobs=true"}) {
      EXPECT_NE(options.find(expected), std::string::npos) << name << ": " << expected << " in " << options;
    }
  }
  EXPECT_NE(server_.Client("lpstat -v NAME2").find("socket://192.0.2.9:9100"), std::string::npos);
  EXPECT_NE(server_.Client("lpoptions -p NAME2").find("Local Raw Printer"), std::string::npos);
  EXPECT_FALSE(HasQueue("Name2"));

  // The driver file's defaults were not pinned as queue options.
  EXPECT_EQ(server_.Attribute("Name1", "media-default"), "iso_a5_148x210mm");
  // media-default follows the new PageSize, so nothing holds it at A5.
  ASSERT_TRUE(server_.Lpadmin("-p Name1 -o PageSize=A4"));
  EXPECT_EQ(server_.Attribute("Name1", "media-default"), "iso_a4_210x297mm");
  EXPECT_NE(server_.Client("lpoptions -p Name1 -l").find("*A4"), std::string::npos);
}

TEST_F(CopyDialogOnServer, SourceGoneAfterStartUpGivesCodeFourWithoutCopying) {
  CupsQueueServer cups;
  ASSERT_EQ(app_.CheckStart(cups), 0);
  auto dialog = MakeDialog(cups, app_.Sources());
  // The source queue is removed after the dialog has already read it at start-up.
  ASSERT_TRUE(server_.Lpadmin("-x SrcUsb"));
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(Child<QPushButton>(dialog.get(), "ok"), Qt::LeftButton);
  // OK then stops at once with the "gone" box, creates no copy and leaves the progress at 0 / 3.
  // The dialog still ends accepted.
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "gone");
  EXPECT_FALSE(HasQueue("Name1"));
  EXPECT_EQ(Child<QLabel>(dialog.get(), "progressLabel")->text(), "0 / 3");
}

TEST_F(CopyDialogOnServer, SecondStartBringsTheFirstForwardAndEnds) {
  namespace fs = std::filesystem;
  // The binary is copied next to the QTXCOPY.INI written by SetUp and run from there.
  fs::copy_file(TRL_QTXCOPY, dir_ / "QTXCOPY");
  // The programs' own time, without the sanitizer's leak scan at their exit.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("ASAN_OPTIONS", "detect_leaks=0");
  QProcess first;
  first.setProcessEnvironment(environment);
  first.setProgram(QString::fromStdString((dir_ / "QTXCOPY").string()));
  first.start();
  ASSERT_TRUE(first.waitForStarted());
  // The first holds the model's lock once its socket exists.
  const QString socket = InstanceLock::BasePath(CopyServer::kModel) + ".sock";
  QElapsedTimer clock;
  clock.start();
  while (!QFileInfo::exists(socket) && clock.elapsed() < 10000) first.waitForFinished(50);
  ASSERT_TRUE(QFileInfo::exists(socket)) << first.readAllStandardError().toStdString();

  QProcess second;
  second.setProcessEnvironment(environment);
  second.start(first.program(), {});
  ASSERT_TRUE(second.waitForStarted());
  // It hands over to the first and ends; it never shows a window of its own.
  EXPECT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  // The first read the request and brought its dialog, titled by the INI
  // file, forward.
  QByteArray log;
  const QByteArray wanted = "brought the window \"Queue Copy\" forward";
  clock.restart();
  // Reads the first program's error output until the message appears, ten seconds pass or the
  // program stops.
  while (!log.contains(wanted) && clock.elapsed() < 10000 && first.state() == QProcess::Running) {
    first.waitForReadyRead(100);
    log += first.readAllStandardError();
  }
  EXPECT_TRUE(log.contains(wanted)) << log.toStdString();
  // The first program keeps running with its dialog, so it is killed.
  first.kill();
  first.waitForFinished();
}

TEST(InstanceLock, OneHolderPerNameAndTheHolderBringsItsWindowForward) {
  copy_test::EnsureApplication();
  testing_support::TempDir dir;
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.path().string()));
  InstanceLock held;
  ASSERT_TRUE(CreateInstanceMutex("Model B", &held));
  InstanceLock other;
  // A second lock on a held name fails, while a different name succeeds.
  EXPECT_FALSE(CreateInstanceMutex("Model B", &other));
  EXPECT_TRUE(CreateInstanceMutex("Model C", &other));
  ReleaseInstanceMutex(&other);

  QDialog dialog;
  dialog.setWindowTitle("Title B");
  dialog.showMinimized();
  // No window has that title, so the call returns false and the dialog stays minimized.
  EXPECT_FALSE(BringWindowForward("Another title"));
  EXPECT_TRUE(dialog.isMinimized());
  BringInstanceForward("Model B", "Title B");
  // The test waits up to five seconds for the restore.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isMinimized(); }, 5000));

  ReleaseInstanceMutex(&held);
  // Once released, the name can be taken again.
  EXPECT_TRUE(CreateInstanceMutex("Model B", &other));
  BringInstanceForward("Nobody holds this", "Title B");  // ends without a listener
}

}  // namespace
