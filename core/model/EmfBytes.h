// An enhanced metafile kept as the exact bytes it was stored with.
//
// Articles and plates carry their outline picture inside their records as a
// complete enhanced metafile whose header gives its total length. The model
// only needs to keep those bytes and to know the picture's frame (its size in
// hundredths of a millimetre); playing it on a canvas is the metafile
// module's work, which takes Bytes().
//
// The bytes never change once made, so metafiles with the same bytes share
// one copy: a job's plates nearly all carry the picture of the plate before,
// and reading them keeps one copy of it instead of one per plate; a plate
// copied from another holds that plate's picture too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Geometry.h"

class TObjectStream;

class TEmfBytes {
 public:
  // Size of the fixed part of the header that every enhanced metafile has.
  static constexpr int32_t kMinHeaderSize = 88;

  // A metafile made from complete bytes (a producer's, or a file's); raises
  // EReadError unless they are one enhanced metafile of exactly that length.
  explicit TEmfBytes(std::string bytes);

  // Reads one metafile from the stream: its header first, checked, then the
  // rest of the length that the header gives. Raises EReadError for bytes
  // that are not an enhanced metafile or that end early. Bytes equal to those
  // of a metafile read shortly before (and still alive) are shared with it.
  static std::unique_ptr<TEmfBytes> Read(TObjectStream& stream);
  // A metafile of a header and an end record with an empty frame: what a
  // record holds in place of a missing picture, so it can be read back.
  static TEmfBytes Empty();
  void Write(TObjectStream& stream) const;

  const std::string& Bytes() const { return *bytes_; }
  // The frame (rclFrame), in hundredths of a millimetre.
  TRect Frame() const;
  int32_t Width() const { return Frame().Width(); }
  int32_t Height() const { return Frame().Height(); }

 private:
  explicit TEmfBytes(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}

  std::shared_ptr<const std::string> bytes_;
};

// Checks the header of an enhanced metafile (record type 1, signature " EMF"
// at offset 40, a header size within the total size) and answers the total
// size nBytes it gives. Raises EReadError when the header is not valid.
uint32_t CheckEmfHeader(std::string_view header);
