// Reader and writer of objects, strings and raw values on a file or in memory.
//
// Every reader treats the bytes as untrusted: a read past the end raises
// EReadError, stored counts are checked against the bytes that remain before
// anything is allocated (CheckCount), and objects nest at most kMaxDepth deep.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/stream/ByteStream.h"
#include "core/stream/StreamClassTable.h"
#include "core/stream/StreamErrors.h"
#include "core/stream/StreamableObject.h"

class TObjectStream : public TExtendedObject {
 public:
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxStringLength = 65535;

  // Over a file opened in mode fmOpenRead, fmOpenReadWrite or fmCreate.
  TObjectStream(const std::filesystem::path& fileName, uint16_t mode);
  // Over any byte stream, which the object stream then owns.
  explicit TObjectStream(std::unique_ptr<TStream> stream);
  // Over a new, empty memory stream.
  static std::unique_ptr<TObjectStream> CreateMemory();
  // Over a memory stream holding a copy of bytes, positioned at 0.
  static std::unique_ptr<TObjectStream> FromBytes(std::string_view bytes);

  // Reads one object; the caller owns it.
  std::unique_ptr<TStreamableObject> Get();
  // Reads the registration code in front of an object's record and answers
  // its class; an unregistered code raises the error Get raises. Owners that
  // read a list's items without making objects of them read their codes so.
  const TStreamClass& ReadClass();
  // Raises the error GetAs raises for an object of class cls, unless cls is
  // exactly T.
  template <class T>
  static void ExpectClass(const TStreamClass& cls);
  // Reads one object that must be of class T (or derive from it); any other
  // class raises EObjectStream.
  template <class T>
  std::unique_ptr<T> GetAs();
  // Writes one object: its registration code, then its record.
  void Put(const TStreamableObject& obj);
  // Writes the registration code of a class, as Put writes it before the
  // record of an object of that class; className names it in the error
  // raised for an unregistered class.
  void WriteClassCode(const std::type_info& type, const std::string& className);

  std::string ReadStr();
  void WriteStr(std::string_view s);
  // A new zero-terminated buffer, or nullptr for the empty string.
  std::unique_ptr<char[]> ReadPChar();
  void WritePChar(const char* p);

  // Raw bytes; a short read raises EReadError. Reading a file takes the
  // bytes straight from its read buffer where it can: a job is read a value
  // at a time.
  void Read(void* buffer, int32_t count) {
    if (file_ != nullptr ? file_->ReadBuffered(buffer, count)
                         : memory_ != nullptr && memory_->ReadInPlace(buffer, count)) {
      return;
    }
    ReadThrough(buffer, count);
  }
  void Write(const void* buffer, int32_t count) {
    if (memory_ != nullptr && memory_->WriteInPlace(buffer, count)) return;
    WriteThrough(buffer, count);
  }

  int32_t ReadI32() { return ReadValue<int32_t>(); }
  uint32_t ReadU32() { return ReadValue<uint32_t>(); }
  int16_t ReadI16() { return ReadValue<int16_t>(); }
  uint16_t ReadU16() { return ReadValue<uint16_t>(); }
  uint8_t ReadU8() { return ReadValue<uint8_t>(); }
  // A stored Boolean is the byte 0 or 1; any other byte is damage and
  // raises EReadError. Bytes that say whether an object follows are read so
  // too.
  bool ReadBool() {
    const uint8_t v = ReadU8();
    if (v > 1) NotABoolean(v);
    return v != 0;
  }
  double ReadDouble() { return ReadValue<double>(); }
  float ReadSingle() { return ReadValue<float>(); }
  long double ReadExtended();
  void WriteI32(int32_t v) { Write(&v, sizeof v); }
  void WriteU32(uint32_t v) { Write(&v, sizeof v); }
  void WriteI16(int16_t v) { Write(&v, sizeof v); }
  void WriteU16(uint16_t v) { Write(&v, sizeof v); }
  void WriteU8(uint8_t v) { Write(&v, sizeof v); }
  void WriteBool(bool v) { WriteU8(v ? 1 : 0); }
  void WriteDouble(double v) { Write(&v, sizeof v); }
  void WriteSingle(float v) { Write(&v, sizeof v); }
  void WriteExtended(long double v);

  int32_t Seek(int32_t offset, uint16_t origin);
  int32_t GetPos();
  void SetPos(int32_t pos);
  int32_t Size() const;
  // Bytes between the position and the end.
  int32_t Remaining();
  // Raises EReadError unless count is >= 0 and count items of at least
  // bytesEach bytes can still follow in the stream.
  void CheckCount(int64_t count, int64_t bytesEach);
  // Raises EReadError when bytes follow the position: a file that holds a
  // fixed number of objects ends after the last one.
  void CheckAtEnd();

  TStream& Underlying() { return *stream_; }
  // The bytes of a memory-backed stream (empty for a file stream).
  std::string MemoryBytes() const;
  // The same without a copy, valid until the stream changes.
  std::string_view MemoryView() const;

 private:
  template <class V>
  V ReadValue() {
    V v;
    Read(&v, sizeof v);
    return v;
  }
  // Read past the file's read buffer or the memory's size, and Write beyond
  // the memory's capacity, or on any other stream.
  void ReadThrough(void* buffer, int32_t count);
  [[noreturn]] static void NotABoolean(uint8_t value);
  void WriteThrough(const void* buffer, int32_t count);

  std::unique_ptr<TStream> stream_;
  // stream_ when it is a file or a memory block, for the fast paths of Read
  // and Write.
  TFileStream* file_ = nullptr;
  TMemoryStream* memory_ = nullptr;
  int depth_ = 0;
};

template <class T>
std::unique_ptr<T> TObjectStream::GetAs() {
  std::unique_ptr<TStreamableObject> obj = Get();
  T* typed = StreamCast<T>(obj.get());
  if (typed == nullptr) {
    throw EObjectStream(FormatText("Unexpected class %s in stream", obj->ClassName().c_str()));
  }
  obj.release();
  return std::unique_ptr<T>(typed);
}

template <class T>
void TObjectStream::ExpectClass(const TStreamClass& cls) {
  if (cls.type != std::type_index(typeid(T))) {
    throw EObjectStream(FormatText("Unexpected class %s in stream", cls.name.c_str()));
  }
}

// An empty memory-backed object stream lent for one deep copy. Streams
// come back to a small pool with their memory, so that copying many small
// objects does not allocate and free a fresh block for each.
class TCopyStreamLease {
 public:
  TCopyStreamLease();
  ~TCopyStreamLease();
  TCopyStreamLease(const TCopyStreamLease&) = delete;
  TCopyStreamLease& operator=(const TCopyStreamLease&) = delete;

  TObjectStream& Stream() { return *stream_; }

 private:
  std::unique_ptr<TObjectStream> stream_;
};

// A deep copy: the object is put into a memory stream and read back. The copy
// shares nothing with the source.
template <class T>
std::unique_ptr<T> DeepCopy(const T& obj) {
  TCopyStreamLease lease;
  TObjectStream& stream = lease.Stream();
  stream.Put(obj);
  stream.SetPos(0);
  return stream.GetAs<T>();
}
