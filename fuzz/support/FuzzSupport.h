// What every fuzz target shares: a private program folder in the system's
// temporary folder, input files written into it, splitting one input into
// several files, and the rule for what counts as a finding.
//
// A reader's own error (a std::runtime_error such as the stream errors) is
// the expected answer to damaged bytes. Anything else that leaves a reader
// (a logic error, a failed allocation, an unknown exception) and every
// round-trip mismatch is a finding: the target aborts, so libFuzzer keeps
// the input and the replay test fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Registers every stored class, makes the private folder and makes it the
// program folder (with the sub-folders the program expects). Once per process.
void Init();
const std::filesystem::path& Folder();

std::string_view Bytes(const uint8_t* data, size_t size);
// Writes bytes to name inside the private folder and returns the full path.
std::filesystem::path WriteInput(const std::string& name, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);

// Cuts the input at each kSeparator into at most `parts` pieces; missing
// pieces are empty. Lets one input carry a job and its generator file, say.
inline constexpr std::string_view kSeparator = "\n#--#\n";
std::vector<std::string_view> Split(std::string_view data, size_t parts);

// Runs a read; a std::runtime_error counts as the reader's clear error and
// gives false, anything else is a finding.
bool Reads(const std::function<void()>& read);

// A finding with a message: prints it and aborts.
[[noreturn]] void Finding(const std::string& message);
// Aborts unless both byte strings are equal (a stored object that does not
// store back to the same bytes).
void RequireSame(std::string_view first, std::string_view second, const char* what);

}  // namespace fuzz
