#!/usr/bin/python3
"""Builds the program's own font faces from free fonts.

The three maker faces are drawn as strokes by the program: every contour is
walked open, so each glyph here gets its contours closed explicitly (the
last point repeats the first on-curve point), and a few characters are
single open strokes. The symbol face holds electrical symbols drawn here.

Usage: build_fonts.py OUTPUT_DIR SANS MONO LIBERATION_SANS
"""

import os
import sys

from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import GlyphCoordinates

# (file, family, source) of the maker faces
MAKER_FACES = [
    ("trvldn0.ttf", "Trevaldine0", "mono"),
    ("trvldn.ttf", "Trevaldine", "sans"),
    ("trvldnr.ttf", "Trevaldiner", "liberation"),
]
SYMBOL_FILE = "SymbolsElec.TTF"
SYMBOL_FAMILY = "SymbolsElec"
VERSION = "Version 1.000"


def characters_of_code_pages():
    """Every character the three code pages of the program can hold."""
    chars = set(range(0x20, 0x7F))
    for cp in ("cp1250", "cp1251", "cp1252"):
        for b in range(0xA0, 0x100):
            try:
                chars.add(ord(bytes([b]).decode(cp)))
            except UnicodeDecodeError:
                pass
        for b in range(0x80, 0xA0):
            try:
                chars.add(ord(bytes([b]).decode(cp)))
            except UnicodeDecodeError:
                pass
    return sorted(chars)


def set_names(font, family):
    name = font["name"]
    # the copyright and licence entries of the source stay with the font
    name.names = [n for n in name.names if n.nameID in (0, 7, 8, 9, 11, 12, 13, 14)]
    full = family
    postscript = family.replace(" ", "")
    for name_id, value in (
        (1, family),
        (2, "Regular"),
        (3, f"{family} {VERSION}"),
        (4, full),
        (5, VERSION),
        (6, postscript),
    ):
        name.setName(value, name_id, 3, 1, 0x409)
        name.setName(value, name_id, 1, 0, 0)


def close_contours(glyph):
    """Starts every contour on a curve point and repeats that point at the
    end when the contour comes back with a straight line, so that walking the
    contour without its implied closing line still draws all of it."""
    coords = list(glyph.coordinates)
    flags = list(glyph.flags)
    ends = list(glyph.endPtsOfContours)
    new_coords, new_flags, new_ends = [], [], []
    start = 0
    for end in ends:
        points = coords[start:end + 1]
        on = [f & 1 for f in flags[start:end + 1]]
        start = end + 1
        if not points:
            continue
        if any(on):
            first = on.index(1)
            points = points[first:] + points[:first]
            on = on[first:] + on[:first]
            if on[-1] and tuple(points[-1]) != tuple(points[0]):
                points.append(points[0])
                on.append(1)
        new_coords.extend(points)
        new_flags.extend(on)
        new_ends.append(len(new_coords) - 1)
    glyph.coordinates = GlyphCoordinates(new_coords)
    glyph.flags = bytearray(new_flags)
    glyph.endPtsOfContours = new_ends


def stroke_glyph(font, char, points):
    """Replaces the glyph of char by one open stroke through points (in
    fractions of the glyph's advance and of the cap height)."""
    cmap = font.getBestCmap()
    if ord(char) not in cmap:
        return
    name = cmap[ord(char)]
    advance, _ = font["hmtx"][name]
    cap = getattr(font["OS/2"], "sCapHeight", 0) or int(font["head"].unitsPerEm * 0.7)
    pen = TTGlyphPen(None)
    scaled = [(round(x * advance), round(y * cap)) for x, y in points]
    pen.moveTo(scaled[0])
    for p in scaled[1:]:
        pen.lineTo(p)
    pen.endPath()  # an open path: the contour's way back is implied
    glyph = pen.glyph()
    font["glyf"][name] = glyph
    glyph.recalcBounds(font["glyf"])
    font["hmtx"][name] = (advance, glyph.xMin)


def build_maker_face(source, target, family):
    font = TTFont(source)
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.drop_tables += ["DSIG", "GSUB", "GPOS", "GDEF", "kern", "FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters_of_code_pages())
    subsetter.subset(font)

    glyf = font["glyf"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        if glyph.numberOfContours > 0:
            close_contours(glyph)
            glyph.recalcBounds(glyf)
            advance, _ = font["hmtx"][name]
            font["hmtx"][name] = (advance, glyph.xMin)

    # single open strokes
    stroke_glyph(font, "-", [(0.15, 0.45), (0.85, 0.45)])
    stroke_glyph(font, "/", [(0.1, -0.1), (0.9, 1.05)])
    stroke_glyph(font, "\\", [(0.1, 1.05), (0.9, -0.1)])
    stroke_glyph(font, "|", [(0.5, -0.2), (0.5, 1.1)])
    stroke_glyph(font, "_", [(0.0, -0.15), (1.0, -0.15)])

    set_names(font, family)
    font.recalcTimestamp = False
    font.save(target)


# --- the symbol face ---

UPEM = 1000
STROKE = 60


def segment_outline(pen, a, b, width=STROKE):
    """A straight stroke from a to b as a filled quadrilateral."""
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    length = (dx * dx + dy * dy) ** 0.5
    if length == 0:
        return
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    corners = [(x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x2 - nx, y2 - ny), (x2 + nx, y2 + ny)]
    corners = [(round(x), round(y)) for x, y in corners]
    # counter-clockwise outlines are holes in TrueType: keep them clockwise
    area = sum(corners[i][0] * corners[(i + 1) % 4][1] - corners[(i + 1) % 4][0] * corners[i][1] for i in range(4))
    if area > 0:
        corners.reverse()
    pen.moveTo(corners[0])
    for c in corners[1:]:
        pen.lineTo(c)
    pen.closePath()


def polygon(pen, points, hole=False):
    """A filled polygon (clockwise), or a hole in one (counter-clockwise)."""
    area = sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points)))
    if (area > 0) != hole:
        points = list(reversed(points))
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def ring(pen, cx, cy, r, width=STROKE):
    """A circle drawn as a ring: an outer contour and an inner hole, with
    quadratic arcs through eight control points each."""
    import math

    def circle(radius, clockwise):
        k = radius / math.cos(math.pi / 8)
        pts = []
        for i in range(8):
            a = (-i if clockwise else i) * math.pi / 4
            b = a + (-1 if clockwise else 1) * math.pi / 8
            pts.append(((cx + radius * math.cos(a)), (cy + radius * math.sin(a))))
            pts.append(((cx + k * math.cos(b)), (cy + k * math.sin(b))))
        pts = [(round(x), round(y)) for x, y in pts]
        pen.moveTo(pts[0])
        for i in range(1, len(pts), 2):
            pen.qCurveTo(pts[i], pts[(i + 1) % len(pts)])
        pen.closePath()

    circle(r + width / 2, True)
    circle(r - width / 2, False)


def symbol_resistor(pen):
    segment_outline(pen, (50, 350), (250, 350))
    segment_outline(pen, (750, 350), (950, 350))
    for a, b in (((250, 200), (750, 200)), ((750, 200), (750, 500)), ((750, 500), (250, 500)), ((250, 500), (250, 200))):
        segment_outline(pen, a, b)


def symbol_capacitor(pen):
    segment_outline(pen, (50, 350), (440, 350))
    segment_outline(pen, (560, 350), (950, 350))
    polygon(pen, [(420, 50), (480, 50), (480, 650), (420, 650)])
    polygon(pen, [(520, 50), (580, 50), (580, 650), (520, 650)])


def symbol_ground(pen):
    segment_outline(pen, (500, 700), (500, 350))
    segment_outline(pen, (200, 350), (800, 350))
    segment_outline(pen, (300, 220), (700, 220))
    segment_outline(pen, (400, 90), (600, 90))


def symbol_diode(pen):
    segment_outline(pen, (50, 350), (950, 350))
    polygon(pen, [(300, 100), (300, 600), (650, 350)])
    polygon(pen, [(650, 80), (710, 80), (710, 620), (650, 620)])


def symbol_lamp(pen):
    ring(pen, 500, 350, 250)
    segment_outline(pen, (323, 173), (677, 527))
    segment_outline(pen, (323, 527), (677, 173))


def symbol_fuse(pen):
    segment_outline(pen, (50, 350), (950, 350))
    for a, b in (((250, 250), (750, 250)), ((750, 250), (750, 450)), ((750, 450), (250, 450)), ((250, 450), (250, 250))):
        segment_outline(pen, a, b)


def symbol_coil(pen):
    segment_outline(pen, (50, 200), (950, 200))
    for x in (250, 500, 750):
        ring(pen, x, 200, 110)


def symbol_switch(pen):
    segment_outline(pen, (50, 300), (300, 300))
    segment_outline(pen, (300, 300), (700, 550))
    segment_outline(pen, (700, 300), (950, 300))


SYMBOLS = [
    (0x21, "resistor", symbol_resistor),
    (0x22, "capacitor", symbol_capacitor),
    (0x23, "ground", symbol_ground),
    (0x24, "diode", symbol_diode),
    (0x25, "lamp", symbol_lamp),
    (0x26, "fuse", symbol_fuse),
    (0x27, "coil", symbol_coil),
    (0x28, "switch", symbol_switch),
]


def build_symbol_face(target):
    order = [".notdef", "space"] + [name for _, name, _ in SYMBOLS]
    glyphs = {}
    pen = TTGlyphPen(None)
    polygon(pen, [(100, 0), (600, 0), (600, 700), (100, 700)])
    polygon(pen, [(150, 50), (150, 650), (550, 650), (550, 50)], hole=True)
    glyphs[".notdef"] = pen.glyph()
    glyphs["space"] = TTGlyphPen(None).glyph()
    cmap = {0x20: "space", 0xF020: "space"}
    for code, name, draw in SYMBOLS:
        pen = TTGlyphPen(None)
        draw(pen)
        glyphs[name] = pen.glyph()
        # symbol fonts carry their codes both as they are and in the
        # private-use range U+F000 + code
        cmap[code] = name
        cmap[0xF000 + code] = name

    fb = FontBuilder(UPEM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    metrics = {}
    glyf = fb.font["glyf"]
    for name in order:
        advance = 700 if name == ".notdef" else (500 if name == "space" else 1000)
        metrics[name] = (advance, getattr(glyf[name], "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({
        "familyName": SYMBOL_FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"{SYMBOL_FAMILY} {VERSION}",
        "fullName": SYMBOL_FAMILY,
        "version": VERSION,
        "psName": SYMBOL_FAMILY,
    })
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, sTypoLineGap=0, usWinAscent=800, usWinDescent=200,
                xAvgCharWidth=900, ulCodePageRange1=1 << 31, sCapHeight=700, sxHeight=500)
    fb.setupPost()
    fb.font.recalcTimestamp = False
    fb.font["head"].created = fb.font["head"].modified = 0
    fb.save(target)


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    out_dir, sans, mono, liberation = argv[1:]
    sources = {"sans": sans, "mono": mono, "liberation": liberation}
    os.makedirs(out_dir, exist_ok=True)
    for file_name, family, source in MAKER_FACES:
        build_maker_face(sources[source], os.path.join(out_dir, file_name), family)
    build_symbol_face(os.path.join(out_dir, SYMBOL_FILE))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
