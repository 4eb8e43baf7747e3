// Shapes read back from an SVG file that an outside converter wrote.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>
#include <string>
#include <vector>

struct SvgShape {
  std::string kind;  // rect, ellipse, polygon, path, text, image
  // Holds every attribute whose whole value reads as a number, keyed by attribute name; values
  // with units or colours, such as "10px", fail the conversion and are left out.
  std::map<std::string, double> num;
  std::vector<double> coords;  // polygon points or path numbers, x y x y ...
  std::string text;
};

// Width and height come from the root svg element's attributes and stay 0 if the file cannot be
// opened or a value carries a unit.
struct SvgDrawing {
  double width = 0;
  double height = 0;
  std::vector<SvgShape> shapes;
  // Returns pointers into shapes in document order, which stay valid only while this drawing lives
  // and shapes is unchanged.
  std::vector<const SvgShape*> Of(const std::string& kind) const {
    std::vector<const SvgShape*> out;
    for (const SvgShape& s : shapes) {
      if (s.kind == kind) out.push_back(&s);
    }
    return out;
  }
};

// Collects every number in the string and skips everything else, so path commands and separators
// fall away: "M10,20 L-5 3e2" gives 10, 20, -5, 300.
inline std::vector<double> SvgNumbers(const QString& s) {
  std::vector<double> out;
  static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?([eE]-?[0-9]+)?"));
  for (auto it = number.globalMatch(s); it.hasNext();) out.push_back(it.next().captured(0).toDouble());
  return out;
}

inline SvgDrawing ReadSvg(const std::string& file) {
  SvgDrawing d;
  QFile f(QString::fromStdString(file));
  if (!f.open(QIODevice::ReadOnly)) return d;
  QXmlStreamReader xml(&f);
  xml.setNamespaceProcessing(false);  // converters may use prefixes they do not declare
  long open = -1;  // index of the text element being read
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      std::string name = xml.name().toString().toStdString();
      const QXmlStreamAttributes a = xml.attributes();
      if (name == "svg") {
        d.width = a.value("width").toDouble();
        d.height = a.value("height").toDouble();
        continue;
      }
      if (name != "rect" && name != "ellipse" && name != "polygon" && name != "path" && name != "text" &&
          name != "image") {
        continue;
      }
      SvgShape s;
      s.kind = name;
      for (const QXmlStreamAttribute& attr : a) {
        bool ok = false;
        double v = attr.value().toDouble(&ok);
        if (ok) s.num[attr.name().toString().toStdString()] = v;
      }
      if (name == "polygon") s.coords = SvgNumbers(a.value("points").toString());
      if (name == "path") s.coords = SvgNumbers(a.value("d").toString());
      // Only a six-number transform moves the text: its last two numbers are added to x and y,
      // which start at 0 if absent, and a two-number translate is ignored.
      if (name == "text" && a.hasAttribute("transform")) {
        std::vector<double> m = SvgNumbers(a.value("transform").toString());
        if (m.size() == 6) s.num["x"] += m[4], s.num["y"] += m[5];
      }
      d.shapes.push_back(s);
      // An index marks the open text element because later push_back calls may move the shapes,
      // and any other listed element closes it.
      open = name == "text" ? static_cast<long>(d.shapes.size()) - 1 : -1;
    } else if (xml.isCharacters() && open >= 0) {
      d.shapes[static_cast<size_t>(open)].text += xml.text().toString().trimmed().toStdString();
    } else if (xml.isEndElement()) {
      open = -1;
    }
  }
  return d;
}
