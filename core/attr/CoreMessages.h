// Messages the document core shows the user. The program installs a sink
// that opens message boxes; until then, and in tools and tests without
// windows, messages go to standard error.
#pragma once
#include <string>

class TCoreMessageSink {
 public:
  virtual ~TCoreMessageSink() = default;
  // A plain message with an OK button; captionNumber is the language text
  // of the caption.
  virtual void ShowMessage(int captionNumber, const std::string& text) = 0;
  // A file that could not be read while drawing (UTF-8 message naming the
  // file): shown once the drawing is over, never from inside it.
  virtual void ShowFileErrorLater(const std::string& message) { ShowMessage(0, message); }
};

// The installed sink (the standard-error one when none is installed).
TCoreMessageSink& CoreMessages();
// Installs sink (nullptr: back to standard error); the caller keeps it alive.
void SetCoreMessageSink(TCoreMessageSink* sink);
