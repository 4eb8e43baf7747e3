// The instance variable of a program-wide window that is not shown at the
// start: the window is made at its first use, or with the others still
// pending once the main window has painted, so that the start does not wait
// for windows it does not show. Used as the window's pointer: -> and the
// conversion make the window first; a comparison with null does too (the
// window exists from the start on, as if made at once), while a comparison
// with another window does not.
#pragma once

#include <functional>
#include <utility>

template <class T>
class TProgramWindow {
 public:
  TProgramWindow() = default;
  TProgramWindow(const TProgramWindow&) = delete;
  TProgramWindow& operator=(const TProgramWindow&) = delete;

  // Setting the window, or null, drops a pending make.
  TProgramWindow& operator=(T* window) {
    window_ = window;
    make_ = nullptr;
    return *this;
  }

  T* operator->() const { return Get(); }
  operator T*() const { return Get(); }  // NOLINT(google-explicit-constructor): stands for the pointer

  // The window, made first if it is pending.
  T* Get() const {
    if (window_ == nullptr && make_) {
      // Taken out first: the window's own making may ask for it again.
      std::function<T*()> make = std::move(make_);
      make_ = nullptr;
      window_ = make();
    }
    return window_;
  }

  // The window if it was made, without making it.
  T* IfMade() const { return window_; }
  bool Pending() const { return window_ == nullptr && static_cast<bool>(make_); }
  void MakeLater(std::function<T*()> make) {
    window_ = nullptr;
    make_ = std::move(make);
  }
  // A pending window is no longer made; a window already made stays.
  void DropPending() { make_ = nullptr; }

  friend bool operator==(const TProgramWindow& variable, T* other) {
    return other == nullptr ? variable.Get() == nullptr : variable.window_ == other;
  }

 private:
  mutable T* window_ = nullptr;
  mutable std::function<T*()> make_;
};
