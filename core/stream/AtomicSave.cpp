#include "core/stream/AtomicSave.h"

#include "platform/paths/AtomicFile.h"

void SaveStreamAtomically(const std::filesystem::path& fileName, const std::function<void(TObjectStream&)>& write) {
  std::unique_ptr<TObjectStream> stream = TObjectStream::CreateMemory();
  write(*stream);
  WriteFileAtomically(fileName, stream->MemoryView());
}
