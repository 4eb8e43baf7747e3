// A spool file: the frozen result of one print preparation. The header holds
// a page index, the job's name, notes and article codes, and copies of the
// job's attribute pool and articles; the pages (plates) follow, each at the
// file position its index entry records, so that output reads one page at a
// time without loading the others.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/stream/Collection.h"

class TAttrMng;
class TFieldIntSpool;
class TFilePiastraIdx;
class TPiastra;

class TFileSpool : public TStreamableObject {
 public:
  int32_t Version = 0;
  std::unique_ptr<TCollection> Index;  // of TFilePiastraIdx, one per page
  std::string JobName;
  std::string JobDescription;
  std::string ArticleList;
  std::string Reserved1;
  std::string Reserved2;
  // The stored form of OutputType; Store sets it, Load decodes it.
  mutable std::string OutputTypeText;
  // "A": draw only the selected sub-fields of each marker.
  std::string SubfieldsOnlyText;
  int32_t Reserved = 0;
  std::unique_ptr<TAttrMng> Pool;
  std::unique_ptr<TCollection> Articles;  // of TArticolo, sharing Pool

  // Run time.
  uint8_t OutputType = 0;  // of the first page, 0..7
  std::string Path;        // the file, once listed by the spool manager
  std::unique_ptr<TFieldIntSpool> FieldAccess;

  // The object a file is read into: no field access list.
  TFileSpool();
  ~TFileSpool() override;
  TFileSpool(const TFileSpool&) = delete;
  TFileSpool& operator=(const TFileSpool&) = delete;
  // An empty spool object for print preparation, with its field access list.
  static std::unique_ptr<TFileSpool> Create();

  uint16_t StreamCode() const override { return 1280; }
  // Reads the header, index, pool and articles; the pages stay in the file.
  void Load(TObjectStream& stream) override;
  // Writes everything after the registration code, pages included, and
  // fills in the page offsets by writing the index a second time in place.
  // The positions are those of the stream, so the spool object must be the
  // first object of the file.
  void Store(TObjectStream& stream) const override;

  // The pages, created empty on first use.
  TCollection& Plates() const;
  TPiastra* Page(int32_t index) const;
  // Appends a fresh page made from plate: a copy whose strips carry new,
  // hidden fields made from their articles (of Articles). The page's output
  // type becomes OutputType.
  TPiastra* AddPlateCopy(const TPiastra& plate);
  // Appends a fresh copy of page 0, which must exist.
  TPiastra* AddPage();
  // Page n when it exists; otherwise one page is appended and returned.
  TPiastra* PageAt(int32_t n);
  // A new index, one entry per page.
  void BuildIndex();
  TFilePiastraIdx* Entry(int32_t index) const;
  int32_t EntryCount() const;
  // Reads the entry's page from Path; the caller owns it. None without Path.
  // A page that cannot be read raises EReadError under the file's name.
  std::unique_ptr<TPiastra> LoadPlate(const TFilePiastraIdx& entry) const;
  // Writes the index, with its printed flags, over the index in the file.
  void RewriteIndex() const;
  bool AllPrinted() const;

  // What a page prints: strip label, first strip, " ,", marker label, first
  // marker, " -->", strip label, last strip (labels from the language table).
  static std::string RangeText(const TPiastra& page);
  // The same with the strip and marker labels given, looked up once for
  // many pages.
  struct TRangeLabels {
    std::string Strip;
    std::string Marker;
  };
  static TRangeLabels RangeLabels();
  static std::string RangeText(const TPiastra& page, const TRangeLabels& labels);
  static std::string OutputTypeToText(uint8_t outputType);
  static uint8_t OutputTypeFromText(const std::string& text);

 private:
  void LinkPage(TPiastra& page) const;

  mutable std::unique_ptr<TCollection> plates_;
};

// Writes spool as a complete spool file: the bytes go to a temporary file in
// the same folder that is renamed to fileName only when complete, so a failed
// write never leaves a partial spool file behind.
void SaveSpoolFile(const TFileSpool& spool, const std::filesystem::path& fileName);
