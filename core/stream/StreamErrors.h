// Exceptions raised by the streaming framework and the collections.
#pragma once

#include <cstdarg>
#include <stdexcept>
#include <string>

// printf-style formatting for exception and message texts.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Base of every stream failure (file, memory, object stream).
class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A stream ended before the data being read was complete, or a stored value
// does not fit the data that follows it.
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// A file could not be opened or created.
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// Registration and object lookup failures of the object stream.
class EObjectStream : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// List failures: bad index, bad capacity, absent array.
class EListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ECollectionError : public EListError {
 public:
  using EListError::EListError;
};

// A virtual operation that a class had to supply was called on a class that
// does not supply it.
class EAbstractError : public std::logic_error {
 public:
  EAbstractError() : std::logic_error("Abstract Error") {}
};
