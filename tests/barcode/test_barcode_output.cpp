// Barcode output forms (memory metafile, metafile files, clipboard), the
// turning of barcode metafiles and barcode fields drawn at every angle.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <filesystem>
#include <optional>

#include "core/Registration.h"
#include "core/attr/AttrField.h"
#include "core/barcode/BarcodeFile.h"
#include "core/barcode/Code93And128.h"
#include "core/barcode/CodePdf417.h"
#include "core/barcode/EanCodes.h"
#include "core/barcode/RotateMetafile.h"
#include "core/stream/ObjectStream.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/canvas/ScreenCaps.h"
#include "platform/clipboard/PictureClipboard.h"
#include "platform/metafile/EnhMetafile.h"
#include "platform/metafile/MetafileCanvas.h"
#include "platform/metafile/MetafilePlayer.h"
#include "tests/barcode/BarcodeTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using barcode_test::ZxingRead;
using testing_support::TempDir;

// Points TMPDIR at a folder of its own for the test, so that temporary
// files the output leaves behind can be counted.
class TempFolderScope {
 public:
  // The old TMPDIR value is kept, if it was set, so the destructor can restore it. If it was not
  // set, the destructor unsets the variable, so later tests see the environment as it was. The
  // scope has to exist before the output call it watches.
  TempFolderScope() {
    const char* old = std::getenv("TMPDIR");
    if (old != nullptr) old_ = old;
    setenv("TMPDIR", dir_.path().c_str(), 1);
  }
  ~TempFolderScope() {
    if (old_) setenv("TMPDIR", old_->c_str(), 1);
    else unsetenv("TMPDIR");
  }
  int CbrFiles() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      // rfind with position 0 is a prefix test: names beginning with "CBR" are counted.
      if (entry.path().filename().string().rfind("CBR", 0) == 0) ++count;
    }
    return count;
  }

 private:
  TempDir dir_;
  std::optional<std::string> old_;
};

class BarcodeOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
  TempDir dir_;
};

const char* kEanText = "590123412345";

TEST_F(BarcodeOutputTest, WmfFilesWithAndWithoutPlaceableHeader) {
  TempFolderScope temp;
  TEan13 ean;
  // Starting from -1 makes the assertion prove that SaveWmfFile wrote 0.
  int16_t error = -1;
  ean.SaveWmfFile(dir_ / "placeable.wmf", true, kEanText, error);
  ASSERT_EQ(error, 0);
  ean.SaveWmfFile(dir_ / "bare.wmf", false, kEanText, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(temp.CbrFiles(), 0);

  const std::string placeable = testing_support::ReadFileBytes(dir_ / "placeable.wmf");
  const std::string bare = testing_support::ReadFileBytes(dir_ / "bare.wmf");
  // The placeable form is the bare metafile with a 22-byte header in front, and nothing else
  // differs.
  EXPECT_EQ(placeable.size(), bare.size() + 22);
  EXPECT_EQ(placeable.substr(22), bare);

  // The placeable header checked from its published layout.
  const std::string script =
      "import struct,sys\n"
      "d=open(sys.argv[1],'rb').read()\n"
      "key,h,l,t,r,b,upi,res,cs=struct.unpack('<IHhhhhHIH',d[:22])\n"
      "x=0\n"
      "for w in struct.unpack('<10H',d[:20]): x^=w\n"
      "typ,hs,ver,size=struct.unpack('<HHHI',d[22:32])\n"
      "print(hex(key),l,t,r,b,upi,res,cs==x,typ,hs,size*2==len(d)-22)\n";
  // The script unpacks the key, handle, bounds, units per inch and checksum. It XORs the first ten
  // 16-bit words, and checks that the size field in words equals the bytes after the header. At
  // 2540 units per inch, the bounds of 3795 × 2573 are 37.95 × 25.73 mm.
  testing_support::WriteFileBytes(dir_ / "check.py", script);
  const auto checked = testing_support::RunCommand(testing_support::Python() + " " +
                                                   testing_support::QuoteArg((dir_ / "check.py").string()) + " " +
                                                   testing_support::QuoteArg((dir_ / "placeable.wmf").string()));
  EXPECT_EQ(checked.output, "0x9ac6cdd7 0 0 3795 2573 2540 0 True 1 9 True\n");

  // An outside reader takes both forms and finds the bars.
  REQUIRE_PROGRAM("wmf2svg");
  // Both files must convert, and each SVG must contain at least one polygon.
  for (const char* name : {"placeable.wmf", "bare.wmf"}) {
    const auto svgFile = dir_ / (std::string(name) + ".svg");
    const auto run = testing_support::RunCommand("wmf2svg -o " + testing_support::QuoteArg(svgFile.string()) + " " +
                                                 testing_support::QuoteArg((dir_ / name).string()) + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << name << run.output;
    const std::string svg = testing_support::ReadFileBytes(svgFile);
    EXPECT_NE(svg.find("<polygon"), std::string::npos) << name;
  }
}

TEST_F(BarcodeOutputTest, FailuresLeaveNoFileBehind) {
  TempFolderScope temp;
  TEan13 ean;
  int16_t error = 0;
  // A text the symbology refuses.
  ean.SaveWmfFile(dir_ / "bad.wmf", true, "12AB", error);
  EXPECT_EQ(error, kBarcodeBadText);
  ean.SaveEmfFile(dir_ / "bad.emf", "12AB", error);
  EXPECT_EQ(error, kBarcodeBadText);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "bad.wmf"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "bad.emf"));
  // A file that cannot be written is reported, not answered with success.
  ean.SaveWmfFile(dir_ / "no" / "such" / "folder.wmf", true, kEanText, error);
  EXPECT_EQ(error, kBarcodeOutputFailed);
  ean.SaveEmfFile(dir_ / "no" / "such" / "folder.emf", kEanText, error);
  EXPECT_EQ(error, kBarcodeOutputFailed);
  EXPECT_EQ(temp.CbrFiles(), 0);
  // Each error code maps to its own message number.
  EXPECT_EQ(BarcodeErrorTextNumber(kBarcodeBadText), 6629);
  EXPECT_EQ(BarcodeErrorTextNumber(kBarcodeOutputFailed), 6791);
}

TEST_F(BarcodeOutputTest, EnhancedMetafileFileHasTheSymbolSize) {
  TEan13 ean;
  int16_t error = -1;
  ean.SaveEmfFile(dir_ / "ean.emf", kEanText, error);
  ASSERT_EQ(error, 0);
  const TEnhMetafile emf = TEnhMetafile::LoadFromFile(dir_ / "ean.emf");
  // The EMF's size matches the WMF's placeable bounds, within 2 units.
  EXPECT_NEAR(emf.Width(), 3795, 2);
  EXPECT_NEAR(emf.Height(), 2573, 2);
}

TEST_F(BarcodeOutputTest, MemoryMetafilesAreIndependentPerCall) {
  TCode128 code;
  std::optional<TWmfMetafile> first, second;
  int32_t w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  int16_t error = 0;
  // More characters make a wider symbol, so w1 < w2, and the two metafiles must not share bytes.
  code.MakeMetafile(first, w1, h1, "AB", error);
  ASSERT_EQ(error, 0);
  code.MakeMetafile(second, w2, h2, "ABCDEFGH", error);
  ASSERT_EQ(error, 0);
  EXPECT_LT(w1, w2);
  EXPECT_NE(first->Bytes(), second->Bytes());
  // The source form: window extent (w, -h) and origin (0, h).
  bool sawExtent = false;
  for (const TWmfRecord& r : second->Records()) {
    if (r.Function() == wmf::kSetWindowExt) {
      // WMF records store their parameters in reverse, so I16(1) holds x and I16(0) holds y.
      EXPECT_EQ(r.I16(1), w2);
      EXPECT_EQ(r.I16(0), -h2);
      sawExtent = true;
    }
    if (r.Function() == wmf::kSetWindowOrg) {
      EXPECT_EQ(r.I16(1), 0);
      EXPECT_EQ(r.I16(0), h2);
    }
  }
  EXPECT_TRUE(sawExtent);
  // An error of one call does not reach the next.
  code.BarcodeError = kBarcodeTooLarge;
  code.MakeMetafile(first, w1, h1, "AB", error);
  EXPECT_EQ(error, 0);
  code.MakeMetafile(first, w1, h1, "\xff", error);
  EXPECT_EQ(error, kBarcodeBadText);
}

// A metafile of the barcode source form: 3000 x 1500, a bar along the left
// edge and texts of two and three characters.
TWmfMetafile SourceMetafile() {
  // Builds the same mapping that the barcode output uses: window extent (w, -h) and origin (0, h),
  // with y pointing up.
  auto dc = MetafileCanvas::CreateWmf(ScreenCaps());
  dc->SetMapMode(kMmAnisotropic);
  dc->SetWindowExt(3000, -1500);
  dc->SetWindowOrg(0, 1500);
  dc->SetBkMode(kTransparent);
  dc->SelectPen(LogPen{kPenSolid, 0, 0});
  dc->SelectBrush(LogBrush{kBrushSolid, 0, 0});
  // The bar spans x 0–100 over the full height. Its second point, (100, 1500), is the corner that
  // the rotation cases follow.
  dc->Polygon({QPoint(0, 1500), QPoint(100, 1500), QPoint(100, 0), QPoint(0, 0)});
  LogFont font;
  font.lfHeight = -300;
  dc->SelectFont(CanvasFont::Create(font));
  dc->TextOut(200, 50, "12");
  dc->TextOut(400, 60, "345");
  // Resetting the pen and brush at the end matches the way Render gives the context its state
  // back.
  dc->SelectPen(LogPen{});
  dc->SelectBrush(LogBrush{});
  return dc->FinishWmf();
}

// A polygon record holds the count in parameter 0, followed by x, y pairs in order.
std::vector<QPoint> PolygonPoints(const TWmfRecord& r) {
  std::vector<QPoint> points;
  for (int i = 0; i < r.I16(0); ++i) points.emplace_back(r.I16(1 + 2 * i), r.I16(2 + 2 * i));
  return points;
}

// Traced from the cases, the turn maps points as follows. At 900, (x, y) becomes (1500 - y, x), so
// (200, 50) lands at (1450, 200). At 1800 it becomes (3000 - x, 1500 - y). At 2700 it becomes (y,
// 3000 - x). The font escapement is 3600 minus the angle.
TEST(MetafileRotation, TurnsCoordinatesSizesAndFonts) {
  struct Case {
    int angle;
    QSize size;
    QPoint extent, origin;
    QPoint corner;  // where the source's (100, 1500) lands
    QPoint text2, text3;
    int escapement;
  };
  const Case cases[] = {
      {900, {1500, 3000}, {1500, -3000}, {0, 3000}, {0, 100}, {1450, 200}, {1440, 400}, 2700},
      {1800, {3000, 1500}, {3000, -1500}, {0, 1500}, {2900, 0}, {2800, 1450}, {2600, 1440}, 1800},
      {2700, {1500, 3000}, {1500, -3000}, {0, 3000}, {1500, 2900}, {50, 2800}, {60, 2600}, 900},
  };
  const TWmfMetafile source = SourceMetafile();
  const std::vector<uint8_t> sourceBytes = source.Bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    int32_t width = 3000, height = 1500;
    const TWmfMetafile turned = RotateMetafile(source, width, height, c.angle);
    EXPECT_EQ(QSize(width, height), c.size);
    int origins = 0;
    std::vector<QPoint> texts;
    std::vector<int> escapements;
    for (const TWmfRecord& r : turned.Records()) {
      switch (r.Function()) {
        case wmf::kSetWindowExt: EXPECT_EQ(QPoint(r.I16(1), r.I16(0)), c.extent); break;
        case wmf::kSetWindowOrg:
          ++origins;
          EXPECT_EQ(QPoint(r.I16(1), r.I16(0)), c.origin);
          break;
        case wmf::kPolygon: {
          const auto points = PolygonPoints(r);
          ASSERT_EQ(points.size(), 4u);
          EXPECT_EQ(points[1], c.corner);
          break;
        }
        case wmf::kTextOut: {
          // A TextOut record holds the length, the string padded to an even number of bytes, then
          // y and x. For "345", the length 3 pads to 4 bytes (2 words), so y is at parameter 3 and
          // x at parameter 4.
          const size_t padded = (r.U16(0) + 1u) / 2 * 2;
          texts.emplace_back(r.I16(1 + padded / 2 + 1), r.I16(1 + padded / 2));
          break;
        }
        // Parameter 2 of the font record is its escapement.
        case wmf::kCreateFontIndirect: escapements.push_back(r.I16(2)); break;
        default: break;
      }
    }
    EXPECT_EQ(origins, 1);  // the source's origin record does not come through
    EXPECT_EQ(texts, (std::vector<QPoint>{c.text2, c.text3}));
    ASSERT_FALSE(escapements.empty());
    EXPECT_EQ(escapements.front(), c.escapement);
  }
  // Rotation must leave the source metafile's bytes untouched.
  EXPECT_EQ(source.Bytes(), sourceBytes);
}

TEST(MetafileRotation, BarAtTheLeftEdgeLiesAtTheBottomAfterAQuarterTurn) {
  int32_t width = 3000, height = 1500;
  // After the quarter turn, the window is 1500 × 3000 with y pointing up. The bar moves from x
  // 0–100 to y 0–100, which is the bottom 10 pixels of a 300-pixel-high viewport.
  const TWmfMetafile turned = RotateMetafile(SourceMetafile(), width, height, 900);
  QImage image(150, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PainterCanvas canvas(painter, PainterCanvas::CapsOf(image, Technology::RasterDisplay));
    canvas.SetMapMode(kMmAnisotropic);
    // The window settings come from the metafile's own records, so only the viewport extent is set
    // here.
    canvas.SetViewportExt(150, 300);
    MetafilePlayer::PlayWmf(turned, canvas);
  }
  EXPECT_EQ(image.pixel(75, 297), qRgb(0, 0, 0));   // bottom edge: the bar
  EXPECT_EQ(image.pixel(75, 150), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}

// A barcode field of each rotation drawn onto an image decodes to its text.
TEST_F(BarcodeOutputTest, BarcodeFieldsReadTheSameAtEveryAngle) {
  // Turning the text off leaves only bars to read. The field reaches the object through the saved
  // file.
  TCode128 code;
  code.Block.ShowText = 0;
  {
    TObjectStream stream(dir_ / "code.brc", fmCreate);
    stream.Put(code);
  }
  const std::string text = "FIELD-42";
  for (int rotation : {0, 900, 1800, 2700}) {
    SCOPED_TRACE(rotation);
    QImage image(900, 900, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);  // 300 dpi
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    TAttrField set;
    set.SetKind(akBarcode);
    set.BarcodeFile = (dir_ / "code.brc").string();
    set.BarcodeRotation = rotation;
    set.DrawingText = text;
    {
      QPainter painter(&image);
      PainterCanvas canvas(painter, PainterCanvas::CapsOf(image, Technology::RasterDisplay));
      uint8_t overflow = 0;
      // The rectangle is the same for every angle, so the centring checks below compare like with
      // like.
      set.Draw(canvas, TModelRect{0, 0, 7600, 7600}, 1.0L, 0, 0, 0, overflow);
    }
    const auto read = ZxingRead(image, "Code128");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.text, text);
    // Centred: the ink's middle lies in the image's middle.
    int minX = 900, maxX = 0, minY = 900, maxY = 0;
    for (int y = 0; y < 900; ++y) {
      for (int x = 0; x < 900; ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
      }
    }
    EXPECT_NEAR((minX + maxX) / 2, 449, 25);
    EXPECT_NEAR((minY + maxY) / 2, 449, 25);
    EXPECT_EQ(maxX - minX > maxY - minY, rotation == 0 || rotation == 1800);
  }
  // No text, no barcode.
  TAttrField set;
  set.SetKind(akBarcode);
  set.BarcodeFile = (dir_ / "code.brc").string();
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PainterCanvas canvas(painter, PainterCanvas::CapsOf(image, Technology::RasterDisplay));
    uint8_t overflow = 0;
    set.Draw(canvas, TModelRect{0, 0, 2540, 2540}, 1.0L, 0, 0, 0, overflow);
  }
  EXPECT_EQ(image, [] { QImage white(100, 100, QImage::Format_RGB32); white.fill(Qt::white); return white; }());
}

// The clipboard forms: the metafile under its MIME type and a picture that
// a reader decodes; a PDF417 object encodes the text of the latest call.
TEST_F(BarcodeOutputTest, ClipboardHoldsMetafileAndPicture) {
  TCodePDF417 pdf;
  int16_t error = -1;
  // Each copy replaces the clipboard contents, so the picture must decode to the second text only.
  ASSERT_EQ(pdf.CopyMetafilePict("first text", error), 0);
  ASSERT_EQ(pdf.CopyMetafilePict("second text", error), 0);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QByteArray wmfBytes = data->data(kWmfMimeType);
  const TWmfMetafile wmf = TWmfMetafile::FromBytes(std::string_view(wmfBytes.constData(), wmfBytes.size()));
  ASSERT_TRUE(wmf.Placeable().has_value());
  EXPECT_EQ(wmf.Placeable()->unitsPerInch, 2540);
  const QImage picture = qvariant_cast<QImage>(data->imageData());
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(ZxingRead(picture, "PDF417").text, "second text");

  ASSERT_EQ(pdf.CopyEnhMetafile("third text", error), 0);
  // The mime data is fetched again because CopyEnhMetafile replaced the clipboard contents.
  data = QGuiApplication::clipboard()->mimeData();
  EXPECT_FALSE(data->data(kEmfMimeType).isEmpty());
  const QImage emfPicture = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(ZxingRead(emfPicture, "PDF417").text, "third text");
}

}  // namespace
