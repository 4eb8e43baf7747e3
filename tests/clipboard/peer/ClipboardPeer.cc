// A second program on the same display as the clipboard test.
//   own <folder> <path>: puts <path> on the system clipboard as the job
//     clipboard block, writes <folder>/ready and keeps serving the clipboard
//     until <folder>/done appears (at most 30 seconds);
//   read: prints whether the clipboard holds the job format and the path in
//     its block.
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings/GlobalSettings.h"
#include "platform/clipboard/ClipboardFormats.h"
#include "platform/clipboard/SystemClipboard.h"

namespace {

std::string Block(const std::string& path) {
  std::string block(256, '\0');
  block.replace(0, std::min<size_t>(path.size(), 255), path.substr(0, 255));
  return block;
}

int Own(QGuiApplication& app, const std::filesystem::path& folder, const std::string& path) {
  TSystemClipboard clipboard;
  clipboard.Clear();
  clipboard.SetData(ClipboardFormatJob, Block(path));
  std::ofstream(folder / "ready") << "ready\n";
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (std::filesystem::exists(folder / "done")) app.quit();
  });
  poll.start(50);
  QTimer::singleShot(30000, &app, &QGuiApplication::quit);
  return app.exec();
}

int Read() {
  TSystemClipboard clipboard;
  const bool has = clipboard.HasFormat(ClipboardFormatJob);
  const std::optional<std::string> block = clipboard.GetData(ClipboardFormatJob);
  const std::string path = block ? block->substr(0, block->find('\0')) : std::string();
  std::printf("has=%d size=%zu path=%s\n", has ? 1 : 0, block ? block->size() : 0, path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  ClipboardFormatJob = RegisterClipboardFormat("TRL_2000_LAV");
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "own" && argc == 4) return Own(app, argv[2], argv[3]);
  if (mode == "read") return Read();
  std::fprintf(stderr, "usage: %s own <folder> <path> | read\n", argv[0]);
  return 2;
}
