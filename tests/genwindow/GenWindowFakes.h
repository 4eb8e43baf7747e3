// A grid and window peers that record what the generator window's logic
// asks of them, and jobs to bind.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/widgets/MessageBoxFlags.h"
#include "core/generator/GenGrid.h"
#include "genrun/GenRunJobs.h"
#include "output/generator/GenWindowPeers.h"

namespace genwindow_test {

// Stands in for the list grid. Row count and current line are plain fields, so a test can read
// back what the logic set. Repaints are only counted. The draw handler is kept in `draw`, where a
// test can check it or call it, and PaintCell draws nothing. The current line starts at 1 until
// the logic sets it.
class FakeGrid : public TGenGrid {
 public:
  int32_t RowCount() const override { return rows; }
  void SetRowCount(int32_t count) override { rows = count; }
  int32_t CurrentLine() const override { return line; }
  void SetCurrentLine(int32_t value) override { line = value; }
  void Repaint() override { ++repaints; }
  void SetOnDrawCell(std::function<void(int32_t, int32_t, const TRect&, uint32_t)> handler) override {
    draw = std::move(handler);
  }
  void PaintCell(int32_t, int32_t, const TRect&, const TGenCell&) override {}

  int32_t rows = 0;
  int32_t line = 1;
  int repaints = 0;
  std::function<void(int32_t, int32_t, const TRect&, uint32_t)> draw;
};

// One recorded call to Ask, holding its three arguments exactly as they were passed, so a test can
// compare message, caption and flag numbers.
struct Question {
  int32_t text;
  int32_t caption;
  int32_t flags;
};

// Stands in for the other windows. Each setter call is appended in order, so both the latest value
// and the whole history can be checked. Ask records its question and answers with `answer`, which
// is Yes unless a test changes it. IsJobOpen is true only for jobs a test put into openJobs.
class FakePeers : public TGenWindowPeers {
 public:
  void SetPropertiesLocked(bool value) override { locks.push_back(value); }
  void SetConfirmDefault(bool value) override { confirmDefault.push_back(value); }
  void RepaintPlateView() override { ++plateRepaints; }
  int32_t Ask(int32_t text, int32_t caption, int32_t flags) override {
    asked.push_back(Question{text, caption, flags});
    return static_cast<int32_t>(answer);
  }
  bool IsJobOpen(const TTrPrj* job) const override { return openJobs.count(job) > 0; }
  void LeaveEditModes() override { ++leaves; }
  void ClearEditorFields() override { ++clears; }

  // Only the last lock call counts, and a peer that was never told anything counts as unlocked.
  bool Locked() const { return !locks.empty() && locks.back(); }

  std::vector<bool> locks;
  std::vector<bool> confirmDefault;
  int plateRepaints = 0;
  std::vector<Question> asked;
  BoxResult answer = BoxResult::Yes;
  std::set<const TTrPrj*> openJobs;
  int leaves = 0;
  int clears = 0;
};

// A job of one plate with a strip of `inputs` input fields and rows with
// the given start texts (parsed, end = start).
inline std::unique_ptr<TTrPrj> JobWithRows(std::initializer_list<std::string> starts, int inputs = 10) {
  // Rows are added in the order given, so row i holds the i-th start text. An empty list gives a
  // job with no rows.
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, inputs));
  for (const std::string& start : starts) job->Generator->AddRow(genrun_jobs::Range(start, start));
  return job;
}

// Collects the rows' start texts in row order, so a whole list can be compared in one expectation.
inline std::vector<std::string> StartTexts(const TGenMng& generator) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < generator.RowCount(); ++i) texts.push_back(generator.Row(i)->StartText);
  return texts;
}

// Collects the rows' marked flags in row order, one entry per row.
inline std::vector<bool> Marks(const TGenMng& generator) {
  std::vector<bool> marks;
  for (int32_t i = 0; i < generator.RowCount(); ++i) marks.push_back(generator.Row(i)->Marked);
  return marks;
}

}  // namespace genwindow_test
