#!/usr/bin/env python3
"""The order check refuses includes that reach up or sideways, and passes those that look down."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check.py")


def run_on(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class IncludeOrderTest(unittest.TestCase):
    def test_includes_down_the_order_pass(self):
        code, out = run_on({"screens/A.cpp": '#include "play/B.h"\n#include "engine/C.h"\n#include <vector>\n',
                            "play/B.h": '#include "panels/P.h"\n'})
        self.assertEqual(code, 0, out)

    def test_an_upward_or_sideways_include_fails_naming_the_line(self):
        cases = {"progress/GameData.cpp": ("#include \"platform/Host.h\"\n", "progress/ includes platform/"),
                 "panels/Pause.cpp": ("\n#include \"guide/Guide.h\"\n", "panels/Pause.cpp:2: panels/ includes guide/"),
                 "kit/Tool.h": ("#  include \"app/Main.h\"\n", "kit/ includes app/")}
        for path, (text, expected) in cases.items():
            with self.subTest(path=path):
                code, out = run_on({path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
