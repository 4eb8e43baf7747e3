// The article editor on an article of the default catalogue whose first
// element gets child fields from the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/articleeditor/EditPaintBox.h"
#include "app/articleeditor/FormEditField.h"
#include "core/archive/ArcMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "support/TestSupport.h"

class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A child field of the first element, in 0.01 mm.
  TBaseField* AddChild(int32_t x, int32_t y, int32_t w, int32_t h);
  // Sets the edited article and shows its first element fitted.
  void OpenElement();
  TEditPaintBox* Box(const TBaseField* field) const { return form->BoxOf(field); }
  // A point of a field's box in its own pixels (its middle).
  static QPoint Middle(const QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }
  // A point of the scroll box's client area as a point of the canvas.
  QPoint OnCanvas(const QPoint& client) const;

  testing_support::TempDir dir;
  TArcMng arc;
  std::unique_ptr<TArticolo> article;
  TBaseField* element = nullptr;
  std::unique_ptr<TFormEditField> form;
};
