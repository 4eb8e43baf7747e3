/*
 * Builds the small in-memory articles the editor tests work on, and the ArticleEditorTest fixture
 * around them. MakeArticle gives an article its own attribute pool and interns one 8-point text
 * set. It then stacks count input fields of kElementWidth x kElementHeight from top to bottom, all
 * using that set; FiveElementArticle adds a two-field sub-article. SetUp prepares the application,
 * a program folder in the temp dir, the language and the cursors, then builds the article, which
 * tests may change with AddSet and AddChild. Open must run before TypeNumber or Select, because
 * both use the form.
 */
#include "tests/editor/ArticleFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "app/articleeditor/EditPaintBox.h"
#include "app/widgets/ScreenCursors.h"
#include "app/widgets/SpinEdit.h"
#include "core/attr/AttrMng.h"
#include "core/settings/LangTable.h"
#include "platform/paths/StoredPath.h"
#include "tests/app/AppTestSupport.h"

namespace article_fixture {

std::unique_ptr<TArticolo> MakeArticle(const std::string& code, int count) {
  auto article = std::make_unique<TArticolo>();
  article->Code = code;
  article->Name = code + " strip";
  article->SetOwnPool(std::make_unique<TAttrMng>());
  auto set = std::make_unique<TAttrField>();
  set->Font.Size = 8;
  const int32_t id = article->Pool()->Intern(std::move(set));
  // The count stored here equals the number of fields created below, each of which points at this
  // set; with count 0 it stays 0.
  article->Pool()->Find(id)->RefCount = count;
  for (int i = 0; i < count; ++i) {
    auto* field = new TBaseField();
    field->Kind = fkInput;
    field->Width = kElementWidth;
    field->Height = kElementHeight;
    // Fields are stacked without gaps: field i starts at i * 800, so with five fields the last one
    // spans 3200 to 4000.
    field->Y = i * kElementHeight;
    field->Position = i;
    field->AttrId = id;
    article->Fields->Insert(field);
  }
  article->LinkTemplateFields();
  return article;
}

std::unique_ptr<TArticolo> FiveElementArticle() {
  std::unique_ptr<TArticolo> article = MakeArticle("A5", 5);
  // release() takes the sub-article out of the unique_ptr so that it is inserted as a raw pointer
  // and the unique_ptr no longer deletes it.
  article->SubArticles->Insert(MakeArticle("A5-1", 2).release());
  return article;
}

int32_t AddSet(TArticolo& article, int32_t size, const std::function<void(TAttrField&)>& adjust) {
  auto set = std::make_unique<TAttrField>();
  set->Font.Size = size;
  // A name of its own keeps it apart from equal sets.
  set->Name = "set" + std::to_string(article.Pool()->Count());
  // adjust runs before interning, so its changes are part of the set the pool receives; the
  // returned id is what fields store as AttrId.
  if (adjust) adjust(*set);
  return article.Pool()->Intern(std::move(set));
}

TAttrField* SetOf(const TArticolo& article, const TBaseField* field) { return article.Pool()->Find(field->AttrId); }

TBaseField* AddChild(TBaseField& element, int32_t x, int32_t y, int32_t w, int32_t h, bool editable,
                     const std::string& text, int32_t setId) {
  element.SetHasChildren(true);
  auto* child = new TBaseField();
  child->Kind = element.Kind;
  child->Parent = &element;
  child->Article = element.Article;
  child->X = x;
  child->Y = y;
  child->Width = w;
  child->Height = h;
  child->Editable = editable ? 1 : 0;
  child->Text = text;
  child->AttrId = setId;
  element.Children->Insert(child);
  return child;
}

}  // namespace article_fixture

void ArticleEditorTest::SetUp() {
  app_test::EnsureApplication();
  app_test::LayOutProgramFolder(dir.path(), false);
  ASSERT_TRUE(LoadLanguage(2));
  LoadProgramCursors();
  article = article_fixture::FiveElementArticle();
}

void ArticleEditorTest::TearDown() {
  app_test::CancelModalWatchers();
  // The form goes first because Open handed it a pointer to the article.
  form.reset();
  article.reset();
  SetProgramFolder({});
}

void ArticleEditorTest::Open() {
  form = std::make_unique<TFormEditField>();
  form->resize(1000, 700);
  form->show();
  form->Open(article.get());
}

void ArticleEditorTest::TypeNumber(TSpinEdit* box, const QString& text) {
  QLineEdit* edit = box->findChild<QLineEdit*>();
  // Selecting everything first makes the typed text replace the old number instead of being
  // appended to it.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  // A number selects its element or article once the event loop runs.
  QCoreApplication::processEvents();
}

void ArticleEditorTest::Select(std::initializer_list<TBaseField*> fields) {
  form->ReleaseSelection();
  // The old selection is released first, so the result is exactly the listed fields, each added
  // with Shift; an empty list leaves nothing selected.
  for (TBaseField* field : fields) form->SelectControl(form->BoxOf(field), Qt::ShiftModifier);
}
