/*
 * A function-local static set of messages already told lets each refused settings write reach the
 * error box only the first time its text appears in a run.
 */
#include "app/widgets/SettingsNotice.h"

#include <QString>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/UiText.h"

namespace {

constexpr int32_t kTextSettingsNotKept = 6886;

TSettingsWriteNotices& ProgramNotices() {
  static TSettingsWriteNotices notices;
  return notices;
}

}  // namespace

// insert reports false for a text already in the set.
bool TSettingsWriteNotices::FirstTime(const std::string& message) { return told_.insert(message).second; }

void TellSettingsWriteFailure(const std::exception& error) {
  if (!ProgramNotices().FirstTime(error.what())) return;
  ShowErrorBox(QString::fromLocal8Bit(error.what()) + "\n" + UiText(kTextSettingsNotKept));
}
