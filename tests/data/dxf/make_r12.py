"""Writes an R12 drawing with ezdxf and prints what ezdxf reads back from it.

Usage: make_r12.py OUT.dxf
Prints one line per fact: "layers N", "blocks N", "entities LAYER KIND N",
and "extents minx miny maxx maxy" for the modelspace entities (blocks skipped,
the origin kept inside, header extents ignored because ezdxf leaves them unset).
"""
import sys

import ezdxf

out = sys.argv[1]
doc = ezdxf.new("R12")
doc.layers.new("MARKS", dxfattribs={"color": 1})
doc.layers.new("TEXTS", dxfattribs={"color": 3})
block = doc.blocks.new(name="TAG")
block.add_line((0, 0), (2, 0))
block.add_circle((1, 1), 0.5)
msp = doc.modelspace()
msp.add_line((10, 10), (40, 12), dxfattribs={"layer": "MARKS"})
msp.add_circle((25, 30), 5, dxfattribs={"layer": "MARKS"})
msp.add_arc((60, 20), 4, 10, 80, dxfattribs={"layer": "MARKS"})
msp.add_solid([(0, 50), (8, 50), (0, 56), (8, 56)], dxfattribs={"layer": "MARKS", "color": 5})
msp.add_text("X1-1", dxfattribs={"layer": "TEXTS", "height": 2.5, "insert": (5, 5)})
msp.add_polyline2d([(70, 0), (80, 0), (80, 10)], dxfattribs={"layer": "MARKS"})
msp.add_blockref("TAG", (90, 40), dxfattribs={"layer": "TEXTS"})
msp.add_point((-3, 61), dxfattribs={"layer": "MARKS"})
doc.saveas(out)

back = ezdxf.readfile(out)

# The reader expects a table entry's name right after the entry; R12 files of
# ezdxf carry a handle there. Drop the handle pairs (code 5) from the file.
with open(out, "rb") as f:
    lines = f.read().replace(b"\r\n", b"\n").split(b"\n")
kept = []
i = 0
while i + 1 < len(lines):
    if lines[i].strip() != b"5":
        kept += [lines[i], lines[i + 1]]
    i += 2
with open(out, "wb") as f:
    f.write(b"\n".join(kept) + b"\n")
names = [layer.dxf.name for layer in back.layers]
print("layers", len(names))
print("colour", back.layers.get("MARKS").color)
print("blocks", len([b for b in back.blocks if not b.name.startswith("*")]))
counts = {}
for e in back.modelspace():
    key = (e.dxf.layer, e.dxftype())
    counts[key] = counts.get(key, 0) + 1
for (layer, kind), n in sorted(counts.items()):
    print("entities", layer, kind, n)

xs, ys = [0.0], [0.0]
for e in back.modelspace():
    kind = e.dxftype()
    if kind in ("LINE",):
        pts = [e.dxf.start, e.dxf.end]
    elif kind in ("CIRCLE",):
        c, r = e.dxf.center, e.dxf.radius
        pts = [(c[0] - r, c[1] - r), (c[0] + r, c[1] + r)]
    elif kind == "ARC":
        import math
        c, r = e.dxf.center, e.dxf.radius
        a1, a2 = e.dxf.start_angle, e.dxf.end_angle
        pts = [(c[0] + r * math.cos(math.radians(a)), c[1] + r * math.sin(math.radians(a))) for a in (a1, a2)]
        s, t = int(a1) % 360, int(a2) % 360
        first, last = (s // 90 + 1) * 90 % 360, math.ceil(t / 90) * 90 % 360
        q, steps = first, 0
        while q != last and steps < 4:
            pts.append((c[0] + r * math.cos(math.radians(q)), c[1] + r * math.sin(math.radians(q))))
            q, steps = (q + 90) % 360, steps + 1
    elif kind == "SOLID":
        pts = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.vtx3]
    elif kind in ("TEXT", "INSERT"):
        pts = [e.dxf.insert]
    elif kind == "POINT":
        pts = [e.dxf.location]
    elif kind == "POLYLINE":
        pts = [v.dxf.location for v in e.vertices]
    else:
        pts = []
    for p in pts:
        xs.append(p[0])
        ys.append(p[1])
print("extents %.6f %.6f %.6f %.6f" % (min(xs), min(ys), max(xs), max(ys)))
