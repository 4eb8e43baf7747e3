// What the benchmark programs share: their arguments, the program folder
// they read the catalogue from, the catalogue job they fill, and a tab bar
// that only counts what it is asked to do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/model/JobView.h"

class TTrPrj;

namespace bench {

// The size argument at position index of argv; exits with a usage message
// naming usage when it is missing or not a positive number.
int64_t SizeArgument(int argc, char** argv, int index, const char* usage);
// The text argument at position index; exits with the usage message when missing.
std::string TextArgument(int argc, char** argv, int index, const char* usage);

// The program folder whose catalogue and language files are used: the
// environment's TRL_BENCH_PROGRAM_DIR, or the build's own folder.
std::filesystem::path ProgramFolder();

// Registers the stream classes, resets the settings, points the program
// folder at ProgramFolder() and loads the English texts.
void PrepareCore();

// A new job of one plate, the plate of the catalogue's first article with
// that article in its first slot, with the strip's fields made.
std::unique_ptr<TTrPrj> CatalogueJob();
// The fields of one plate of job that a generator run writes into.
int32_t WritableFieldsPerPlate(TTrPrj& job);
// Puts one generator row "<prefix>1" to "<prefix><count>" into the job's
// generator (replacing its rows) for the built-in engine (builtIn) or the
// library, without running it.
void PutRange(TTrPrj& job, int64_t count, bool builtIn, const std::string& prefix = "X1-");
// PutRange, then the generator's run.
void FillJob(TTrPrj& job, int64_t count, bool builtIn, const std::string& prefix = "X1-");

// A tab bar that keeps the plates of its tabs in a plain list and counts
// the calls it receives. Its functions are declared without `override`, so
// that it serves the tab bar's interface with or without the members for
// changing a part of the tabs.
class TCountingTabs : public TJobTabControl {
 public:
  TTrPrj* Tag() const { return tag_; }
  void SetTag(TTrPrj* job) { tag_ = job; }
  void ClearTabs() {
    ++Clears;
    plates_.clear();
  }
  int32_t TabCount() const { return static_cast<int32_t>(plates_.size()); }
  TPiastra* TabPlate(int32_t index) const { return plates_.at(static_cast<size_t>(index)); }
  void RemoveTabsFrom(int32_t index) {
    ++Removes;
    if (index >= 0 && static_cast<size_t>(index) < plates_.size()) plates_.resize(static_cast<size_t>(index));
  }
  void AddTab(const std::string&, TPiastra* plate) {
    ++Adds;
    plates_.push_back(plate);
  }
  void BeginTabChange() {}
  void EndTabChange() {}
  void SetVisible(bool) {}
  void SetTabIndex(int32_t) {}

  int64_t Clears = 0;
  int64_t Removes = 0;
  int64_t Adds = 0;

 private:
  TTrPrj* tag_ = nullptr;
  std::vector<TPiastra*> plates_;
};

// Exits with a message on standard error and status 1.
[[noreturn]] void Fail(const std::string& message);

}  // namespace bench
