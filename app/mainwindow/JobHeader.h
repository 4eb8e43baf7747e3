// The head of a job file as the open dialog shows it: the job's notes and
// the list of its articles, read without reading the job.
#pragma once

#include <filesystem>
#include <string>

struct TJobHeader {
  std::string Name;
  std::string Notes;
  std::string ArticleList;
};

// The head of a job file (registration code 1240, version 2000). A missing
// file, another code or version, and a file that cannot be read (too short
// for its head, or not to be opened) give empty texts.
TJobHeader ReadJobHeader(const std::filesystem::path& file);
