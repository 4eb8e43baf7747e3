// Barcode format files (".brc") and the registration of the barcode classes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "core/barcode/BaseCodBar.h"

// The barcode object stored in a ".brc" file; the caller owns it. Objects of
// the older classes come back as their current class with the same stored
// block. A file that does not hold exactly one barcode object raises the
// stream error.
std::unique_ptr<TBaseCodBar> LoadBarcodeFile(const std::filesystem::path& fileName);

// The barcode format editor shows lengths in millimetres (1) or inches (0).
extern uint8_t BarcodeEditorMillimetres;

// Registers the barcode classes under their codes 5010 to 5033.
void RegisterBarcodeClasses();
