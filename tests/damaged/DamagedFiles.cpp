/*
 * Makes damaged copies of a good file's bytes in eight named ways, and through TBoxWatcher answers
 * the program's modal windows during tests. A watcher polls every 5 ms on its own timer. Each
 * message box it finds has its text recorded and is closed with OK. Each file dialog is given the
 * file set by ChooseFile and accepted. Take hands over the recorded texts and the error messages
 * from app_test.
 */
#include "DamagedFiles.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <random>

#include "AppTestSupport.h"
#include "app/widgets/FormMessageBox.h"

namespace damaged_test {

const char* DamageName(Damage damage) {
  switch (damage) {
    case Damage::CutInHalf: return "cut in half";
    case Damage::CutToTen: return "cut to 10 bytes";
    case Damage::Flipped: return "second half flipped";
    case Damage::Empty: return "empty";
    case Damage::Random: return "random bytes";
    case Damage::RenamedText: return "a text file renamed";
    case Damage::FFAt60: return "16 bytes of FF at 60 %";
    case Damage::LastByteFF: return "last byte FF";
  }
  return "";
}

std::string Damaged(const std::string& good, Damage damage) {
  switch (damage) {
    case Damage::CutInHalf: return good.substr(0, good.size() / 2);
    case Damage::CutToTen: return good.substr(0, 10);
    case Damage::Flipped: {
      std::string bytes = good;
      for (size_t i = bytes.size() / 2; i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
      return bytes;
    }
    case Damage::Empty: return {};
    case Damage::Random: {
      // The seed is fixed, so the 400 noise bytes are the same on every call.
      std::mt19937 noise(51);
      std::string bytes(400, '\0');
      for (char& byte : bytes) byte = static_cast<char>(noise() & 0xFF);
      return bytes;
    }
    case Damage::RenamedText: return "Shopping list\r\nterminal blocks 12\r\nlabels 40\r\n";
    case Damage::FFAt60: {
      std::string bytes = good;
      constexpr size_t kRun = 16;
      // The run starts at 60 % of the length but no later than 16 bytes before the end: 100 bytes
      // give bytes 60 to 75, 20 bytes give 4 to 19, and a 10-byte file is overwritten whole.
      const size_t at = std::min(bytes.size() * 6 / 10, bytes.size() > kRun ? bytes.size() - kRun : 0);
      for (size_t i = at; i < std::min(at + kRun, bytes.size()); ++i) bytes[i] = '\xFF';
      return bytes;
    }
    case Damage::LastByteFF: {
      std::string bytes = good;
      if (!bytes.empty()) bytes.back() = '\xFF';
      return bytes;
    }
  }
  return good;
}

TBoxWatcher::TBoxWatcher() {
  timer_.setInterval(5);
  // The timer fires only while an event loop runs, so boxes are answered during the tests' event
  // processing or inside a modal's own loop.
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

TBoxWatcher::~TBoxWatcher() { timer_.stop(); }

void TBoxWatcher::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  if (auto* box = dynamic_cast<TFormMessageBox*>(modal)) {
    shown_.push_back(box->LMessage()->text());
    box->BtnOk()->click();
  } else if (auto* dialog = dynamic_cast<QFileDialog*>(modal)) {
    dialog->selectFile(QString::fromStdString(file_.string()));
    QMetaObject::invokeMethod(dialog, "accept");
  }
}

std::vector<QString> TBoxWatcher::Take() {
  std::vector<QString> shown;
  shown.swap(shown_);
  // Error messages from app_test are appended after the boxes' texts, and shown_ is left empty for
  // the next call.
  for (const QString& message : app_test::TakeErrorMessages()) shown.push_back(message);
  return shown;
}

}  // namespace damaged_test
