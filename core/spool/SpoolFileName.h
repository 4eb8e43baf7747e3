// Names of new spool files: the local time of the preparation,
// "yyyymmddhhnnsszzz" (year to milliseconds), with the extension ".spl".
#pragma once

#include <QDateTime>
#include <filesystem>
#include <string>

// "20261214093005123" for 14 December 2026, 09:30:05.123.
std::string SpoolFileStem(const QDateTime& time);

// folder + the stem of time + ".spl"; when that file exists already (two
// preparations within the same millisecond), the time is taken one
// millisecond later until the name is free, so no spool file is replaced.
std::filesystem::path FreeSpoolFileName(const std::filesystem::path& folder, const QDateTime& time);

// A free name in the program's spool folder for a preparation made now.
std::filesystem::path NewSpoolFileName();
