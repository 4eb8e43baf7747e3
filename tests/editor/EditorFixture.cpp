/*
 * Fixture for editor tests on catalogue data. SetUp opens the program's ARTDB.DBO archive, keeps
 * the article whose first field is widest, and shows an empty form at 1000 x 700. Tests add
 * children to that first element with AddChild, then call OpenElement.
 */
#include "tests/editor/EditorFixture.h"

#include <filesystem>

#include "app/widgets/FormMessageBox.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/ScreenCursors.h"
#include "app/widgets/ScrollBox.h"
#include "core/settings/LangTable.h"
#include "platform/paths/StoredPath.h"
#include "tests/app/AppTestSupport.h"

void EditorFixture::SetUp() {
  app_test::EnsureApplication();
  app_test::LayOutProgramFolder(dir.path(), false);
  ASSERT_TRUE(LoadLanguage(2));
  LoadProgramCursors();
  ASSERT_TRUE(arc.Open(std::filesystem::path(TRL_PROGRAM_DIR) / "ARTDB.DBO"));
  // The article whose first element is the widest, so that zooming in
  // gives the canvas something to scroll.
  for (int32_t i = 0; i < arc.ArticleInfos->Count(); ++i) {
    std::unique_ptr<TArticolo> candidate = arc.LoadArticolo(*arc.ArticleInfo(i));
    // Only a strictly wider first field replaces the kept article, so on a tie the earlier one
    // stays.
    if (!article || candidate->Field(0)->Width > article->Field(0)->Width) article = std::move(candidate);
  }
  // An archive without articles fails here.
  ASSERT_TRUE(article);
  element = article->Field(0);
  ASSERT_GT(element->Width, 0);
  form = std::make_unique<TFormEditField>();
  form->resize(1000, 700);
  form->show();
}

void EditorFixture::TearDown() {
  app_test::CancelModalWatchers();
  form.reset();
  SetProgramFolder({});
}

TBaseField* EditorFixture::AddChild(int32_t x, int32_t y, int32_t w, int32_t h) {
  element->SetHasChildren(true);
  auto* field = new TBaseField(article.get(), element->Kind);
  field->Parent = element;
  field->X = x;
  field->Y = y;
  field->Width = w;
  field->Height = h;
  element->Children->Insert(field);
  return field;
}

void EditorFixture::OpenElement() {
  form->SetEditedArticle(article.get());
  form->SelectElement(element);
  form->FitZoom();
}

// Subtracting the canvas position converts coordinates: a canvas at (-40, 10) turns client (100,
// 100) into canvas (140, 90).
QPoint EditorFixture::OnCanvas(const QPoint& client) const { return client - form->PaintBox->pos(); }
