// The settings file: the program-wide output and layout settings kept from
// one run to the next as one fixed 838-byte image of 27 items, beside the
// program (the program's file name with ".def").
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/print/PlotterModels.h"

constexpr int32_t kSettingsRecordSize = 838;

// Number of plotter models that the settings' index chooses from (the
// Windows version entries: kWindowsVersionCount).
constexpr int32_t kPlotterTypeCount = kPlotterModelCount;

std::filesystem::path SettingsFileName();

// The record of the current variables, item after item.
std::string BuildSettingsRecord();

// Reads the items in order from bytes: an item cut by the end takes the
// bytes present over its first bytes, later items keep their values, bytes
// beyond the record are ignored.
void ApplySettingsRecord(std::string_view bytes);

// A missing file changes nothing; otherwise the items are read and the job
// counter is 1 again afterwards, also when reading fails (the stream error
// then propagates). The record as read is remembered for the next save.
void LoadSettingsFile();

// Writes the record through a temporary file renamed over the old one.
// Another running copy of the program may have saved since this one loaded
// (or saved): of the file as it is then, read again under the folder's lock,
// only the values that this copy changed are replaced (one entry of a
// table, one member of a pair each); the job counter is always written. A
// run that loaded no file of that name writes every value.
void SaveSettingsFile();

// The record to write: each value of mine that differs from base, the
// record as this copy last read or wrote it, goes over the same value of
// onDisk, the file's bytes now; a value onDisk does not hold, and the job
// counter, come from mine.
std::string MergeSettingsRecord(std::string_view mine, std::string_view base, std::string_view onDisk);

// The values read are not checked when loaded, so that the file round-trips;
// whoever uses one as an index checks it first (no selection when outside).
inline bool IsSettingsIndex(int32_t value, int32_t count) { return value >= 0 && value < count; }
