/*
 * Keeps the installed sink in a file-level pointer and falls back to a sink that writes each
 * message as one line to standard error and flushes at once.
 */
#include "core/attr/CoreMessages.h"

#include <cstdio>

namespace {

class TStdErrSink : public TCoreMessageSink {
 public:
  void ShowMessage(int, const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
  }
};

TStdErrSink stdErrSink;
TCoreMessageSink* installed = nullptr;

}  // namespace

TCoreMessageSink& CoreMessages() { return installed != nullptr ? *installed : stdErrSink; }

void SetCoreMessageSink(TCoreMessageSink* sink) { installed = sink; }
