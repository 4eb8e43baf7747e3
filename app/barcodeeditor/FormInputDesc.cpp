// The barcode format editor's description panel: a page per type and per
// parameter, each a picture beside a read-only text, and the explanation
// shown for the control that has the focus.
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <optional>

#include "app/barcodeeditor/FormInput.h"
#include "app/widgets/UiText.h"
#include "core/barcode/BaseCodBar.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/metafile/MetafilePlayer.h"

namespace {

// The size of every description picture. Type symbols are scaled to fit inside it.
constexpr int kPictureWidth = 150;
constexpr int kPictureHeight = 110;

// The parameter pages of the panel (the type pages come from the type table).
const char* const kParameterPages[] = {
    "ThinBar",         "RapBar",        "High",           "IntCar",           "Magnify",
    "Reduction",       "PDFCol",        "AutoCheck",      "AddCheck",         "AddCheckCODABAR",
    "AddCheckINT25",   "PrintTextEAN8", "PrintTextEAN13", "PrintTextCODE39",  "PrintTextCODABAR",
    "PrintTextCODE32", "PrintTextINT25", "Rot"};

// A sample text each type draws.
const char* SampleText(uint16_t kind) {
  // The text given to each kind's own MakeMetafile. Kinds with no case, such as Code 39, Code 93,
  // Code 128 and EAN/UCC 128, draw "CODE123".
  switch (kind) {
    case kKindEan8:
      return "1234567";
    case kKindEan13:
      return "590123412345";
    case kKindUpcA:
      return "03600029145";
    case kKindUpcE:
      return "123456";
    case kKindCode32:
      return "12345678";
    case kKindInt25:
      return "123456";
    case kKindCodabar:
      return "A40156";
    case kKindPdf417:
      return "PDF417";
    default:
      return "CODE123";
  }
}

// The type's sample symbol drawn by its own class, scaled into the picture.
QPixmap SampleSymbol(uint16_t kind) {
  std::unique_ptr<TBaseCodBar> barcode = NewBarcodeOfKind(kind);
  // A kind with no registered class gets an empty pixmap, so its page shows no picture.
  if (!barcode) return {};
  std::optional<TWmfMetafile> metafile;
  int32_t width = 0;
  int32_t height = 0;
  int16_t error = kBarcodeNoError;
  barcode->MakeMetafile(metafile, width, height, SampleText(kind), error);
  // A drawing error, a missing metafile or a zero size also leaves the picture empty.
  if (error != kBarcodeNoError || !metafile || width <= 0 || height <= 0) return {};
  // The smaller ratio keeps the aspect. A 300 by 110 symbol gets min(0.5, 1.0) = 0.5 and becomes
  // 150 by 55.
  const double scale = std::min(kPictureWidth / static_cast<double>(width), kPictureHeight / static_cast<double>(height));
  // The floor of 1 keeps a very thin symbol from giving a zero-sized image.
  QImage image(std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale)),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  {
    // The canvas lives in its own block, so it is gone before painter.end().
    PainterCanvas canvas(painter, PainterCanvas::CapsOf(image, Technology::RasterDisplay));
    MetafilePlayer::PlayWmfInto(*metafile, canvas, CanvasRect{0, 0, image.width(), image.height()});
  }
  painter.end();
  return QPixmap::fromImage(image);
}

// A small drawing of bars with the parameter the page explains marked.
QPixmap ParameterPicture(const QString& suffix) {
  QPixmap pixmap(kPictureWidth, kPictureHeight);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  // The entries alternate bar and space, and only the even ones are filled. With a 4-pixel step
  // after each entry, the bars start at x 20, 42, 58 and 80.
  const int widths[] = {4, 10, 4, 4, 10, 4, 10, 4};
  int x = 20;
  for (size_t i = 0; i < std::size(widths); ++i) {
    if (i % 2 == 0) painter.fillRect(x, 15, widths[i], 60, Qt::black);
    x += widths[i] + 4;
  }
  painter.setPen(QPen(Qt::red, 2));
  // The marks are drawn over those bars. ThinBar underlines the first bar (20 to 24), and RapBar
  // adds a mark under the 10-pixel gap after it (28 to 38).
  if (suffix == "ThinBar" || suffix == "RapBar") {
    painter.drawLine(20, 85, 24, 85);
    if (suffix == "RapBar") painter.drawLine(28, 92, 38, 92);
  } else if (suffix == "High") {
    painter.drawLine(12, 15, 12, 75);
  } else if (suffix == "IntCar") {
    painter.drawLine(66, 85, 70, 85);
  } else if (suffix == "Reduction") {
    painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    // The dashed frame sits 2 pixels outside the first bar on each side.
    painter.drawRect(18, 13, 8, 64);
  } else if (suffix == "Magnify") {
    painter.drawRect(14, 10, 100, 72);
  } else if (suffix == "Rot") {
    painter.drawArc(100, 20, 40, 40, 0, 270 * 16);
  } else if (suffix.startsWith("PrintText")) {
    painter.setPen(Qt::black);
    painter.drawText(QRect(10, 78, 120, 20), Qt::AlignCenter, "1234567");
  } else {
    painter.drawRect(92, 13, 18, 64);
  }
  painter.end();
  return pixmap;
}

}  // namespace

void TFormInput::BuildDescPanel() {
  // Each page and its memo are filed under the bare suffix. The object names carry the
  // "TabSheetDesc" and "MemoDesc" prefixes.
  auto addPage = [this](const QString& suffix, const QPixmap& picture) {
    auto* page = new QWidget(pageDesc_);
    page->setObjectName("TabSheetDesc" + suffix);
    auto* row = new QHBoxLayout(page);
    auto* image = new QLabel(page);
    image->setObjectName("ImageDesc" + suffix);
    image->setFixedSize(kPictureWidth, kPictureHeight);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(picture);
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName("MemoDesc" + suffix);
    memo->setReadOnly(true);
    row->addWidget(image, 0, Qt::AlignTop);
    row->addWidget(memo, 1);
    pageDesc_->addWidget(page);
    descPages_[suffix] = page;
    memos_[suffix] = memo;
  };
  // Type pages come first, in table order, and then the parameter pages. PDF417's
  // "TabSheetDescCodePDF417" is filed as "CodePDF417".
  for (const TBarcodeType& type : kBarcodeTypes) addPage(QString(type.DescPage).mid(12), SampleSymbol(type.Kind));
  for (const char* suffix : kParameterPages) addPage(suffix, ParameterPicture(suffix));
}

QPlainTextEdit* TFormInput::Memo(const QString& suffix) const {
  const auto found = memos_.find(suffix);
  return found == memos_.end() ? nullptr : found->second;
}

void TFormInput::SetTypeMemos(const std::function<QString(const TBarcodeType&)>& text) {
  // The memo is used without a check. This relies on BuildDescPanel having made one page for each
  // table row.
  for (const TBarcodeType& type : kBarcodeTypes) Memo(QString(type.DescPage).mid(12))->setPlainText(text(type));
}

void TFormInput::ShowTypeDescription() {
  const TBarcodeType& type = BarcodeTypeOf(state_.ChosenKind());
  // map::at throws if the suffix was never built. Every table row has a page, so any chosen kind
  // is found.
  pageDesc_->setCurrentWidget(descPages_.at(QString(type.DescPage).mid(12)));
}

void TFormInput::ShowDescription(const QString& suffix, int32_t text) {
  // The suffix must be a built page; at() throws otherwise. Memo is then found under the same key.
  pageDesc_->setCurrentWidget(descPages_.at(suffix));
  Memo(suffix)->setPlainText(UiText(text));
}

void TFormInput::WireEnterHandlers() {
  // The kind is read when focus arrives, so an edit shared by several kinds explains the one
  // chosen now.
  auto kind = [this] { return state_.ChosenKind(); };
  auto on = [this](QObject* control, std::function<void()> handler) {
    // Every name must match a built control, since on() uses the result directly.
    control->installEventFilter(this);
    enterHandlers_[control] = std::move(handler);
  };
  auto byName = [this](const char* name) { return findChild<QWidget*>(name); };
  auto fixed = [this](const QString& suffix, int32_t text) { return [this, suffix, text] { ShowDescription(suffix, text); }; };
  // The chosen type's page is shown, with the same text in every type memo. A text of 0, used for
  // the exit button, empties the memos.
  auto typeMemos = [this](int32_t text) {
    return [this, text] {
      ShowTypeDescription();
      SetTypeMemos([text](const TBarcodeType&) { return text == 0 ? QString() : UiText(text); });
    };
  };
  // Focus returning to the type list restores each type's own description after a button replaced
  // them.
  on(chooseBar_, [this] {
    ShowTypeDescription();
    SetTypeMemos([](const TBarcodeType& type) { return UiText(type.DescText); });
  });
  on(butMemo_, typeMemos(6578));
  on(butLoad_, typeMemos(6579));
  on(butTest_, typeMemos(6580));
  on(butExit_, typeMemos(0));
  on(byName("E_wtb_EAN"), fixed("ThinBar", 6549));
  // For example, Codabar explains its narrow bar with 6547, and Code 39 and Code 39 full ASCII use
  // 6546.
  on(byName("E_wtb_CODE39"), [this, kind] { ShowDescription("ThinBar", kind() == kKindCodabar ? 6547 : 6546); });
  on(byName("E_wtb_CODE32"), [this, kind] {
    // The Code 32 page also serves Code 93, Code 128 and EAN/UCC 128. The last two fall back to
    // 6546.
    ShowDescription("ThinBar", kind() == kKindCode32 ? 6550 : kind() == kKindCode93 ? 6551 : 6546);
  });
  on(byName("E_wtb_INT25"), fixed("ThinBar", 6548));
  on(byName("E_wtb_PDF"), fixed("ThinBar", 6594));
  on(byName("E_rbr_CODE39"), fixed("RapBar", 6552));
  on(byName("E_rbr_CODE32"), fixed("RapBar", 6553));
  on(byName("E_rbr_INT25"), fixed("RapBar", 6554));
  on(byName("E_hig_EAN"), fixed("High", 6559));
  on(byName("E_hig_CODE39"), [this, kind] { ShowDescription("High", kind() == kKindCodabar ? 6556 : 6555); });
  on(byName("E_hig_CODE32"), [this, kind] { ShowDescription("High", kind() == kKindCode32 ? 6557 : 6555); });
  on(byName("E_hig_INT25"), fixed("High", 6558));
  on(byName("E_icr_CODE39"), [this, kind] { ShowDescription("IntCar", kind() == kKindCodabar ? 6561 : 6560); });
  on(byName("E_mag_EAN"), fixed("Magnify", 6562));
  for (const char* name : {"E_red_EAN", "E_red_CODE39", "E_red_CODE32", "E_red_INT25", "E_red_PDF"}) {
    on(byName(name), fixed("Reduction", 6563));
  }
  on(byName("E_PDFCol"), fixed("PDFCol", 6595));
  on(byName("EPDFErrLev"), fixed("CodePDF417", 6599));
  on(byName("CautoCheck"), fixed("AutoCheck", 6566));
  on(byName("Cack_CODE39"),
     [this, kind] { ShowDescription(kind() == kKindCodabar ? "AddCheckCODABAR" : "AddCheck", 6565); });
  on(byName("Cack_INT25"), fixed("AddCheckINT25", 6564));
  // EAN-8 has its own picture page, and EAN-13, UPC-A and UPC-E share the EAN-13 one.
  on(byName("Cptc_EAN"),
     [this, kind] { ShowDescription(kind() == kKindEan8 ? "PrintTextEAN8" : "PrintTextEAN13", 6568); });
  on(byName("Cptc_CODE39"),
     [this, kind] { ShowDescription(kind() == kKindCodabar ? "PrintTextCODABAR" : "PrintTextCODE39", 6567); });
  // Kinds on the Code 32 page other than Code 32 itself explain the readable line with the Code 39
  // page and text.
  on(byName("Cptc_CODE32"), [this, kind] {
    if (kind() == kKindCode32) {
      ShowDescription("PrintTextCODE32", 6569);
    } else {
      ShowDescription("PrintTextCODE39", 6567);
    }
  });
  on(byName("Cptc_INT25"), fixed("PrintTextINT25", 6567));
  on(byName("FontEAN"), fixed("PrintTextEAN13", 6577));
  on(byName("FontCode39"), fixed("PrintTextCODE39", 6577));
  on(byName("FontCode32"),
     [this, kind] { ShowDescription(kind() == kKindCode32 ? "PrintTextCODE32" : "PrintTextCODE39", 6577); });
  on(byName("FontInt25"), fixed("PrintTextINT25", 6577));
  for (const char* name : {"Ccor_EAN", "Ccor_CODE39", "Ccor_CODE32", "Ccor_INT25"}) on(byName(name), fixed("Rot", 6570));
}

bool TFormInput::eventFilter(QObject* watched, QEvent* event) {
  // Only edits listed in keyFilters_ have their keys checked. A key KeyPressInEdit handles is
  // swallowed.
  if (event->type() == QEvent::KeyPress && keyFilters_.count(watched) != 0) {
    if (KeyPressInEdit(watched, event)) return true;
  }
  if (event->type() == QEvent::FocusIn) {
    const auto found = enterHandlers_.find(watched);
    // The focus handler only changes the description; the event still goes on to the base filter.
    if (found != enterHandlers_.end()) found->second();
  }
  return QDialog::eventFilter(watched, event);
}
