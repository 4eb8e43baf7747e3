/*
 * Passes the DXF reader's progress calls to the global Thinking_box when one exists and otherwise
 * does nothing. The reader's messages go to the system message box under fixed English captions.
 * The template conversions get warnings in the same box and an enhanced metafile on the clipboard.
 */
#include "app/mainwindow/DxfWindowUi.h"

#include <QApplication>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/ThinkingBox.h"
#include "platform/clipboard/PictureClipboard.h"
#include "platform/metafile/EnhMetafile.h"

namespace {

// Each byte becomes one Latin-1 character; the explicit size keeps any zero bytes instead of
// stopping at them.
QString Text(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void TWindowDxfReaderUi::ShowThinking(const std::string& message) {
  if (Thinking_box != nullptr) Thinking_box->ShowThinking(message);
}

void TWindowDxfReaderUi::ShowThinkingBar(const std::string& message) {
  if (Thinking_box != nullptr) Thinking_box->ShowThinkingBar(message);
}

void TWindowDxfReaderUi::HideThinking() {
  if (Thinking_box != nullptr) Thinking_box->HideThinking();
}

void TWindowDxfReaderUi::SetProgressMax(int max) {
  if (Thinking_box != nullptr) Thinking_box->SetProgressMax(max);
}

void TWindowDxfReaderUi::SetProgressPosition(int position) {
  if (Thinking_box != nullptr) Thinking_box->SetProgressPosition(position);
}

void TWindowDxfReaderUi::StepProgress() {
  if (Thinking_box != nullptr) Thinking_box->StepProgress();
}

void TWindowDxfReaderUi::Wait(int milliseconds) {
  if (Thinking_box != nullptr) Thinking_box->Wait(milliseconds);
}

void TWindowDxfReaderUi::ReadErrorBox(const std::string& message) {
  ShowSystemMessage(Text(message), QStringLiteral("DXF Read Error"), MB_OK | MB_ICONWARNING);
}

bool TWindowDxfReaderUi::AskContinue(const std::string& message) {
  // Only OK gives true; Cancel or closing the box gives false.
  return ShowSystemMessage(Text(message), QStringLiteral("DXF read error warning"), MB_OKCANCEL) ==
         static_cast<int32_t>(BoxResult::Ok);
}

void TWindowDxfReaderUi::PlainMessage(const std::string& message) {
  ShowSystemMessage(Text(message), QApplication::applicationDisplayName(), MB_OK);
}

TDxfReaderUi& ProgramDxfReaderUi() {
  // Created on the first call, and that single object serves every caller for the rest of the
  // program's life.
  static TWindowDxfReaderUi ui;
  return ui;
}

TDxfTemplateUi ProgramDxfTemplateUi() {
  TDxfTemplateUi ui;
  ui.Warn = [](const std::string& text, const std::string& caption) {
    ShowSystemMessage(Text(text), Text(caption), MB_OK);
  };
  // The string is taken as the raw bytes of an enhanced metafile.
  ui.PutOnClipboard = [](const std::string& emf) { CopyEmfToClipboard(TEnhMetafile::FromBytes(std::string_view(emf))); };
  return ui;
}
