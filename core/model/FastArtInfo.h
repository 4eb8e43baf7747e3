// The settings of one strip customisation, as a window or an import hands
// them to the job: a TGenFastArtInfo first, then one TFastArtInfo per marker
// of the strip field, all in one TCollection that the caller owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/stream/StreamableObject.h"

class TBaseField;

// One sub-field of a customised strip field.
class TFastArtInfo : public TStreamableObject {
 public:
  // The sub-field's length in pitch steps; in a customisation list the first
  // item of width 0 ends the markers (it and the later ones are removed).
  int32_t Width = 0;
  std::string Text;
  // The character set the sub-field takes for Text, which is in its code
  // page: a script of the strip's face typed in that the sub-field's own
  // cannot hold; -1 keeps the sub-field's own.
  int Charset = -1;
  TBaseField* SubField = nullptr;  // the sub-field showing the item; not owned
  bool IsHeader = false;
};

// The strip field being divided and how.
class TGenFastArtInfo : public TStreamableObject {
 public:
  TGenFastArtInfo();

  // Frees the present header item and takes item (which may be none).
  void SetHeaderItem(std::unique_ptr<TFastArtInfo> item);
  // Switching the header on makes a header item when there is none;
  // switching it off keeps the item.
  void SetHeader(bool value);

  TBaseField* Field = nullptr;  // not owned
  bool Horizontal = true;       // markers follow each other along x; else along y, upwards
  int32_t Pitch;                // 0.01 mm per width step
  bool Reset = false;           // drop every existing marker first
  bool Header = false;
  std::unique_ptr<TFastArtInfo> HeaderItem;
};
