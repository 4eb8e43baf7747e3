// Articles, slots and plates put together in code for the model tests.
#pragma once

#include <memory>
#include <string>

#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "model/ModelFixtures.h"

namespace model_builders {

// An article of the given size whose origin mark lies at (originX, originY).
inline std::unique_ptr<TArticolo> MakeArticle(int32_t width, int32_t height, int32_t originX = 0,
                                              int32_t originY = 0) {
  auto a = std::make_unique<TArticolo>();
  a->Outline = std::make_unique<TEmfBytes>(model_fixtures::MakeEmf({0, 0, width, height}));
  a->Origin = std::make_unique<TAnchorPoint>();
  a->Origin->X = originX;
  a->Origin->Y = originY;
  return a;
}

// Gives the article a solid outline of one rectangle in its own space.
inline void AddSolid(TArticolo& a, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!a.SolidOutline) {
    a.SolidOutline = std::make_unique<TSolidOutline>();
    a.SolidOutline->Article = &a;
  }
  a.SolidOutline->Solids->Insert(new TBaseSolid(x, y, w, h));
}

inline TBaseField* AddField(TCollection& list, uint8_t kind, const std::string& text, int32_t x = 0,
                            int32_t y = 0, int32_t w = 100, int32_t h = 100) {
  auto* f = new TBaseField();
  f->Kind = kind;
  f->Text = text;
  f->X = x;
  f->Y = y;
  f->Width = w;
  f->Height = h;
  list.Insert(f);
  return f;
}

inline std::unique_ptr<TPiastra> MakePlate(int32_t width, int32_t height) {
  auto p = std::make_unique<TPiastra>();
  p->Outline = std::make_unique<TEmfBytes>(model_fixtures::MakeEmf({0, 0, width, height}));
  return p;
}

inline TAnchorPoint* AddSlot(TPiastra& plate, int32_t x, int32_t y, int32_t column, int32_t row) {
  auto a = std::make_unique<TAnchorPoint>();
  a->X = x;
  a->Y = y;
  a->Column = column;
  a->Row = row;
  return plate.AddAnchor(std::move(a));
}

}  // namespace model_builders
