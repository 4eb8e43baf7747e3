/*
 * Maps each registered format number to a MIME type built from its name and reads or writes it on
 * the Qt clipboard; every method does nothing, or answers empty or false, without an application
 * object or for an unregistered number.
 */
#include "platform/clipboard/SystemClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <memory>

#include "platform/clipboard/ClipboardFormats.h"
#include "platform/text/AsciiCase.h"

namespace {

QClipboard* Clipboard() {
  // Keeps QGuiApplication::clipboard from being asked when no application object exists.
  if (QGuiApplication::instance() == nullptr) return nullptr;
  return QGuiApplication::clipboard();
}

}  // namespace

QString ClipboardMimeType(uint32_t format) {
  const std::string name = ClipboardFormatName(format);
  if (name.empty()) return {};
  // Names are lower-cased, so names differing only in ASCII case, which already share one number,
  // also share one type.
  return QString::fromLatin1("application/x-") + QString::fromLatin1(AsciiLowerCase(name));
}

void TSystemClipboard::Clear() {
  if (QClipboard* clipboard = Clipboard()) clipboard->clear();
}

bool TSystemClipboard::HasFormat(uint32_t format) const {
  QClipboard* clipboard = Clipboard();
  const QString type = ClipboardMimeType(format);
  if (clipboard == nullptr || type.isEmpty()) return false;
  const QMimeData* data = clipboard->mimeData();
  return data != nullptr && data->hasFormat(type);
}

// The system clipboard takes one set of data at a time: what it holds is
// carried over into the new set beside the added format.
void TSystemClipboard::SetData(uint32_t format, const std::string& data) {
  QClipboard* clipboard = Clipboard();
  const QString type = ClipboardMimeType(format);
  if (clipboard == nullptr || type.isEmpty()) return;
  auto combined = std::make_unique<QMimeData>();
  if (const QMimeData* held = clipboard->mimeData()) {
    for (const QString& heldType : held->formats()) {
      // setMimeData replaces all held data, so every other held type is copied across first; the
      // added format's old data is dropped.
      if (heldType != type) combined->setData(heldType, held->data(heldType));
    }
  }
  combined->setData(type, QByteArray(data.data(), static_cast<qsizetype>(data.size())));
  clipboard->setMimeData(combined.release());
}

std::optional<std::string> TSystemClipboard::GetData(uint32_t format) const {
  QClipboard* clipboard = Clipboard();
  const QString type = ClipboardMimeType(format);
  if (clipboard == nullptr || type.isEmpty()) return std::nullopt;
  const QMimeData* data = clipboard->mimeData();
  if (data == nullptr || !data->hasFormat(type)) return std::nullopt;
  const QByteArray bytes = data->data(type);
  // Returns the raw bytes with no text conversion.
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
