// The article editor's look when it is shown: the language's font, the
// captions and hints from the language table, and the window's colours.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "app/widgets/ColorComboBox.h"
#include "app/properties/FontComboBox.h"
#include "app/articleeditor/FormEditField.h"
#include "app/properties/FormProp.h"
#include "app/widgets/ProgramWindows.h"
#include "app/articleeditor/Righello.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"

namespace {

// kCaption is the window title's text number. kFirstStyle is the first of four consecutive style
// names, one for each CBStyle item.
constexpr int32_t kCaption = 6085;
constexpr int32_t kFirstStyle = 6225;

// A control's caption and hint by text number (0: none).
struct TControlText {
  QWidget* Control;
  int32_t Caption;
  int32_t Hint;
};

// Buttons of every kind take the text through QAbstractButton, and labels and group boxes take it
// as well. Any other control, such as a spin edit, is left unchanged without notice, so a caption
// number on such an entry has no effect.
void SetCaption(QWidget* control, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
  }
}

}  // namespace

// The language's font is set first and the table is then applied entry by entry. Several controls
// share a text number: all the lock boxes, all the editable boxes, both text labels, and the
// minimum-size box with its label.
void TFormEditField::ApplyLanguage() {
  setFont(LanguageFont());
  const TControlText texts[] = {
      {BtnClose, 0, 6150},          {BtnZoomIn, 0, 6149},          {BtnZoomOut, 0, 6151},
      {BtnDefault, 0, 6152},        {BtnNewField, 0, 6153},        {BtnUnLockAll, 0, 6154},
      {BtnFieldsOrder, 0, 6155},    {BtnDelAllFields, 0, 6156},    {BtnTogglePlotterFont, 0, 6419},
      {BtnCompact, 0, 6159},        {LElement, 6157, 0},           {EElement, 0, 6158},
      {LArt, 6442, 0},              {ENumArt, 0, 6160},            {EditX, 0, 6161},
      {EditY, 0, 6162},             {EWidth, 0, 6163},             {EHeight, 0, 6164},
      {GroupGen, 6165, 0},          {EGenX, 0, 6166},              {EGenY, 0, 6167},
      {EGenWidth, 0, 6188},         {EGenHeight, 0, 6189},         {EGenRep, 0, 6190},
      {BtnCrea, 6191, 0},           {BtnHLeft, 0, 6168},           {BtnHCent, 0, 6169},
      {BtnHRight, 0, 6170},         {BtnVTop, 0, 6171},            {BtnVCent, 0, 6172},
      {BtnVBottom, 0, 6173},        {BtnTxVert, 0, 6174},          {BtnAutoFont, 0, 6175},
      {EFont, 0, 6176},             {EFMinSize, 0, 6177},          {ImMinSize, 0, 6177},
      {EFontWidth, 0, 6179},        {EFontCol, 0, 6180},           {ESpVert, 0, 6181},
      {ESpHorz, 0, 6182},           {EAngle, 0, 6183},             {CBStyle, 0, 6184},
      {CBSymbols, 0, 6185},         {LText, 6186, 0},              {LText1, 6186, 0},
      {BtnLocKbd, 0, 6215},         {CKLock1, 6196, 0},            {CKLock2, 6196, 0},
      {CKEditable, 6197, 0},        {CKEditable2, 6197, 0},        {CKEditable3, 6197, 0},
      {CKCodCol, 6198, 0},          {LNCar, 6199, 0},              {ECodColChars, 0, 6200},
      {BtnBorders, 6192, 0},        {LFile, 6193, 0},              {BtnLoadPict, 6194, 6195},
      {EPictLeft, 0, 6205},         {EPictTop, 0, 6206},           {EPictWidth, 0, 6207},
      {EPictHeight, 0, 6208},       {CKDimField, 6209, 6210},      {CKFlipHorz, 6211, 6212},
      {CKFlipVert, 6213, 6214},     {BtnText, 0, 6217},            {BtnPicture, 0, 6187},
      {BtnBarCode, 0, 6488},        {BRCRotList, 0, 6489},         {LRotation, 6490, 0},
      {BtnNewBarCode, 6491, 6492},  {BtnModBarCode, 6493, 6494},
  };
  for (const TControlText& t : texts) {
    if (t.Caption != 0) SetCaption(t.Control, UiText(t.Caption));
    if (t.Hint != 0) t.Control->setToolTip(UiText(t.Hint));
  }
  // The picture labels have no members, so they are found by the object names given in
  // BuildPicturePage. They take texts 6201 to 6204 in the order left, top, width, height, and a
  // label that is not found is skipped.
  const char* const pictureLabels[4] = {"LPictLeft", "LPictTop", "LPictWidth", "LPictHeight"};
  for (int i = 0; i < 4; ++i) {
    if (auto* label = SheetPicture->findChild<QLabel*>(QString::fromLatin1(pictureLabels[i]))) {
      label->setText(UiText(6201 + i));
    }
  }
  // Item i takes text kFirstStyle + i, so the four items use kFirstStyle to kFirstStyle + 3.
  for (int i = 0; i < CBStyle->count(); ++i) CBStyle->setItemText(i, UiText(kFirstStyle + i));
  // The size tooltip is built from a language text, so it is rebuilt here for the new language.
  UpdateSizeHint();
  // The title is left empty when TitleBarsEmpty holds for the main window's language.
  setWindowTitle(TitleBarsEmpty(MainWindowLanguage()) ? QString() : UiText(kCaption));
}

// Panels that are null are skipped, including a ToolBar1 that findChild does not find. Auto-fill
// is switched on because a plain QWidget does not paint its palette background without it. The
// input boxes take their colour in the Base role, which is the background of a text entry.
void TFormEditField::ApplyColours() {
  QWidget* const panels[] = {this,    SheetText, SheetPicture, SheetBarCode, RigHorz, RigVert,
                             PanelRight, PanelKind, PanelTop, findChild<QWidget*>(QStringLiteral("ToolBar1")),
                             GroupGen};
  for (QWidget* panel : panels) {
    if (panel == nullptr) continue;
    panel->setAutoFillBackground(true);
    SetBackground(panel, kWindowColour);
  }
  QWidget* const boxes[] = {EFont, CBCharSet, EFSize, EFontWidth, ESpVert, ESpHorz, EAngle, CBStyle, EFMinSize, CBSymbols};
  for (QWidget* box : boxes) SetBackground(box, kInputColour, QPalette::Base);
}
