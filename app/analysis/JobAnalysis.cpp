/*
 * Collects one TPrjInfo per job in infos_ and turns them into the report text. AnalyseJob first
 * lists the job's article codes, then walks every plate and its anchors, adding counts to the
 * entry of each anchor's article; an unreadable file gets an empty entry list. ReportText lists
 * each job, then, with more than one readable job, sums entries of equal code across jobs using
 * the Summed flags, which it resets first so it can be called again. Clear must run between
 * analyses, since the results only accumulate.
 */
#include "app/analysis/JobAnalysis.h"

#include <algorithm>

#include "app/widgets/UiText.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/settings/DamagedFile.h"
#include "platform/paths/AtomicFile.h"

namespace {

constexpr int32_t kTextColumns = 6403;
constexpr int32_t kTextJob = 6404;
constexpr int32_t kTextNotes = 6405;
constexpr int32_t kTextTotals = 6406;
constexpr int32_t kTextUnreadable = 6854;
const QString kLineEnd = QStringLiteral("\r\n");

// Trimming drops the control characters and blanks at both ends.
bool HasTrimmedText(const std::string& text) {
  // The unsigned comparison counts bytes from 0x80 up, such as parts of UTF-8 letters, as text.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

// The filled input fields of a placed strip.
int32_t FilledInputs(const TAnchorPoint& anchor) {
  int32_t count = 0;
  // A strip without a field list has no filled inputs.
  if (!anchor.Fields) return 0;
  for (int32_t i = 0; i < anchor.Fields->Count(); ++i) {
    const TBaseField* field = anchor.Fields->ItemAs<TBaseField>(i);
    // Only input fields count, and a field with child fields counts once if any child holds text.
    if (field->Kind == fkInput && TJobAnalysis::FieldHasText(*field)) ++count;
  }
  return count;
}

}  // namespace

bool TJobAnalysis::FieldHasText(const TBaseField& field) {
  if (field.ChildCount() == 0) return HasTrimmedText(field.Text);
  for (int32_t i = 0; i < field.ChildCount(); ++i) {
    if (HasTrimmedText(field.Child(i)->Text)) return true;
  }
  return false;
}

TInfoArt* TJobAnalysis::FindArticleEntry(TPrjInfo& info, const std::string& code) {
  for (TInfoArt& entry : info.ArticleEntries) {
    if (entry.ArticleCode == code) return &entry;
  }
  return nullptr;
}

void TJobAnalysis::AddArticleEntry(TPrjInfo& info, const std::string& code) {
  // Duplicate codes in the article list keep one entry, placed at their first appearance.
  if (FindArticleEntry(info, code) == nullptr) info.ArticleEntries.push_back(TInfoArt{code});
}

void TJobAnalysis::AnalyseJob(const TTrPrj& job, const std::string& fileName) {
  TPrjInfo& info = infos_.emplace_back(TPrjInfo{fileName, job.Notes, {}});
  // OnJob fires before any plate, and OnPlate fires once before each plate's anchors.
  if (OnJob) OnJob(job.PlateCount());
  for (int32_t i = 0; i < job.ArticleCount(); ++i) AddArticleEntry(info, job.Article(i)->Code);
  for (int32_t p = 0; p < job.PlateCount(); ++p) {
    if (OnPlate) OnPlate();
    const TPiastra* plate = job.Plate(p);
    for (int32_t a = 0; a < plate->AnchorCount(); ++a) {
      const TAnchorPoint* anchor = plate->AnchorIfMade(a);
      // Anchors that are null or carry no article are skipped.
      if (anchor == nullptr || anchor->Article == nullptr) continue;
      TInfoArt* entry = FindArticleEntry(info, anchor->Article->Code);
      // An article missing from the job's article list is not counted.
      if (entry == nullptr) continue;
      const int32_t filled = FilledInputs(*anchor);
      // A strip counts only with at least one filled input: with 3 inputs of which 2 are filled,
      // StripCount grows by 1 and MarkerCount by 2.
      if (filled > 0) {
        ++entry->StripCount;
        entry->MarkerCount += filled;
      }
    }
  }
}

void TJobAnalysis::AddUnreadableJob(const std::string& fileName) {
  TPrjInfo& info = infos_.emplace_back(TPrjInfo{fileName, {}, {}});
  // With no entries, an unreadable job adds nothing to the totals.
  info.Unreadable = true;
}

QString TJobAnalysis::WriteReportLine(const std::string& code, int32_t strips, int32_t markers) {
  // Example: code "A1" with 5 strips and 12 markers gives a blank, "A1" and 12 blanks, nine blanks
  // and "5", ten blanks, then eight blanks and "12": 45 characters in all.
  return " " + UiString(code).leftJustified(14) + QString::number(strips).rightJustified(10) + QString(10, ' ') +
         QString::number(markers).rightJustified(10);
}

QString TJobAnalysis::WriteTotalLine(size_t job, size_t entry) {
  const std::string code = infos_[job].ArticleEntries[entry].ArticleCode;
  int32_t strips = 0;
  int32_t markers = 0;
  // The scan starts at the given entry because ReportText calls this for the first unsummed entry
  // of each code; job 0 with A at 1 strip and 2 markers, plus job 1 with A at 3 and 4, give one
  // line for A with 4 and 6.
  for (size_t j = job; j < infos_.size(); ++j) {
    for (size_t e = j == job ? entry : 0; e < infos_[j].ArticleEntries.size(); ++e) {
      TInfoArt& other = infos_[j].ArticleEntries[e];
      if (other.Summed || other.ArticleCode != code) continue;
      strips += other.StripCount;
      markers += other.MarkerCount;
      other.Summed = true;
    }
  }
  return WriteReportLine(code, strips, markers);
}

QString TJobAnalysis::ReportText() {
  QString report;
  for (TPrjInfo& info : infos_) {
    report += UiText(kTextJob) + QString::fromStdString(info.JobFileName) + kLineEnd;
    if (info.Unreadable) {
      report += UiText(kTextUnreadable) + QString::fromStdString(DamagedFileText(TFileKind::Job)) + kLineEnd + kLineEnd;
      continue;
    }
    report += UiText(kTextNotes) + UiString(info.JobNotes) + kLineEnd;
    report += UiText(kTextColumns) + kLineEnd;
    for (TInfoArt& entry : info.ArticleEntries) {
      // Resetting Summed here makes each call compute the totals afresh.
      entry.Summed = false;
      report += WriteReportLine(entry.ArticleCode, entry.StripCount, entry.MarkerCount) + kLineEnd;
    }
    report += kLineEnd;
  }
  const auto read = std::count_if(infos_.begin(), infos_.end(), [](const TPrjInfo& info) { return !info.Unreadable; });
  // Totals appear only with two or more readable jobs; unreadable jobs do not count toward that.
  if (read > 1) {
    report += kLineEnd + kLineEnd + UiText(kTextTotals) + kLineEnd + kLineEnd + UiText(kTextColumns) + kLineEnd;
    for (size_t j = 0; j < infos_.size(); ++j) {
      for (size_t e = 0; e < infos_[j].ArticleEntries.size(); ++e) {
        if (!infos_[j].ArticleEntries[e].Summed) report += WriteTotalLine(j, e) + kLineEnd;
      }
    }
  }
  return report + kLineEnd;
}

std::filesystem::path TJobAnalysis::WriteAnalysisReport(const std::filesystem::path& programFolder) {
  const std::filesystem::path file = programFolder / kAnalysisReportFile;
  // Any earlier report in the folder is replaced, and a write failure propagates to the caller.
  WriteFileAtomically(file, ReportText().toUtf8().toStdString());
  return file;
}
