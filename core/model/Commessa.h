// A job order: the customer data of a group of jobs and the list of the job
// files that belong to it, kept in a ".cms" settings file (sections
// "Default" and "Projects").
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/stream/StreamableObject.h"

class TTrPrj;

class TCommessa : public TStreamableObject {
 public:
  TCommessa() = default;

  // Writes the texts, "PrjCount" and one "Prj<i>" key per entry of Jobs with
  // the job's file path. Keys of the file that are not written stay as they
  // were (older "Prj" keys beyond the count included). The file is
  // replaced once, as a whole; hidden files that earlier saves cut short
  // left beside it are removed first. FileName is left alone. A failure to
  // write raises std::runtime_error naming the file and the reason, and
  // leaves the file as it was.
  void SaveToFile(const std::filesystem::path& fileName) const;
  // Reads the job order; a missing file reads as empty. Jobs is emptied and
  // JobFiles holds the non-blank "Prj" values of the first "PrjCount" keys.
  void LoadFromFile(const std::filesystem::path& fileName);
  // LoadFromFile for a file the user opens: a file that cannot be opened
  // raises EFOpenError, and one that is no job order raises EDamagedFile
  // (a line that is neither a section, a key with its value, a comment nor
  // blank; a control character; no "PrjCount" of zero or more in
  // "Default"). Nothing is changed then. Hidden files that saves cut short
  // left beside the file are removed first.
  void LoadCheckedFromFile(const std::filesystem::path& fileName);

  // Where the job file of JobFiles[index] lies: the stored full file name
  // with "\" taken as a separator and each component matched ignoring case;
  // a relative name is taken from the job order's folder.
  std::filesystem::path JobFilePath(size_t index) const;

  std::string FileName;
  std::string Client;
  std::string RefClient;
  std::string Resp;
  std::string Descr;
  std::string DateInit;
  std::string DateEnd;
  std::string Note1;
  std::string Note2;
  std::vector<TTrPrj*> Jobs;  // not owned
  std::vector<std::string> JobFiles;
};
