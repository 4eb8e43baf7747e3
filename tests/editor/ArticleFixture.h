// A small article for the article editor's tests: five input fields of
// 20 x 8 mm that share one text set, and one sub-article of two input
// fields; child fields and sets are added by the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/articleeditor/FormEditField.h"
#include "core/attr/AttrField.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "support/TestSupport.h"

namespace article_fixture {

constexpr int32_t kElementWidth = 2000;
constexpr int32_t kElementHeight = 800;

// An article of count input fields with set 0 of the font size given.
std::unique_ptr<TArticolo> MakeArticle(const std::string& code, int count);
// The five-element article with its sub-article.
std::unique_ptr<TArticolo> FiveElementArticle();
// A new text set of the article's pool (size points, set adjusts the
// rest); its id.
int32_t AddSet(TArticolo& article, int32_t size, const std::function<void(TAttrField&)>& adjust = {});
TAttrField* SetOf(const TArticolo& article, const TBaseField* field);
// A child field of element.
TBaseField* AddChild(TBaseField& element, int32_t x, int32_t y, int32_t w, int32_t h, bool editable,
                     const std::string& text, int32_t setId);

}  // namespace article_fixture

// The editor opened on the five-element article.
class ArticleEditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TBaseField* Element(int32_t i) const { return article->Field(i - 1); }
  // Opens the editor on the article.
  void Open();
  // Types a number into a box as the operator does.
  static void TypeNumber(class TSpinEdit* box, const QString& text);
  // Selects child fields of the current element as a click and
  // shift-clicks do.
  void Select(std::initializer_list<TBaseField*> fields);

  testing_support::TempDir dir;
  std::unique_ptr<TArticolo> article;
  std::unique_ptr<TFormEditField> form;
};
