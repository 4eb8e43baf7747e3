/*
 * Gives a strip customisation its default pitch from the global settings and keeps the header flag
 * and the owned header item in step.
 */
#include "core/model/FastArtInfo.h"

#include <utility>

#include "core/settings/GlobalSettings.h"

TGenFastArtInfo::TGenFastArtInfo() : Pitch(DefaultStripPitch) {}

void TGenFastArtInfo::SetHeaderItem(std::unique_ptr<TFastArtInfo> item) { HeaderItem = std::move(item); }

void TGenFastArtInfo::SetHeader(bool value) {
  Header = value;
  if (value && !HeaderItem) {
    HeaderItem = std::make_unique<TFastArtInfo>();
    HeaderItem->IsHeader = true;
  }
}
