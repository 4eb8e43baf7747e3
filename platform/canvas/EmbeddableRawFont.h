// Fonts a PDF paint engine can embed. A raw font loaded from a file's bytes
// has no file behind it, and the PDF engine draws the glyphs of such a font
// as filled outlines: a path of dozens of points a glyph, written and
// compressed on every page. A font of the platform's font database knows its
// file, so the engine embeds the font once and writes each text as glyph
// codes at their positions.
#pragma once

#include <QRawFont>
#include <string>

// The raw font for file at pixelSize as the font database knows it, or an
// invalid raw font when the database does not hold that very file (its
// header and glyph counts differ from loaded's), the file is no TrueType
// font, or its licence forbids embedding. loaded is the raw font made from
// the file's bytes, the one drawn otherwise.
QRawFont EmbeddableRawFont(const std::string& file, const QRawFont& loaded, double pixelSize);
