"""Decodes the files the set-up windows write, one "name=value" line per
item. "settings FILE": the 838-byte settings record (per-device tables as
NameN for device N, 1 to 20; pairs as "x y"). "device FILE": a numbered
device file's device name and technology. Exits 1 when the layout does not
fit the bytes."""
import struct
import sys

mode, path = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()


def settings():
    if len(data) != 838:
        sys.exit(1)
    out = {}
    ints = ["PrinterOffsetX", "PrinterOffsetY", "PlotterOffsetX", "PlotterOffsetY", "FontPrecision5",
            "NewJobCounter", "OverflowPercentH", "OverflowPercentV", "FontPrecision", "PlotterType",
            "WindowsVersion"]
    for i, name in enumerate(ints):
        out[name] = struct.unpack_from("<i", data, 4 * i)[0]
    out["MultiDeviceMode"] = data[44]
    for n in range(20):
        x, y = struct.unpack_from("<ii", data, 45 + 8 * n)
        out["DeviceOffsets%d" % (n + 1)] = "%d %d" % (x, y)
        out["DevicePlotterType%d" % (n + 1)] = struct.unpack_from("<i", data, 205 + 4 * n)[0]
        out["DeviceThermal%d" % (n + 1)] = data[285 + n]
        out["DeviceLandscape%d" % (n + 1)] = data[306 + n]
        out["DeviceCalMeasured%d" % (n + 1)] = "%g %g" % struct.unpack_from("<ff", data, 334 + 8 * n)
        out["DeviceCalNominal%d" % (n + 1)] = "%g %g" % struct.unpack_from("<ff", data, 494 + 8 * n)
        out["DeviceCalArticleX%d" % (n + 1)] = struct.unpack_from("<i", data, 654 + 4 * n)[0]
        out["DeviceCalArticleY%d" % (n + 1)] = struct.unpack_from("<i", data, 734 + 4 * n)[0]
    out["ThermalPrinter"] = data[305]
    out["ThermalCorrectionV"], out["ThermalCorrectionH"] = struct.unpack_from("<ii", data, 326)
    out["CalMeasured"] = "%g %g" % struct.unpack_from("<ff", data, 814)
    out["CalNominal"] = "%g %g" % struct.unpack_from("<ff", data, 822)
    out["CalArticleX"], out["CalArticleY"] = struct.unpack_from("<ii", data, 830)
    return out


def device():
    pos = 0
    names = []
    for _ in range(3):
        length, = struct.unpack_from("<H", data, pos)
        pos += 2
        if pos + length > len(data):
            sys.exit(1)
        names.append(data[pos:pos + length].decode("latin-1"))
        pos += length
    technology, size = struct.unpack_from("<ii", data, pos)
    if pos + 8 + size != len(data):
        sys.exit(1)
    return {"Device": names[0], "Technology": technology}


for key, value in (settings() if mode == "settings" else device()).items():
    print("%s=%s" % (key, value))
