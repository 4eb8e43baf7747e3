/*
 * Runs the fontTools ttx tool through the test Python on a font file, limited to the OS/2, head,
 * hmtx, cmap and glyf tables, and writes its XML into a temporary directory. The XML is then read
 * once, start tag by start tag, into a TtxFont. The metrics come from single value attributes, and
 * the advance widths from the mtx rows. Character codes come only from the Windows Unicode cmap
 * subtable. The glyph outlines are built from the TTGlyph, contour and pt elements in the order
 * ttx writes them.
 */
#include "TtxFont.h"

#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;

TtxFont ReadWithTtx(const std::string& fontFile) {
  TempDir dir;
  std::string out = (dir / "font.ttx").string();
  auto result = RunCommand(QuoteArg(Python()) + " -m fontTools.ttx -q -t OS/2 -t head -t hmtx -t cmap -t glyf -o " +
                           QuoteArg(out) + " " + QuoteArg(fontFile));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  TtxFont font;
  QFile file(QString::fromStdString(out));
  // If ttx wrote nothing, the failure is recorded and an empty font, with every value zero, is
  // returned.
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "ttx wrote nothing";
    return font;
  }
  QXmlStreamReader xml(&file);
  // Set at each cmap subtable start, true only for platform 3 with encoding 1, and cleared at the
  // end of a format 4 subtable. Map entries count only while it is true, and their codes are read
  // as hexadecimal.
  bool windowsCmap = false;
  std::string glyph;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && xml.name() == u"cmap_format_4") windowsCmap = false;
    if (!xml.isStartElement()) continue;
    auto attr = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toString(); };
    auto name = xml.name();
    if (name == u"unitsPerEm") font.unitsPerEm = attr("value").toInt();
    else if (name == u"usWinAscent") font.winAscent = attr("value").toInt();
    else if (name == u"usWinDescent") font.winDescent = attr("value").toInt();
    else if (name == u"xAvgCharWidth") font.avgCharWidth = attr("value").toInt();
    else if (name == u"mtx") font.hmtx[attr("name").toStdString()] = {attr("width").toInt(), attr("lsb").toInt()};
    else if (name.startsWith(u"cmap_format_")) windowsCmap = attr("platformID") == "3" && attr("platEncID") == "1";
    else if (name == u"map" && windowsCmap) font.cmap[attr("code").toUInt(nullptr, 16)] = attr("name").toStdString();
    else if (name == u"TTGlyph") {
      glyph = attr("name").toStdString();
      // operator[] adds the glyph even when it has no contours, so outline-free glyphs are still
      // listed.
      font.glyf[glyph];
    } else if (name == u"contour") font.glyf[glyph].emplace_back();
    else if (name == u"pt") font.glyf[glyph].back().push_back(TtxPoint{attr("x").toLong(), attr("y").toLong(), attr("on") == "1"});
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return font;
}
