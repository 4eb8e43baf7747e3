// The print queue window: its tree of jobs and plates, the information
// labels, the new job shown after a preparation, deleting spool files
// (asking only for unprinted plates, keeping what cannot be deleted), and
// the device rows of the multi-device mode.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>

#include "SpoolWinFixture.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/UiText.h"

namespace {

using spoolwin::TJobSpec;

// Extends the spool window fixture with a way to answer the next modal question and keep what it
// asked.
class FormSpoolTest : public spoolwin::SpoolWindowTest {
 protected:
  // Answers the next question with the button of that caption and keeps
  // its text.
  void AnswerQuestion(const char* button) {
    // The handler runs once the next modal box opens. The question's text is read from
    // FormMessageBox's message label before any button is clicked.
    app_test::OnNextModal([this, button](QWidget* box) {
      asked = FormMessageBox->LMessage()->text();
      for (QPushButton* b : box->findChildren<QPushButton*>()) {
        // Qt marks a mnemonic letter with an ampersand, so "&Yes" is compared as "Yes". If no
        // caption matches, nothing is clicked.
        if (b->text().remove('&') == button) b->click();
      }
    });
  }
  // The text of the last question answered. It keeps its old value when no question appears.
  QString asked;
};

TEST_F(FormSpoolTest, TreeAndLabelsFollowTheSelection) {
  EXPECT_EQ(FormSpool->LJob()->text(), "There are no print jobs.");
  EXPECT_FALSE(FormSpool->Action("ADeleteFileSpool")->isEnabled());
  // The spec gives a name, a plate count and an output type. Three plates give three child nodes,
  // and each spool entry keeps a pointer to its own node.
  TFileSpool* spool = AddSpool({"Panel 7", 3, 2});
  QTreeWidget* tree = FormSpool->TreeJob();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* job = tree->topLevelItem(0);
  EXPECT_EQ(job->text(0), "Panel 7");
  ASSERT_EQ(job->childCount(), 3);
  EXPECT_EQ(job->child(2)->text(0), "Plate 3");
  EXPECT_EQ(spool->Entry(2)->Node, job->child(2));
  EXPECT_TRUE(FormSpool->Action("ADeleteFileSpool")->isEnabled());
  // Preview needs a selected job; with nothing selected it stays off even though the job exists.
  EXPECT_FALSE(FormSpool->Action("APreview")->isEnabled());

  Select(spool);
  EXPECT_EQ(FormSpool->LJob()->text(), "Job: Panel 7");
  EXPECT_EQ(FormSpool->LArticles()->text(), "Articles: Marker n.12   ");
  EXPECT_EQ(FormSpool->LPlate()->text(), "");
  EXPECT_TRUE(FormSpool->Action("APrint")->isEnabled());
  EXPECT_FALSE(FormSpool->Action("APlot")->isEnabled());
  EXPECT_TRUE(FormSpool->Action("APreview")->isEnabled());
  // The plate number passed to Select counts from 1, while Entry counts from 0, so plate 2 is
  // Entry(1).
  Select(spool, 2);
  EXPECT_EQ(FormSpool->LPlate()->text(), "Plate: " + QString::fromStdString(spool->Entry(1)->PlateName));
  EXPECT_EQ(FormSpool->LRange()->text(), QString::fromStdString(spool->Entry(1)->RangeText));
  // Clearing the selection empties the job label. It does not go back to the no-jobs text, because
  // a job is still listed.
  FormSpool->TreeJob()->clearSelection();
  EXPECT_EQ(FormSpool->LJob()->text(), "");
}

TEST_F(FormSpoolTest, ShowingExpandsTheNewJobAndSelectsItsFirstPlateOrThePrinterJob) {
  struct Case {
    uint8_t type;
    int selectedChild;  // -1: the job node
  };
  // Types 0 and 1 expect the first plate of the new job to be selected; type 6 expects the job
  // node itself.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{6, -1}}) {
    // Each round adds an older job first, so the checks can tell the new job's node from the first
    // listed one, which must stay collapsed.
    AddSpool({"Old", 1, 2});
    TFileSpool* fresh = AddSpool({"New", 2, c.type});
    FormSpool->show();
    QTreeWidgetItem* job = FormSpool->JobNode(fresh);
    QTreeWidgetItem* expected = c.selectedChild < 0 ? job : job->child(c.selectedChild);
    // The selection may be made after show() returns, so the check waits. The type is printed to
    // name the failing round.
    EXPECT_TRUE(app_test::WaitUntil([&] { return expected->isSelected(); })) << int(c.type);
    EXPECT_TRUE(job->isExpanded());
    EXPECT_FALSE(FormSpool->JobNode(list.Spool(0))->isExpanded());
    // The window is closed and handed the list again before the next round adds two more jobs.
    FormSpool->done(QDialog::Accepted);
    FormSpool->SetSpoolMng(&list);
  }
}

TEST_F(FormSpoolTest, DeleteAsksOnlyForUnprintedPlates) {
  TFileSpool* printed = AddSpool({"Done", 2, 2});
  // Every plate is marked printed and the index rewritten, so the file itself records no unprinted
  // plate.
  for (int32_t i = 0; i < printed->EntryCount(); ++i) printed->Entry(i)->Printed = 1;
  printed->RewriteIndex();
  const std::string printedFile = printed->Path;
  TFileSpool* waiting = AddSpool({"Waiting", 2, 2});
  const std::string waitingFile = waiting->Path;

  Select(printed, 1);
  FormSpool->BtnDelete()->click();  // asks nothing: a question would stay open
  EXPECT_FALSE(std::filesystem::exists(printedFile));
  // Only the waiting job is left, in both the list and the tree.
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(FormSpool->TreeJob()->topLevelItemCount(), 1);

  Select(waiting);
  // The first answer is No, and the file must survive it. The second pass answers Yes and deletes
  // it.
  AnswerQuestion("No");
  FormSpool->BtnDelete()->click();
  EXPECT_EQ(asked, "The print job Waiting\nstill has plates that have not been printed.\nDelete it anyway?");
  EXPECT_TRUE(std::filesystem::exists(waitingFile));
  AnswerQuestion("Yes");
  FormSpool->BtnDelete()->click();
  EXPECT_FALSE(std::filesystem::exists(waitingFile));
  EXPECT_EQ(FormSpool->TreeJob()->topLevelItemCount(), 0);
  EXPECT_EQ(FormSpool->LJob()->text(), "There are no print jobs.");
  // With no job left, Delete all is disabled too.
  EXPECT_FALSE(FormSpool->Action("ADeleteAll")->isEnabled());
}

// A spool file whose path has become a folder with content cannot be
// deleted: it stays listed and shown, and "Delete all" stops there.
TEST_F(FormSpoolTest, ASpoolFileThatCannotBeDeletedStaysListed) {
  AddSpool({"First", 1, 2});
  TFileSpool* stuck = AddSpool({"Stuck", 1, 2});
  AddSpool({"Third", 1, 2});
  // The spool path is replaced by a folder that is not empty, so deleting it fails.
  std::filesystem::remove(stuck->Path);
  std::filesystem::create_directories(std::filesystem::path(stuck->Path) / "inside");

  Select(stuck);
  AnswerQuestion("Yes");
  // The single delete throws, and the job stays in both the list and the tree.
  EXPECT_THROW(FormSpool->ADeleteFileSpoolExecute(), ESpoolDeleteError);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_NE(FormSpool->JobNode(stuck), nullptr);

  AnswerQuestion("Yes");
  // Delete all removes "First", stops with an error at "Stuck" and never reaches "Third", so two
  // of the three jobs remain, in their order.
  EXPECT_THROW(FormSpool->ADeleteAllExecute(), ESpoolDeleteError);
  EXPECT_EQ(asked, "Delete all print jobs?");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Spool(0), stuck);
  ASSERT_EQ(FormSpool->TreeJob()->topLevelItemCount(), 2);
  EXPECT_EQ(FormSpool->TreeJob()->topLevelItem(0)->text(0), "Stuck");
  EXPECT_EQ(FormSpool->TreeJob()->topLevelItem(1)->text(0), "Third");
}

// Device 1 a plotter queue, 2 a thermal printer, 3 a normal printer whose
// queue is gone, 4 without a device file.
TEST_F(FormSpoolTest, DeviceRowsShowTheDevicesAndTheirQueues) {
  if (!NeedServer()) GTEST_SKIP();
  MultiDeviceMode = 1;
  DeviceThermal[0] = 1;  // a plotter stays a plotter
  DeviceThermal[1] = 1;
  TPrinterObject device;
  // Devices 1 to 3 get device files naming their queues. Device 4 gets none, so its labels stay
  // empty.
  const std::pair<int, const char*> files[] = {{1, "Plotter"}, {2, "Laser"}, {3, "Gone"}};
  for (const auto& [n, queue] : files) {
    device.SetPrinter(queue, "", "", TDeviceMode());
    ::SaveDeviceFileN(ProgramDeviceFilePath(DeviceFileNName(n)), device);
  }
  TFileSpool* spool = AddSpool({"Thermal", 2, 6});
  ShowWindow();
  EXPECT_EQ(FormSpool->Pages()->currentWidget(), FormSpool->DevicePage());
  EXPECT_TRUE(FormSpool->DevicePlotter(1));
  EXPECT_FALSE(FormSpool->DevicePlotter(2));
  EXPECT_EQ(FormSpool->LPr(1)->text(), "Plotter");
  EXPECT_EQ(FormSpool->LPr(3)->text(), "Gone");
  EXPECT_EQ(FormSpool->LPr(4)->text(), "");
  EXPECT_FALSE(FormSpool->BtnPr(1)->icon().isNull());
  EXPECT_NE(FormSpool->BtnPr(1)->icon().cacheKey(), FormSpool->BtnPr(2)->icon().cacheKey());
  EXPECT_TRUE(FormSpool->StatusTimer()->isActive());
  EXPECT_FALSE(FormSpool->LNoDevices()->isVisible());

  // After showing, the new job's node is selected, so the button states below are those for a
  // whole job.
  ASSERT_TRUE(FormSpool->JobNode(spool)->isSelected());
  // Device 1 is the plotter and device 3's queue is gone, so only device 2 can print the selected
  // job.
  EXPECT_FALSE(FormSpool->BtnPr(1)->isEnabled());
  EXPECT_TRUE(FormSpool->BtnPr(2)->isEnabled());
  EXPECT_FALSE(FormSpool->BtnPr(3)->isEnabled());
  EXPECT_TRUE(FormSpool->CKInvert()->isEnabled());
  // Selecting a single plate keeps device 2 usable but disables the invert check box.
  Select(spool, 1);
  EXPECT_TRUE(FormSpool->BtnPr(2)->isEnabled());
  EXPECT_FALSE(FormSpool->CKInvert()->isEnabled());

  // The queue status arrives later through the status timer, so the test waits for it.
  EXPECT_TRUE(app_test::WaitUntil([&] { return FormSpool->LInf(3)->text() == "Error opening the printer"; }));
  // The error text is set on device 3's label, but the label stays hidden.
  EXPECT_FALSE(FormSpool->LInf(3)->isVisible());
  EXPECT_EQ(FormSpool->LInf(4)->text(), "");
  FormSpool->done(QDialog::Accepted);
  // Closing the window stops the status polling.
  EXPECT_FALSE(FormSpool->StatusTimer()->isActive());
}

// A newcomer in multi-device mode without any device file is told which
// command sets the devices up; the line goes once a device exists.
TEST_F(FormSpoolTest, WithoutDevicesTheDevicePageNamesTheSetUpCommand) {
  MultiDeviceMode = 1;
  AddSpool({"First", 1, 3});
  ShowWindow();
  EXPECT_EQ(FormSpool->Pages()->currentWidget(), FormSpool->DevicePage());
  // No device file exists, so every device button is disabled.
  for (int n = 1; n <= kSpoolDeviceCount; ++n) EXPECT_FALSE(FormSpool->BtnPr(n)->isEnabled());
  EXPECT_TRUE(FormSpool->LNoDevices()->isVisible());
  // The line is UI text 6803 followed by the menu command in quotes.
  EXPECT_EQ(FormSpool->LNoDevices()->text(), UiText(6803) + " \"File > Plotter setup...\"");
  FormSpool->done(QDialog::Accepted);

  // A device file under any number, here 5, is enough to hide the line.
  TPrinterObject device;
  device.SetPrinter("Laser", "", "", TDeviceMode());
  ::SaveDeviceFileN(ProgramDeviceFilePath(DeviceFileNName(5)), device);
  ShowWindow();
  EXPECT_FALSE(FormSpool->LNoDevices()->isVisible());
  FormSpool->done(QDialog::Accepted);
}

// A print server that takes the connection and never answers: the window
// goes on handling its events while the status request waits out its
// limit, and the status line then tells the failure.
TEST_F(FormSpoolTest, TheQueueStatusPollDoesNotHoldTheWindow) {
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(silent, 0);
  // Port 0 in the zeroed address lets the kernel choose a free port, which getsockname reads back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The socket listens, so connections are taken into the backlog, but nothing ever reads or
  // answers them.
  ASSERT_EQ(listen(silent, 8), 0);
  ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
  // The previous server setting is kept so it can be restored at the end.
  const std::string previous = std::getenv("CUPS_SERVER") != nullptr ? std::getenv("CUPS_SERVER") : "";
  // Status requests now go to the silent socket and wait there until their time limit runs out.
  setenv("CUPS_SERVER", ("127.0.0.1:" + std::to_string(ntohs(address.sin_port))).c_str(), 1);
  MultiDeviceMode = 1;
  TPrinterObject device;
  device.SetPrinter("Laser", "", "", TDeviceMode());
  ::SaveDeviceFileN(ProgramDeviceFilePath(DeviceFileNName(1)), device);
  ShowWindow();
  // A 10 ms interval starts many polls within the 300 ms measured below.
  FormSpool->StatusTimer()->setInterval(10);
  QElapsedTimer clock, gap;
  clock.start();
  gap.start();
  qint64 longest = 0;
  // Events are handled in slices of at most 5 ms, and gap measures the time between slices. A poll
  // that blocked the thread would show as a gap of 200 ms or more.
  while (clock.elapsed() < 300) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    longest = std::max(longest, gap.restart());
  }
  EXPECT_LT(longest, 200);
  EXPECT_TRUE(app_test::WaitUntil([] { return FormSpool->LInf(1)->text() == "Error getting status information"; }));
  FormSpool->done(QDialog::Accepted);
  // The server setting goes back to what it was, or is removed if it had none.
  if (previous.empty()) unsetenv("CUPS_SERVER");
  else setenv("CUPS_SERVER", previous.c_str(), 1);
  close(silent);
}

}  // namespace
