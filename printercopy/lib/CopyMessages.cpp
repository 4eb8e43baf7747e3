/*
 * Turns result codes into texts from the AppInfo section of the INI table and shows them in
 * message boxes, from any thread. ShowErrorMessage gets the text and whether to show it from
 * MessageText, and the title from Caption. ShowBox moves a call from another thread onto the
 * application's thread and waits. ExecBox shows the box, or passes it to a hook set with
 * SetBoxHook.
 */
#include "CopyMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

#include "CopyErrorCode.h"
#include "IniFile.h"
#include "UnescapeIniText.h"

namespace {

CopyMessages::BoxHook& Hook() {
  // One hook for the whole process; an empty hook means real boxes are shown.
  static CopyMessages::BoxHook hook;
  return hook;
}

// The box itself. A mouse grab or the wait cursor of a running copy would
// keep the operator from answering it, so both are lifted while it shows.
void ExecBox(QWidget* owner, const QString& caption, const QString& text) {
  if (Hook()) {
    Hook()(owner, caption, text);
    return;
  }
  QWidget* grabber = QWidget::mouseGrabber();
  if (grabber) grabber->releaseMouse();
  const bool busyCursor = QApplication::overrideCursor() != nullptr;
  // The arrow cursor is pushed above the wait cursor and popped afterwards, so the stack is left
  // as it was found.
  if (busyCursor) QApplication::setOverrideCursor(Qt::ArrowCursor);
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
  box.exec();
  if (busyCursor) QApplication::restoreOverrideCursor();
  if (grabber) grabber->grabMouse();
}

}  // namespace

const QString CopyMessages::kProductName = QStringLiteral("Velmarin");

void CopyMessages::SetBoxHook(BoxHook hook) { Hook() = std::move(hook); }

int CopyMessages::LookupMessage(const QString& key, QString* text) const {
  const QString* value = ini_.FindIniValue(QStringLiteral("AppInfo"), key);
  if (!value) return CopyErrorCode::kKeyNotLoaded;
  *text = UnescapeIniText(*value);
  return CopyErrorCode::kSuccess;
}

QString CopyMessages::Caption() const {
  QString caption;
  LookupMessage(QStringLiteral("APP_TITLE"), &caption);
  return caption.isEmpty() ? kProductName : caption;
}

QString CopyMessages::MessageText(int code, bool* show) const {
  *show = true;
  // A stored text, once set, wins over every code, including success.
  if (stored_.IsSet()) return stored_.text;
  const char* key = nullptr;
  switch (code) {
    case CopyErrorCode::kSuccess:
    case 8:
    case CopyErrorCode::kAlreadyShown:
      *show = false;
      return QString();
    // The texts for an unreadable or malformed INI file are fixed, because its messages cannot be
    // looked up then.
    case CopyErrorCode::kNoIniFile: return QStringLiteral("Cannot read the preference.");
    case CopyErrorCode::kBadIniForm:
      return QStringLiteral("Cannot read it, because the form of the preference is not correct.");
    case CopyErrorCode::kNotAdmin: key = "ERR_NOT_ADMIN"; break;
    case CopyErrorCode::kNoPrinter: key = "ERR_NO_PRINTER"; break;
    case CopyErrorCode::kPrinterExists: key = "ERR_PRINTER_ALREADY_EXIST"; break;
    case CopyErrorCode::kCopyFailed:
    case CopyErrorCode::kInvalidName: key = "ERR_FAIL_PRINTER_COPY"; break;
    case CopyErrorCode::kTooManyQueues: key = "ERR_NOT_ADD_PRINTER"; break;
    case CopyErrorCode::kInvalidShareName: key = "ERR_INVALID_SHARE_NAME"; break;
    case CopyErrorCode::kNoUsbPort: key = "ERR_NOT_SPECIFIED_USBPORT"; break;
    // Unknown codes give an empty text while show stays true, so an empty box appears.
    default: return QString();
  }
  QString text;
  // A missing key leaves the text empty, and the box is still shown.
  LookupMessage(QString::fromLatin1(key), &text);
  return text;
}

void CopyMessages::ShowErrorMessage(int code, QWidget* owner) const {
  bool show = false;
  const QString text = MessageText(code, &show);
  if (show) ShowBox(owner, Caption(), text);
}

void CopyMessages::ShowBox(QWidget* owner, const QString& caption, const QString& text) {
  // Widgets belong to the user-interface thread: a worker hands the box
  // over and waits until it was answered.
  QObject* uiObject = QApplication::instance();
  if (uiObject && QThread::currentThread() != uiObject->thread()) {
    // Capturing by reference holds, because the blocking call returns only after the box was
    // answered.
    QMetaObject::invokeMethod(uiObject, [&] { ExecBox(owner, caption, text); }, Qt::BlockingQueuedConnection);
    return;
  }
  ExecBox(owner, caption, text);
}
