/*
 * Decides whether a file's bytes are UTF-8 and converts file bytes to and from QString either way.
 * IsUtf8FileText checks the bytes sequence by sequence with SequenceLength and SecondByteFits.
 * DecodeFileText records its answer in TFileText::Utf8, which the caller passes back to
 * EncodeFileText so the file is written in the form it was read in.
 */
#include "platform/codepage/FileText.h"

#include "platform/codepage/CodePage.h"

namespace {

// Length of the UTF-8 sequence that lead starts; 0 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
  // character. Continuation bytes 0x80 to 0xBF, and 0xF5 and above, give 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The second byte's range, which rules out overlong forms, surrogates and
// code points above U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
  if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
  if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
  if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
  return second >= 0x80 && second <= 0xBF;
}

}  // namespace

bool IsUtf8FileText(std::string_view bytes) {
  bool above127 = false;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const size_t length = SequenceLength(lead);
    // A sequence cut off by the end fails too. For example, a lone 0xE9 at the end starts a 3-byte
    // sequence that has no room for its two continuation bytes.
    if (length == 0 || i + length > bytes.size()) return false;
    if (length > 1) {
      above127 = true;
      if (!SecondByteFits(lead, static_cast<unsigned char>(bytes[i + 1]))) return false;
      // Only the second byte has a lead-dependent range; the third and fourth bytes only need to
      // be continuation bytes.
      for (size_t k = 2; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if (next < 0x80 || next > 0xBF) return false;
      }
    }
    i += length;
  }
  return above127;
}

TFileText DecodeFileText(std::string_view bytes, int codePage) {
  if (IsUtf8FileText(bytes)) {
    return {QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())), true};
  }
  return {ToQString(bytes, codePage), false};
}

std::string EncodeFileText(const QString& text, bool utf8, int codePage) {
  return utf8 ? text.toStdString() : FromQString(text, codePage);
}
