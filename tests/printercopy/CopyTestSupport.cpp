/*
 * Implements the copy tests' helpers: a widget application registered with the shared test main
 * during static initialization, INI files written as UTF-16LE, a message-box hook that records
 * boxes while a BoxRecorder lives, and lpadmin, client commands and IPP attribute queries against
 * the private CUPS server that CopyServer holds. Commands run through PrivateCupsd::Run. A failed
 * lpadmin is both reported to the running test and returned.
 */
#include "CopyTestSupport.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <QApplication>
#include <QThread>
#include <fstream>
#include <gtest/gtest.h>

#include "printercopy/lib/CopyMessages.h"
#include "support/TestApplication.h"
#include "support/TestSupport.h"

namespace copy_test {

namespace {

// The utility's dialog needs a widget application; the shared test main
// makes it before the first test and deletes it after the last.
QCoreApplication* MakeWidgetApplication(int& argc, char** argv) { return new QApplication(argc, argv); }
// Registering during static initialization makes the maker known before the shared main builds the
// application.
[[maybe_unused]] const bool kWidgetApplication = testing_support::SetApplicationMaker(MakeWidgetApplication);

}  // namespace

// The body is empty because the application already exists through the maker above.
void EnsureApplication() {}

void WriteIni(const std::filesystem::path& file, const std::string& text, bool byteOrderMark) {
  const std::u16string units = QString::fromStdString(text).toStdU16String();
  std::ofstream out(file, std::ios::binary);
  if (byteOrderMark) out.write("\xFF\xFE", 2);
  for (char16_t unit : units) {
    // Units are written low byte first, so U+00E9 becomes E9 00. Characters beyond the basic plane
    // arrive as two units and are written as two pairs.
    const char bytes[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    out.write(bytes, 2);
  }
}

BoxRecorder::BoxRecorder() {
  // The hook records each box instead of showing it and notes whether it ran on the application's
  // thread.
  CopyMessages::SetBoxHook([this](QWidget*, const QString& caption, const QString& text) {
    const bool onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    boxes_.push_back(RecordedBox{caption, text, onUiThread});
  });
}

BoxRecorder::~BoxRecorder() { CopyMessages::SetBoxHook(nullptr); }

bool CopyServer::Lpadmin(const std::string& arguments) const {
  const auto result = cupsd_.Run("lpadmin", arguments);
  if (result.exitCode != 0) ADD_FAILURE() << "lpadmin " << arguments << ": " << result.output;
  return result.exitCode == 0;
}

std::string CopyServer::Client(const std::string& command) const {
  const auto space = command.find(' ');
  // The text before the first space is the program and the rest is its arguments. A command with
  // no space runs with empty arguments.
  return cupsd_.Run(command.substr(0, space), space == std::string::npos ? "" : command.substr(space + 1)).output;
}

bool CopyServer::AddQueue(const std::string& name, const std::string& uri, const std::string& model) const {
  return Lpadmin("-p " + name + " -E -v " + testing_support::QuoteArg(uri) + " -m " + model);
}

bool CopyServer::AddSourceUsb() const {
  // The second lpadmin runs only when adding the queue succeeded.
  return AddQueue("SrcUsb", "usb://Stub/Label%20Printer?serial=42", kModelPpd) &&
         Lpadmin("-p SrcUsb -D 'Label stock A5' -L 'Workshop 2' -o PageSize=A5 -o number-up-default=2 -u allow:alice "
                 "-o printer-is-shared=true");
}

std::string CopyServer::Attribute(const std::string& queue, const char* name) const {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000,
                              nullptr);
  if (!http) return std::string();
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  const std::string uri = "ipp://localhost/printers/" + queue;
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
  // cupsDoRequest frees the request. A failed request gives a null response, which leaves the
  // value empty.
  ipp_t* response = cupsDoRequest(http, request, "/");
  std::string value;
  if (ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
    char text[1024];
    // Values longer than the buffer are cut to 1023 characters.
    ippAttributeString(attribute, text, sizeof(text));
    value = text;
  }
  ippDelete(response);
  httpClose(http);
  return value;
}

}  // namespace copy_test
