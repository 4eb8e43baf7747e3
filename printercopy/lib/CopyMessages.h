// The copy utility's messages: texts from the INI file's "AppInfo" section,
// the stored server error of a refused request, and the message box.
#pragma once

#include <QString>
#include <functional>

class IniTable;
class QWidget;

// The error a refused server request left: its status and the server's
// (or our own) text for it. No text means no stored error.
struct StoredError {
  int status = 0;
  QString text;
  bool IsSet() const { return !text.isEmpty(); }
};

class CopyMessages {
 public:
  // Replaces the message box (tests); called on the user-interface thread.
  using BoxHook = std::function<void(QWidget* owner, const QString& caption, const QString& text)>;
  static void SetBoxHook(BoxHook hook);

  static const QString kProductName;  // string 130

  explicit CopyMessages(const IniTable& ini) : ini_(ini) {}

  // The unescaped value of an "AppInfo" key, or code 11 leaving `text` as it was.
  int LookupMessage(const QString& key, QString* text) const;
  // The unescaped "APP_TITLE", or the product name when empty or not loaded.
  QString Caption() const;
  // The text for a code, or an empty text; `show` false for codes that show nothing.
  QString MessageText(int code, bool* show) const;
  // Shows the message for the code, owned by `owner`; from any thread.
  void ShowErrorMessage(int code, QWidget* owner) const;
  // An OK box without icon; from any thread (a worker waits for it).
  static void ShowBox(QWidget* owner, const QString& caption, const QString& text);

  // Set and cleared by the copy worker; read by the dialog after the worker ended.
  void SetStoredError(const StoredError& error) { stored_ = error; }
  void ClearStoredError() { stored_ = StoredError(); }
  const StoredError& Stored() const { return stored_; }

 private:
  const IniTable& ini_;
  StoredError stored_;
};
