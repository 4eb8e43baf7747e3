/*
 * Implements the object stream over an owned byte stream. An object is written as its 16-bit
 * registration code followed by the record its Store writes, and is read back through the class
 * table's create function and then Load. Strings carry a 16-bit length and extended values use the
 * 10-byte format. Reads the inline fast paths cannot satisfy fall to ReadThrough, which raises on
 * a short read. A thread-local pool keeps a few small memory streams for deep copies.
 */
#include "core/stream/ObjectStream.h"

#include <cstring>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/stream/Extended80.h"
#include "core/stream/StreamClassTable.h"

namespace {

// Keeps the nesting depth of Get calls within the bound.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) {
    // This throws before incrementing. Because the constructor did not finish, no destructor runs
    // and the depth stays as it was.
    if (depth_ >= TObjectStream::kMaxDepth) throw EReadError("Objects nested too deeply in stream");
    ++depth_;
  }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

TObjectStream::TObjectStream(const std::filesystem::path& fileName, uint16_t mode)
    : stream_(std::make_unique<TFileStream>(fileName, mode)) {
  // Only file_ is set here; memory_ stays null, so Read takes the file fast path and Write always
  // goes through.
  file_ = static_cast<TFileStream*>(stream_.get());
}

TObjectStream::TObjectStream(std::unique_ptr<TStream> stream)
    : stream_(std::move(stream)),
      file_(dynamic_cast<TFileStream*>(stream_.get())),
      memory_(dynamic_cast<TMemoryStream*>(stream_.get())) {}

std::unique_ptr<TObjectStream> TObjectStream::CreateMemory() {
  return std::make_unique<TObjectStream>(std::make_unique<TMemoryStream>());
}

std::unique_ptr<TObjectStream> TObjectStream::FromBytes(std::string_view bytes) {
  auto stream = CreateMemory();
  stream->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  // The position is rewound so that the first read starts at the copied bytes.
  stream->SetPos(0);
  return stream;
}

std::unique_ptr<TStreamableObject> TObjectStream::Get() {
  const TStreamClassTable& table = StreamClassTable();
  if (table.Count() == 0) throw EObjectStream("Attempt to read from stream, but no registered classes");
  DepthGuard guard(depth_);
  // If Load throws, obj frees the half-read object and the guard restores the depth.
  std::unique_ptr<TStreamableObject> obj = ReadClass().create();
  obj->Load(*this);
  return obj;
}

const TStreamClass& TObjectStream::ReadClass() {
  const uint16_t code = ReadU16();
  const TStreamClass* cls = StreamClassTable().FindByCode(code);
  if (cls == nullptr) throw EObjectStream(FormatText("Attempt to read unregistered class %d from stream", code));
  return *cls;
}

void TObjectStream::Put(const TStreamableObject& obj) {
  // typeid of the reference gives the dynamic class, so a derived object is written under its own
  // code and not under its static type's.
  WriteClassCode(typeid(obj), obj.ClassName());
  obj.Store(*this);
}

void TObjectStream::WriteClassCode(const std::type_info& type, const std::string& className) {
  const TStreamClassTable& table = StreamClassTable();
  if (table.Count() == 0) throw EObjectStream("Attempt to write to stream, but no registered classes");
  uint16_t code = 0;
  if (!table.FindCodeOf(std::type_index(type), code)) {
    throw EObjectStream(FormatText("Attempt to write unregistered class %s to stream", className.c_str()));
  }
  WriteU16(code);
}

std::string TObjectStream::ReadStr() {
  const uint16_t n = ReadU16();
  if (n == 0) return std::string();
  std::string s(n, '\0');
  // All n bytes are consumed, but the text keeps only what comes before the first zero byte among
  // them.
  Read(s.data(), n);
  const size_t zero = s.find('\0');
  if (zero != std::string::npos) s.resize(zero);
  return s;
}

void TObjectStream::WriteStr(std::string_view s) {
  const size_t zero = s.find('\0');
  // Text after a zero byte is dropped, so ReadStr gets back exactly what is written.
  if (zero != std::string_view::npos) s = s.substr(0, zero);
  if (s.size() > kMaxStringLength) {
    throw EObjectStream(FormatText("Text of %zu bytes is too long for the stream", s.size()));
  }
  WriteU16(static_cast<uint16_t>(s.size()));
  Write(s.data(), static_cast<int32_t>(s.size()));
}

std::unique_ptr<char[]> TObjectStream::ReadPChar() {
  const uint16_t n = ReadU16();
  if (n == 0) return nullptr;
  auto buffer = std::make_unique<char[]>(static_cast<size_t>(n) + 1);
  Read(buffer.get(), n);
  buffer[n] = '\0';
  return buffer;
}

// A null pointer is written as the empty string, which ReadPChar reads back as nullptr.
void TObjectStream::WritePChar(const char* p) { WriteStr(p == nullptr ? std::string_view() : std::string_view(p)); }

void TObjectStream::ReadThrough(void* buffer, int32_t count) {
  if (count <= 0) return;
  // Reads the buffered paths refused arrive here; a count of zero or less reads nothing.
  if (stream_->Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TObjectStream::WriteThrough(const void* buffer, int32_t count) {
  if (count <= 0) return;
  if (stream_->Write(buffer, count) != count) throw EStreamError("Stream write error");
}

long double TObjectStream::ReadExtended() {
  TExtendedBytes bytes;
  Read(bytes.data(), static_cast<int32_t>(bytes.size()));
  return UnpackExtended(bytes);
}

void TObjectStream::WriteExtended(long double v) {
  const TExtendedBytes bytes = PackExtended(v);
  Write(bytes.data(), static_cast<int32_t>(bytes.size()));
}

int32_t TObjectStream::Seek(int32_t offset, uint16_t origin) { return stream_->Seek(offset, origin); }
// Origin 1 seeks from the current position, so a zero offset answers the position without moving
// it.
int32_t TObjectStream::GetPos() { return stream_->Seek(0, 1); }
void TObjectStream::SetPos(int32_t pos) { stream_->Seek(pos, 0); }
int32_t TObjectStream::Size() const { return stream_->Size(); }

int32_t TObjectStream::Remaining() {
  const int32_t left = Size() - GetPos();
  return left > 0 ? left : 0;
}

void TObjectStream::CheckCount(int64_t count, int64_t bytesEach) {
  // A bytesEach of zero or less counts as one byte per item. For example, a count of 10 items of 4
  // bytes with 30 bytes left raises, because 40 > 30.
  if (count < 0 || count * (bytesEach > 0 ? bytesEach : 1) > Remaining()) {
    throw EReadError(FormatText("Stored count %lld does not fit the data in the stream", static_cast<long long>(count)));
  }
}

void TObjectStream::CheckAtEnd() {
  const int32_t left = Remaining();
  if (left > 0) throw EReadError(FormatText("%d bytes follow the end of the stored data", left));
}

void TObjectStream::NotABoolean(uint8_t value) {
  throw EReadError(FormatText("Boolean byte %u is neither 0 nor 1", static_cast<unsigned>(value)));
}

std::string TObjectStream::MemoryBytes() const { return std::string(MemoryView()); }

std::string_view TObjectStream::MemoryView() const {
  const auto* memory = dynamic_cast<const TMemoryStream*>(stream_.get());
  // A file stream or an empty memory block gives an empty view.
  if (memory == nullptr || memory->Size() == 0) return std::string_view();
  return std::string_view(reinterpret_cast<const char*>(memory->Memory()), static_cast<size_t>(memory->Size()));
}

namespace {

// Streams kept for the next deep copy: a few, and none that grew large.
constexpr size_t kPooledCopyStreams = 8;
constexpr int32_t kPooledCopyCapacity = 4 * TMemoryStream::kCapacityStep;

std::vector<std::unique_ptr<TObjectStream>>& CopyStreamPool() {
  // Because the pool is thread_local, each thread has its own, and leases on different threads
  // never share a stream.
  thread_local std::vector<std::unique_ptr<TObjectStream>> pool;
  return pool;
}

// Valid only for streams made by CreateMemory, which every pooled stream is.
TMemoryStream& MemoryOf(TObjectStream& stream) { return static_cast<TMemoryStream&>(stream.Underlying()); }

}  // namespace

TCopyStreamLease::TCopyStreamLease() {
  auto& pool = CopyStreamPool();
  if (pool.empty()) {
    stream_ = TObjectStream::CreateMemory();
  } else {
    stream_ = std::move(pool.back());
    pool.pop_back();
    MemoryOf(*stream_).Rewind();
  }
}

TCopyStreamLease::~TCopyStreamLease() {
  auto& pool = CopyStreamPool();
  // A stream that is not kept, because the pool already holds 8 or its memory grew past 4 capacity
  // steps, is destroyed along with stream_.
  if (pool.size() < kPooledCopyStreams && MemoryOf(*stream_).Capacity() <= kPooledCopyCapacity) {
    pool.push_back(std::move(stream_));
  }
}
