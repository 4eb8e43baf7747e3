// The system clipboard behind the core's clipboard interface: within the
// program, and as another program on the same display sees it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/settings/GlobalSettings.h"
#include "platform/clipboard/ClipboardFormats.h"
#include "platform/clipboard/SystemClipboard.h"
#include "support/TestSupport.h"

namespace {

using testing_support::QuoteArg;

TEST(SystemClipboardTest, FormatsTravelUnderTheirOwnPrivateTypes) {
  const uint32_t job = RegisterClipboardFormat("TRL_2000_LAV");
  const uint32_t gen = RegisterClipboardFormat("TRL_2000_GEN");
  EXPECT_EQ(ClipboardMimeType(job).toStdString(), "application/x-trl_2000_lav");
  EXPECT_EQ(ClipboardMimeType(gen).toStdString(), "application/x-trl_2000_gen");
  EXPECT_TRUE(ClipboardMimeType(7).isEmpty());

  TSystemClipboard clipboard;
  clipboard.Clear();
  EXPECT_FALSE(clipboard.HasFormat(job));
  EXPECT_EQ(clipboard.GetData(job), std::nullopt);
  const std::string block = std::string("/x/Clp.tmp") + std::string(246, '\0');
  clipboard.SetData(gen, "rows");
  clipboard.SetData(job, block);
  // Placing one format keeps what the clipboard held under another.
  EXPECT_TRUE(clipboard.HasFormat(gen));
  EXPECT_TRUE(clipboard.HasFormat(job));
  EXPECT_EQ(clipboard.GetData(gen), "rows");
  EXPECT_EQ(clipboard.GetData(job), block);
  EXPECT_FALSE(clipboard.HasFormat(7));
  clipboard.Clear();
  EXPECT_FALSE(clipboard.HasFormat(job));
  EXPECT_FALSE(clipboard.HasFormat(gen));
}

// One program puts the block on the clipboard of a private X display and
// keeps serving it; a second program and xclip read it there.
TEST(SystemClipboardAcrossPrograms, SecondProgramSeesTheBlockUnderThePrivateType) {
  REQUIRE_PROGRAM("xvfb-run");
  REQUIRE_PROGRAM("xclip");
  testing_support::TempDir dir;
  const std::string peer = QuoteArg(CLIPBOARD_PEER);
  const std::string folder = QuoteArg(dir.path().string());
  const std::string script =
      "export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0\n" + peer + " own " + folder +
      " /somewhere/Clp.tmp &\n"
      "owner=$!\n"
      "i=0; while [ ! -f " + folder + "/ready ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n" +
      peer + " read\n"
      "xclip -selection clipboard -o -t TARGETS\n"
      "touch " + folder + "/done\n"
      "wait $owner\n";
  testing_support::WriteFileBytes(dir / "run.sh", script);
  const testing_support::CommandResult result =
      testing_support::RunCommand("xvfb-run -a sh " + QuoteArg((dir / "run.sh").string()) + " 2>&1");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("has=1 size=256 path=/somewhere/Clp.tmp\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("application/x-trl_2000_lav\n"), std::string::npos) << result.output;
}

}  // namespace
