// Helpers of the copy utility's tests: the application object, INI files in
// UTF-16LE, recorded message boxes and queues on a private print server.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "print/PrivateCupsd.h"

namespace copy_test {

void EnsureApplication();

// Writes `text` (UTF-8) as UTF-16LE, with a byte-order mark when asked.
void WriteIni(const std::filesystem::path& file, const std::string& text, bool byteOrderMark = false);

struct RecordedBox {
  QString caption;
  QString text;
  bool onUiThread = false;
};

// Records every message box instead of showing it, while it lives.
class BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;
  const std::vector<RecordedBox>& Boxes() const { return boxes_; }
  void Clear() { boxes_.clear(); }

 private:
  std::vector<RecordedBox> boxes_;
};

// The private server with the tests' queues; lpadmin on it.
class CopyServer {
 public:
  static constexpr const char* kModel = "Generic PostScript Printer";
  static constexpr const char* kModelPpd = "drv:///sample.drv/generic.ppd";
  static constexpr const char* kOtherPpd = "drv:///sample.drv/generpcl.ppd";

  const std::string& Failure() const { return cupsd_.Failure(); }
  bool Lpadmin(const std::string& arguments) const;
  // Output of a CUPS client command run against the server ("lpstat -v X"),
  // which sees every queue whoever runs the tests (PrivateCupsd::Run).
  std::string Client(const std::string& command) const;
  // "SrcUsb": usb device, PageSize A5, number-up 2, alice allowed, described, located, shared.
  bool AddSourceUsb() const;
  bool AddQueue(const std::string& name, const std::string& uri, const std::string& model) const;
  // A queue's attribute as the server reports it ("iso_a4_210x297mm"), empty when absent.
  std::string Attribute(const std::string& queue, const char* name) const;

 private:
  PrivateCupsd cupsd_;
};

}  // namespace copy_test
