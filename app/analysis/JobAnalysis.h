// What the job analysis counts: per analysed job, for each article of its
// article list, the strips that carry text and their filled input fields;
// and the plain text report "AnRes.txt" of the counts.
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class TBaseField;
class TTrPrj;

// One article of an analysed job (never stored).
struct TInfoArt {
  std::string ArticleCode;
  int32_t StripCount = 0;
  int32_t MarkerCount = 0;
  bool Summed = false;  // already counted in the totals section
};

// One analysed job (never stored): its entries in the order of its article
// list.
struct TPrjInfo {
  std::string JobFileName;
  std::string JobNotes;
  std::vector<TInfoArt> ArticleEntries;
  bool Unreadable = false;  // the file could not be read: listed, not counted
};

constexpr char kAnalysisReportFile[] = "AnRes.txt";

class TJobAnalysis {
 public:
  // Called once per analysed job with its plate count, and once per plate.
  std::function<void(int32_t plates)> OnJob;
  std::function<void()> OnPlate;

  void Clear() { infos_.clear(); }
  const std::vector<TPrjInfo>& Infos() const { return infos_; }

  // Counts a loaded job read from fileName.
  void AnalyseJob(const TTrPrj& job, const std::string& fileName);
  // Lists a job file that could not be read; the analysis goes on.
  void AddUnreadableJob(const std::string& fileName);

  // A field with child fields holds text when any child's trimmed text is
  // not empty; another field when its own trimmed text is not empty.
  static bool FieldHasText(const TBaseField& field);
  // Appends an entry for code unless the job's entries hold it already.
  static void AddArticleEntry(TPrjInfo& info, const std::string& code);
  static TInfoArt* FindArticleEntry(TPrjInfo& info, const std::string& code);

  // The report: per job its heading, article lines and an empty line (an
  // unreadable job: its name and why it was not read); with more than one
  // job read the totals section; a final empty line; CR LF.
  QString ReportText();
  // Writes the report as UTF-8 into programFolder; its full path.
  std::filesystem::path WriteAnalysisReport(const std::filesystem::path& programFolder);

  // A blank, the code padded to 14, the strip count right-aligned in 10, 10
  // blanks, the marker count right-aligned in 10 (longer values whole).
  static QString WriteReportLine(const std::string& code, int32_t strips, int32_t markers);

 private:
  // The total line of entry of job: the sums over that entry and the later
  // unsummed entries of exactly its code, each marked as summed.
  QString WriteTotalLine(size_t job, size_t entry);

  std::vector<TPrjInfo> infos_;
};
