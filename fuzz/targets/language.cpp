// A language file, loaded as the program loads the texts of a language; the
// loaded texts store and load back to the same bytes.
#include "core/settings/LangTable.h"
#include "core/stream/ObjectStream.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  SetLanguageMessageHook([](const std::string&, const std::string&) {});
  fuzz::WriteInput(LanguageFileName(2, ".lng"), fuzz::Bytes(data, size));
  bool loaded = false;
  if (!fuzz::Reads([&] { loaded = LoadLanguage(2); }) || !loaded || !LanguageTexts) return 0;
  LangText(1);
  std::unique_ptr<TObjectStream> first = TObjectStream::CreateMemory();
  first->Put(*LanguageTexts);
  fuzz::WriteInput(LanguageFileName(2, ".lng"), first->MemoryBytes());
  if (!LoadLanguage(2)) fuzz::Finding("stored language texts do not load");
  std::unique_ptr<TObjectStream> second = TObjectStream::CreateMemory();
  second->Put(*LanguageTexts);
  fuzz::RequireSame(first->MemoryBytes(), second->MemoryBytes(), "language file");
  return 0;
}
