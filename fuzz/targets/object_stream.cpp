// Any object of any registered class, as TObjectStream::Get reads it; each
// object read is stored, read again and stored again to the same bytes.
#include <memory>
#include <string>

#include "core/stream/ObjectStream.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

std::string Stored(const TStreamableObject& obj) {
  std::unique_ptr<TObjectStream> stream = TObjectStream::CreateMemory();
  stream->Put(obj);
  return stream->MemoryBytes();
}

void RoundTrip(const TStreamableObject& obj) {
  std::string first;
  if (!fuzz::Reads([&] { first = Stored(obj); })) return;  // an object the writer refuses
  std::unique_ptr<TStreamableObject> again;
  try {
    again = TObjectStream::FromBytes(first)->Get();
  } catch (const std::exception& e) {
    fuzz::Finding(obj.ClassName() + " stored bytes that do not read back: " + e.what());
  }
  fuzz::RequireSame(first, Stored(*again), obj.ClassName().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  std::unique_ptr<TObjectStream> stream = TObjectStream::FromBytes(fuzz::Bytes(data, size));
  // Objects one after another, as files hold them, until the bytes give out.
  for (int i = 0; i < 8 && stream->Remaining() > 0; ++i) {
    std::unique_ptr<TStreamableObject> obj;
    if (!fuzz::Reads([&] { obj = stream->Get(); })) break;
    if (obj) RoundTrip(*obj);
  }
  return 0;
}
