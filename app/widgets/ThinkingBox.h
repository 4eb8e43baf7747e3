// The progress box of the DXF reader: a small frameless window above all
// others that shows a one-line message, optionally with a progress bar. It
// takes neither input nor activation, so reading a drawing never moves the
// focus. One program-wide instance, created at start without owner.
#pragma once

#include <QSize>
#include <QWidget>
#include <functional>
#include <string>

class QFrame;
class QLabel;
class QProgressBar;

class TThinking_box : public QWidget {
 public:
  static constexpr int kClientWidth = 272;
  static constexpr int kClientHeight = 98;
  static constexpr int kBarPanelHeight = 24;

  TThinking_box();

  // The size of the character "8" in the message's font, measured once when
  // the box was made; it sizes the box for every message.
  QSize CharSize() const { return charSize_; }

  // Centred on the screen: the message alone, or the message above the bar.
  void ShowThinking(const std::string& message);
  void ShowThinkingBar(const std::string& message);
  void HideThinking();

  void SetProgressMax(int max);
  void SetProgressPosition(int position);
  // One step forward, never beyond the maximum.
  void StepProgress();

  // Keeps the box on screen for the time; input to the program's windows
  // waits meanwhile. The default runs a local event loop that leaves input
  // events queued; tests put their own in.
  using TWaiter = std::function<void(int milliseconds)>;
  void Wait(int milliseconds);
  void SetWaiter(TWaiter waiter) { waiter_ = std::move(waiter); }

  QLabel* think_msg = nullptr;
  QFrame* barpanel = nullptr;
  QProgressBar* bar = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowBox(const std::string& message, int height, bool withBar);
  void LayOut();

  QSize charSize_;
  int progressMax_ = 100;
  TWaiter waiter_;
};

// The program-wide progress box; none before start-up and after the end.
extern TThinking_box* Thinking_box;
