// The catalogue's pictures: one JPEG per article, drawn from the strip's
// layout with sample texts in its fields, and the two fallback pictures the
// catalogue shows when an article has no picture or cannot be read.
#pragma once

#include <filesystem>

#include "catalogue/CatalogueSource.h"

// Writes imgsFolder / (the picture name without "/") + ".jpg".
void WriteArticlePicture(const TArticleSpec& spec, const std::filesystem::path& imgsFolder);
// Writes imgsFolder / "sys" / "noimgvarnhel.jpg" and "noimg.jpg".
void WriteFallbackPictures(const std::filesystem::path& imgsFolder);
