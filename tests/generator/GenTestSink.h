// A receiver of generated texts for the tests: keeps the texts as a field
// would get them (escaped dots turned back) and refuses to take more than a
// bound, so that a run that does not end fails instead of hanging.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/generator/GenBridge.h"

class TTooManyTexts : public std::runtime_error {
 public:
  TTooManyTexts() : std::runtime_error("the engine did not end within the bound") {}
};

class TCollectingSink : public TGenTextSink {
 public:
  explicit TCollectingSink(size_t limit = 100000) : limit_(limit) { GenActiveGenerator = this; }
  ~TCollectingSink() override { GenActiveGenerator = nullptr; }
  TCollectingSink(const TCollectingSink&) = delete;
  TCollectingSink& operator=(const TCollectingSink&) = delete;

  void FeedText(std::string_view text) override {
    if (texts.size() >= limit_) throw TTooManyTexts();
    texts.push_back(UnescapeGeneratorDots(text));
  }

  std::vector<std::string> texts;

 private:
  size_t limit_;
};
