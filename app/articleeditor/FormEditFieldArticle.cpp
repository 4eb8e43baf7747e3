// The article editor's data flow: opening an article, switching elements
// and sub-articles, handing a layout on, closing, the tool bar commands,
// and the run of the editor for the main window.
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "app/articleeditor/EditPaintBox.h"
#include "app/articleeditor/FormEditField.h"
#include "app/widgets/FormMessageBox.h"
#include "app/articleeditor/LayoutPropagation.h"
#include "app/widgets/MainWindowServices.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SpinEdit.h"
#include "app/articleeditor/StretchHandle.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrMng.h"
#include "core/attr/AttrState.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/settings/LangTable.h"

TFormEditField* FormEditField = nullptr;

namespace {

constexpr int32_t kDeleteAllQuestion = 6418;
constexpr int32_t kQuestionCaption = 1000;
constexpr int32_t kYesNoQuestion = 36;
constexpr int32_t kAnswerYes = 6;

// A number box of whole numbers.
TSpinEdit* NumberBox(QWidget* parent, const char* name) {
  auto* box = new TSpinEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setDecimals(0);
  box->setRange(1, 1);
  box->SetFallback(0);
  box->setMinimumWidth(56);
  return box;
}

QString NumberOf(int32_t count) { return QStringLiteral("/ ") + QString::number(count); }

// The main window minimised while the editor runs; its window state comes
// back however the run ends.
class TMinimisedWhileEditing {
 public:
  explicit TMinimisedWhileEditing(QWidget* window) : window_(window) {
    if (window_ == nullptr) return;
    state_ = window_->windowState();
    window_->setWindowState(state_ | Qt::WindowMinimized);
  }
  ~TMinimisedWhileEditing() {
    if (window_ != nullptr) window_->setWindowState(state_);
  }
  TMinimisedWhileEditing(const TMinimisedWhileEditing&) = delete;
  TMinimisedWhileEditing& operator=(const TMinimisedWhileEditing&) = delete;

 private:
  QWidget* window_;
  Qt::WindowStates state_;
};

// FormEditField names the editor for exactly as long as it runs.
class TOpenEditor {
 public:
  explicit TOpenEditor(TFormEditField* editor) { FormEditField = editor; }
  ~TOpenEditor() { FormEditField = nullptr; }
  TOpenEditor(const TOpenEditor&) = delete;
  TOpenEditor& operator=(const TOpenEditor&) = delete;
};

}  // namespace

void RunArticleEditor(TArticolo* article) {
  if (article == nullptr) return;
  // A window of its own: the window manager hides windows that stay above
  // a minimised window.
  auto editor = std::make_unique<TFormEditField>(nullptr);
  const TOpenEditor open(editor.get());
  const TMinimisedWhileEditing minimised(main_window::Widget());
  editor->Open(article);
  editor->exec();
}

// The tool bar above the top panel, and the element and article numbers
// on the top panel.
void TFormEditField::BuildArticleControls() {
  auto* toolBar = new QWidget(this);
  toolBar->setObjectName(QStringLiteral("ToolBar1"));
  auto* tools = new QHBoxLayout(toolBar);
  tools->setContentsMargins(0, 0, 0, 0);
  BtnClose = NewToolButton(toolBar, "BtnClose", QStringLiteral("\u2715"));
  tools->addWidget(BtnClose);
  tools->addSpacing(8);
  for (QToolButton* b : {BtnZoomIn, BtnZoomOut, BtnDefault, BtnNewField}) {
    PanelTop->layout()->removeWidget(b);
    b->setParent(toolBar);
    tools->addWidget(b);
  }
  tools->addSpacing(8);
  BtnUnLockAll = NewToolButton(toolBar, "BtnUnLockAll", QStringLiteral("\u2610"));
  BtnFieldsOrder = NewToolButton(toolBar, "BtnFieldsOrder", QStringLiteral("\u21C5"));
  BtnDelAllFields = NewToolButton(toolBar, "BtnDelAllFields", QStringLiteral("\u2716"));
  BtnTogglePlotterFont = NewToolButton(toolBar, "BtnTogglePlotterFont", QStringLiteral("P"));
  BtnCompact = NewToolButton(toolBar, "BtnCompact", QStringLiteral("\u229E"));
  for (QToolButton* b : {BtnUnLockAll, BtnFieldsOrder, BtnDelAllFields, BtnTogglePlotterFont, BtnCompact}) {
    tools->addWidget(b);
  }
  tools->addStretch(1);
  static_cast<QBoxLayout*>(layout())->insertWidget(0, toolBar);
  ChildControls.push_back(BtnDelAllFields);

  auto* row = static_cast<QBoxLayout*>(PanelTop->layout());
  const int at = row->count() - 1;  // before the closing stretch
  LElement = new QLabel(PanelTop);
  LElement->setObjectName(QStringLiteral("LElement"));
  EElement = NumberBox(PanelTop, "EElement");
  LNumElementi = new QLabel(PanelTop);
  LNumElementi->setObjectName(QStringLiteral("LNumElementi"));
  LArt = new QLabel(PanelTop);
  LArt->setObjectName(QStringLiteral("LArt"));
  ENumArt = NumberBox(PanelTop, "ENumArt");
  LNumArt = new QLabel(PanelTop);
  LNumArt->setObjectName(QStringLiteral("LNumArt"));
  int index = at;
  row->insertSpacing(index++, 12);
  for (QWidget* w : std::initializer_list<QWidget*>{LElement, EElement, LNumElementi}) row->insertWidget(index++, w);
  row->insertSpacing(index++, 12);
  for (QWidget* w : std::initializer_list<QWidget*>{LArt, ENumArt, LNumArt}) row->insertWidget(index++, w);
}

void TFormEditField::ConnectArticleHandlers() {
  connect(BtnClose, &QToolButton::clicked, this, [this] { reject(); });
  connect(BtnUnLockAll, &QToolButton::clicked, this, [this] { BtnUnLockAllClick(); });
  connect(BtnFieldsOrder, &QToolButton::clicked, this, [this] { BtnFieldsOrderClick(); });
  connect(BtnDelAllFields, &QToolButton::clicked, this, [this] { BtnDelAllFieldsClick(); });
  connect(BtnTogglePlotterFont, &QToolButton::clicked, this, [this] { BtnTogglePlotterFontClick(); });
  connect(BtnCompact, &QToolButton::clicked, this, [this] { BtnCompactClick(); });
  EElement->OnChange = [this] { EElementChange(); };
  ENumArt->OnChange = [this] { ENumArtChange(); };
}

void TFormEditField::Open(TArticolo* article) {
  touched_ = false;
  closed_ = false;
  rootArticle_ = editedArticle_ = article;
  {
    TUpdatingGuard guard(updating_);
    const int32_t count = article != nullptr ? TLayoutPropagation::ArticleCount(*article) : 1;
    const bool several = count > 1;
    LNumArt->setText(several ? NumberOf(count) : QString());
    ENumArt->setRange(1, count);
    ENumArt->SetValueQuietly(1);
    ENumArt->setEnabled(several);
    LArt->setEnabled(several);
  }
  SetArticle(article);
}

void TFormEditField::SetArticle(TArticolo* article) {
  if (element_ != nullptr) element_->DetachPaintBox();
  FreePaintBoxes();
  element_ = nullptr;
  editedArticle_ = article;
  if (article == nullptr) return;
  TLayoutPropagation::MergeAll(*article);
  const int32_t count = article->Fields->Count();
  // An article without input fields opens with no element: an empty canvas
  // on which every element command does nothing.
  TBaseField* first = count > 0 ? article->Field(0) : nullptr;
  if (first != nullptr && first->LayoutMark == 0) first->LayoutMark = 1;
  PaintBox->setVisible(first != nullptr);
  SelectElement(first);
  {
    TUpdatingGuard guard(updating_);
    LNumElementi->setText(NumberOf(count));
    EElement->setRange(1, std::max(1, count));
    EElement->SetValueQuietly(1);
    EElement->setEnabled(count > 0);
    PageControl1->setEnabled(first != nullptr);
    PanelKind->setEnabled(first != nullptr);
  }
  // The zoom fits the canvas as the window lays it out now, and again as
  // it is laid out when shown.
  fitPending_ = true;
  layout()->activate();
  FitZoom();
  SelectMode();
}

void TFormEditField::PropagateLayout() {
  if (editedArticle_ != nullptr && element_ != nullptr) TLayoutPropagation::PropagateLayout(*editedArticle_, *element_);
}

void TFormEditField::CloseArticle() {
  if (editedArticle_ == nullptr) return;
  PropagateLayout();
  if (element_ != nullptr) element_->DetachPaintBox();
  FreePaintBoxes();
  element_ = nullptr;
  // The pool forgets the fields of the edit; the scratch set edits nothing.
  if (editedArticle_->Pool() != nullptr) editedArticle_->Pool()->ClearEdit();
  TLayoutPropagation::SplitAll(*editedArticle_);
  TLayoutPropagation::ClearTexts(*editedArticle_);
}

void TFormEditField::EElementChange() {
  if (updating_ || editedArticle_ == nullptr || element_ == nullptr || elementPending_) return;
  elementPending_ = true;
  QTimer::singleShot(0, this, [this] {
    elementPending_ = false;
    SelectTypedElement();
  });
}

// The box's number as it stands when the selection runs.
void TFormEditField::SelectTypedElement() {
  if (editedArticle_ == nullptr || element_ == nullptr) return;
  ReleaseSelection();
  if (EElement->IsEmpty()) return;
  const int32_t number = TLayoutPropagation::ElementNumber(EElement->Value(), editedArticle_->Fields->Count());
  if (number == 0) return;
  if (touched_) {
    PropagateLayout();
    element_->LayoutMark = 1;
  }
  SelectElement(editedArticle_->Field(number - 1));
}

void TFormEditField::ENumArtChange() {
  if (updating_ || rootArticle_ == nullptr || articlePending_) return;
  articlePending_ = true;
  QTimer::singleShot(0, this, [this] {
    articlePending_ = false;
    SelectTypedArticle();
  });
}

void TFormEditField::SelectTypedArticle() {
  if (rootArticle_ == nullptr || closed_ || ENumArt->IsEmpty()) return;
  const int32_t count = TLayoutPropagation::ArticleCount(*rootArticle_);
  TArticolo* article =
      TLayoutPropagation::ArticleOfNumber(*rootArticle_, TLayoutPropagation::ClampArticleNumber(ENumArt->Value(), count));
  if (article == editedArticle_) return;
  CloseArticle();
  SetArticle(article);
}

void TFormEditField::BtnUnLockAllClick() {
  if (element_ == nullptr) return;
  touched_ = true;
  element_->Locked = 0;
  for (int32_t i = 0; i < element_->ChildCount(); ++i) element_->Child(i)->Locked = 0;
}

void TFormEditField::BtnDelAllFieldsClick() {
  if (element_ == nullptr || element_->ChildCount() == 0) return;
  if (AskUser(UiText(kDeleteAllQuestion), UiText(kQuestionCaption), kYesNoQuestion, this) != kAnswerYes) return;
  ReleaseSelection();
  for (int32_t i = 0; i < element_->ChildCount(); ++i) element_->Child(i)->DetachPaintBox();
  FreePaintBoxes();
  element_->SetHasChildren(false);
  UpdateEnabledState();
  RepaintCanvas();
  SelectMode();
  touched_ = true;
}

void TFormEditField::BtnTogglePlotterFontClick() {
  PlotterFontPreview = !PlotterFontPreview;
  RepaintCanvas();
}

// Every field of the edited article goes into the edit, so that merged
// sets re-point all their users; the pages then edit the selection again.
void TFormEditField::BtnCompactClick() {
  if (editedArticle_ == nullptr || editedArticle_->Pool() == nullptr) return;
  TAttrMng* pool = editedArticle_->Pool();
  pool->ClearEdit();
  for (TBaseField* field : TLayoutPropagation::AllFields(*editedArticle_)) pool->AddEditField(field);
  TLayoutPropagation::RaiseUserCounts(*editedArticle_);
  pool->Compact();
  pool->ClearEdit();
  RefreshPages();
  RepaintCanvas();
}

void TFormEditField::RepaintCanvas() {
  PaintBox->repaint();
  for (TEditPaintBox* box : boxes_) box->repaint();
}

void TFormEditField::showEvent(QShowEvent* event) {
  ApplyLanguage();
  ApplyColours();
  FitRightPanel();
  QDialog::showEvent(event);
  if (fitPending_) {
    layout()->activate();
    FitZoom();
  }
}

// The window's layout has already given the canvas its new size.
void TFormEditField::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (fitPending_ && isVisible()) FitZoom();
}
