// Base of the program-wide windows: owned by the main window, named after
// the class, never shown by start-up itself. A window receives the private
// messages posted to it and keeps their numbers.
#pragma once

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <vector>

class TProgramForm : public QDialog {
 public:
  TProgramForm(QWidget* owner, const char* name);
  // The private messages that reached the window, in their order.
  const std::vector<int32_t>& ReceivedMessages() const { return received_; }

 protected:
  bool event(QEvent* event) override;
  // A window with private messages of its own handles them here, after
  // they are recorded.
  virtual void HandlePrivateMessage(int32_t number) { (void)number; }

 private:
  std::vector<int32_t> received_;
};
