// Keyboard layouts on a real X display with two layouts: the list, the
// switch to a layout that suits the text box's script, and the lock that
// keeps the remembered layout.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QGuiApplication>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>

#include "AppTestSupport.h"
#include "app/properties/FontComboBox.h"
#include "app/properties/FormProp.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Piastra.h"
#include "jobs/JobBuilders.h"
#include "platform/keyboard/KeyboardLayouts.h"
#include "support/TestSupport.h"

// After the Qt headers: X11 defines names they use.
#include <X11/XKBlib.h>
#undef FocusIn
#undef FocusOut

namespace {

using testing_support::QuoteArg;

bool IsChild() { return std::getenv("TRL_KBD_XVFB_CHILD") != nullptr; }

// The parent run only starts a child process; on a CI machine missing tools fail the test instead
// of skipping it, so the X checks cannot be silently dropped there.
TEST(KeyboardXvfb, LayoutsOnAnXDisplay) {
  if (IsChild()) GTEST_SKIP() << "runs in the parent only";
  const bool ci = std::getenv("CI") != nullptr;
  if (!testing_support::HaveProgram("xvfb-run") || !testing_support::HaveProgram("setxkbmap")) {
    if (ci) FAIL() << "xvfb-run and setxkbmap are needed";
    GTEST_SKIP() << "xvfb-run or setxkbmap is not installed";
  }
  // /proc/self/exe is the running test binary, so the child under Xvfb runs this very build.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The inner QuoteArg protects the binary's path and the outer one protects the whole script for
  // sh -c. setxkbmap installs the us,ru pair before the child starts, QT_QPA_PLATFORM=xcb makes Qt
  // use the X display, and the filter runs only the child test.
  const auto result = testing_support::RunCommand(
      "xvfb-run -a -s '-screen 0 1024x768x24' sh -c " +
      QuoteArg("setxkbmap -layout us,ru && TRL_KBD_XVFB_CHILD=1 QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 " +
               QuoteArg(self) + " --gtest_filter=KeyboardXvfbChild.*"));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // A child that skipped would still exit 0, so the output must also report exactly one passed
  // test.
  EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
}

// The active group as the X server reports it.
unsigned ActiveGroup(Display* display) {
  XkbStateRec state{};
  // Group 0 is the first layout given to setxkbmap and 1 the second.
  XkbGetState(display, XkbUseCoreKbd, &state);
  return state.group;
}

void LockGroup(Display* display, unsigned group) {
  XkbLockGroup(display, XkbUseCoreKbd, group);
  // XSync waits until the server has applied the lock, so a following ActiveGroup cannot read the
  // old group.
  XSync(display, False);
}

void Enter(QWidget* box) {
  // The focus event goes straight to the box, so the form's focus handling runs whether or not the
  // window really holds focus.
  QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(box, &in);
}

void Leave(QWidget* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(box, &out);
}

TEST(KeyboardXvfbChild, ScriptAndLockChooseTheLayout) {
  if (!IsChild()) GTEST_SKIP() << "runs under Xvfb only";
  app_test::EnsureApplication();
  RegisterAllStreamClasses();
  // The layout calls below act on an X display, so any other Qt platform would make the test
  // meaningless.
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  SetKeyboardBackend(MakeKeyboardBackend([] { return 1252; }));
  // The list follows setxkbmap's order: us first, then ru.
  const auto& locales = KeyboardLocales();
  ASSERT_GE(locales.size(), 1u);
  EXPECT_EQ(locales[0].Name, "us");
  EXPECT_EQ(locales[0].CodePage, 1252);
  EXPECT_EQ(locales[0].Identifier, "0x000409");
  // Some X servers refuse a new keyboard map (setxkbmap then changes
  // nothing): the Cyrillic part needs the second layout.
  const bool twoLayouts = locales.size() == 2;
  if (twoLayouts) {
    EXPECT_EQ(locales[1].Name, "ru");
    EXPECT_EQ(locales[1].CodePage, 1251);
    EXPECT_EQ(locales[1].Identifier, "0x000419");
  } else {
    std::printf("note: the X server kept its single layout\n");
  }

  // With all arguments null this opens the display named by DISPLAY, which xvfb-run set, on a
  // connection separate from Qt's.
  Display* display = XkbOpenDisplay(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  LockGroup(display, 0);
  // The group is forced to 0 just before, so a non-zero group here would mean building the list
  // switched the layout.
  ASSERT_EQ(ActiveGroup(display), 0u) << "building the list activates nothing";
  EXPECT_EQ(ActiveKeyboardLayoutName(), "us");

  TTrPrj job;
  job.AddArticle(job_builders::StripArticle("K", 1));
  TPiastra* plate = job.AddPlate(job_builders::RowPlate(1));
  job_builders::Place(*plate, job.Article(0), {0});
  TFormProp form(nullptr);
  form.show();
  form.SetJob(&job);
  TBaseField* field = plate->Anchor(0)->StripField(1);
  // Selecting field 1 of the single placed article makes the property form edit that field.
  job.ToggleSelect(field, field, kCtrlKey);

  auto* font = form.findChild<TLuFontComboBox*>("EFont");
  auto* scripts = form.findChild<TLuOwnerDrawComboBox*>("CBCharSet");
  auto* box = form.findChild<QWidget*>("EText");
  font->SetFontName("DejaVu Sans");
  const int cyrillic = scripts->findData(204);
  // findData returns -1 when no entry holds 204.
  ASSERT_GE(cyrillic, 0);
  scripts->setCurrentIndex(cyrillic);
  // OnChange is called directly so that the chosen script reaches both the form and the selected
  // field's font, as the next two checks show.
  scripts->OnChange(scripts);
  EXPECT_EQ(form.TextCharset(), 204);
  EXPECT_EQ(field->AttrSet()->Font.Charset, 204);
  // Starting from group 0 means a group of 1 after entry can only come from the switch.
  LockGroup(display, 0);
  Enter(box);
  EXPECT_EQ(ActiveGroup(display), twoLayouts ? 1u : 0u) << "entering the box takes the Cyrillic layout, if any";
  Leave(box);
  EXPECT_EQ(form.KeyboardLayoutName, twoLayouts ? "ru" : "us");

  // Locked on the Western layout: it is remembered and wins.
  LockGroup(display, 0);
  // The lock is pressed while group 0 is active, so "us" is the layout that is remembered.
  form.findChild<QToolButton*>("BtnLocKbd")->click();
  EXPECT_FALSE(form.KeyboardFree);
  job.ToggleSelect(field, field, kCtrlKey);
  // Deselecting and reselecting the field reloads the form; the remembered name must survive it.
  job.ToggleSelect(field, field, kCtrlKey);
  EXPECT_EQ(form.KeyboardLayoutName, "us");
  // Moving to group 1 first means the check below passes only if entering the box switches back to
  // group 0.
  if (twoLayouts) LockGroup(display, 1);
  Enter(box);
  EXPECT_EQ(ActiveGroup(display), 0u) << "the remembered layout wins over the script";
  Leave(box);
  form.SetJob(nullptr);
  XCloseDisplay(display);
}

}  // namespace
