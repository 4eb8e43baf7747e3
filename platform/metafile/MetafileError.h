// The error raised when bytes that should hold a metafile do not.
#pragma once

#include <stdexcept>
#include <string>

class EMetafileError : public std::runtime_error {
 public:
  explicit EMetafileError(const std::string& message) : std::runtime_error(message) {}
};
