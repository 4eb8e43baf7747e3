#!/usr/bin/env python3
"""The floor check on small trees: it passes a tree whose includes go down
or stay in their room, and fails each kind of fault it exists to catch."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_floors.py")

# A tree whose includes are all allowed.
SOUND = {
    "platform/canvas/DeviceMetrics.h": "",
    "core/settings/Units.h": '#include "platform/canvas/DeviceMetrics.h"\n',
    "core/settings/Units.cpp": ('#include "Units.h"\n#include <QString>\n#include <vector>\n'
                                '#include "../../platform/canvas/DeviceMetrics.h"\n#include <core/settings/Units.h>\n'),
    "app/widgets/UiText.h": '#include "core/settings/Units.h"\n',
    "app/properties/FormProp.h": '#include "app/widgets/UiText.h"\n',
    "app/catalogue/Catalogue.h": '#include "app/properties/FormProp.h"\n',
    "output/generator/FormGen.h": '#include "app/properties/FormProp.h"\n',
    "output/print/FormPrint.h": '#include "output/generator/FormGen.h"\n#include "../../app/widgets/UiText.h"\n',
    "output/print/FormPrint.cpp": '#include "FormPrint.h"\n#include <output/generator/FormGen.h>\n',
    "app/mainwindow/LogoAppForm.h": '#include "output/generator/FormGen.h"\n#include "app/catalogue/Catalogue.h"\n',
    "app/main.cpp": '#include "app/mainwindow/LogoAppForm.h"\n',
    "tests/app/test_x.cpp": '#include "app/mainwindow/LogoAppForm.h"\n',
}


def run_check(extra):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**SOUND, **extra}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)
        return done.returncode, done.stdout


class FloorCheck(unittest.TestCase):
    def test_sound_tree_passes(self):
        status, report = run_check({})
        self.assertEqual(status, 0, report)

    def test_faults_fail_and_are_named(self):
        cases = [
            ("platform on core", {"platform/canvas/Canvas.h": '#include "core/settings/Units.h"\n'},
             "platform/canvas/Canvas.h: includes core/settings/Units.h"),
            ("output on the main window", {"output/print/FormPrint.cpp": '#include "app/mainwindow/LogoAppForm.h"\n'},
             "output/print/FormPrint.cpp: includes app/mainwindow/LogoAppForm.h"),
            ("window room on the main window",
             {"app/properties/FormProp.cpp": '#include "app/mainwindow/LogoAppForm.h"\n'},
             "app/properties/FormProp.cpp: includes app/mainwindow/LogoAppForm.h"),
            ("kit on a window room", {"app/widgets/UiText.cpp": '#include "app/catalogue/Catalogue.h"\n'},
             "app/widgets/UiText.cpp: includes app/catalogue/Catalogue.h"),
            ("core on the kit", {"core/model/Plate.cpp": '#include "app/widgets/UiText.h"\n'},
             "core/model/Plate.cpp: includes app/widgets/UiText.h"),
            ("main window on the program block", {"app/mainwindow/X.cpp": '#include "app/main.cpp"\n'},
             "app/mainwindow/X.cpp: includes app/main.cpp"),
            ("relative include up a floor",
             {"output/print/FormPrint.cpp": '#include "../../app/mainwindow/LogoAppForm.h"\n'},
             "output/print/FormPrint.cpp: includes ../../app/mainwindow/LogoAppForm.h "
             "(app/mainwindow/LogoAppForm.h), a header of a higher floor"),
            ("relative include between neighbour rooms up a floor",
             {"app/widgets/UiText.cpp": '#include "../catalogue/Catalogue.h"\n'},
             "app/widgets/UiText.cpp: includes ../catalogue/Catalogue.h (app/catalogue/Catalogue.h)"),
            ("angle-bracket include up a floor",
             {"output/print/FormPrint.cpp": '#include <app/mainwindow/LogoAppForm.h>\n'},
             "output/print/FormPrint.cpp: includes app/mainwindow/LogoAppForm.h, a header of a higher floor"),
            ("angle-bracket include of core in platform",
             {"platform/canvas/Canvas.cpp": '#  include <core/settings/Units.h>\n'},
             "platform/canvas/Canvas.cpp: includes core/settings/Units.h"),
            ("circle of two window rooms", {"app/properties/FormProp.cpp": '#include "app/catalogue/Catalogue.h"\n'},
             "rooms include one another in a circle"),
            ("circle of two output rooms", {"output/generator/FormGen.cpp": '#include "output/print/FormPrint.h"\n'},
             "rooms include one another in a circle: output/generator -> output/print -> output/generator"),
            ("circle of output rooms through a relative include",
             {"output/generator/FormGen.cpp": '#include "../print/FormPrint.h"\n'},
             "rooms include one another in a circle: output/generator -> output/print -> output/generator"),
            ("circle of an output room and a window room",
             {"app/properties/FormProp.cpp": '#include <output/print/FormPrint.h>\n'},
             "rooms include one another in a circle"),
            ("room without a floor", {"app/newroom/Form.h": ""}, "app/newroom/ is no room the floors know"),
            ("flat folder left", {"app/lib/Form.h": ""}, "app/lib: every file"),
            ("file loose in output", {"output/Loose.h": ""}, "output/Loose.h: every file of output/ belongs in a sub-room"),
        ]
        for name, extra, fault in cases:
            with self.subTest(name):
                status, report = run_check(extra)
                self.assertEqual(status, 1, report)
                self.assertIn(fault, report)


if __name__ == "__main__":
    unittest.main()
