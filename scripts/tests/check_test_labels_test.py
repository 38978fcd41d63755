#!/usr/bin/env python3
"""Runs scripts/check-test-labels.py on the small tree label-fixture/, configured once per case with
other labels on its editor folder's test, and checks the verdict and the line that names the fault.

    CMAKE=/path/to/cmake check_test_labels_test.py   (cmake from PATH when CMAKE is unset)"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "label-fixture")
CHECK = os.path.join(os.path.dirname(HERE), "check-test-labels.py")
CMAKE = os.environ.get("CMAKE", "cmake")

# (name, labels of editor/'s test, exit code, a line the check must print)
CASES = [
    ("CorrectlyLabelled", "editor", 0, "2 tests, each with its area label; 2 labels, each in the README"),
    ("AnotherAreasLabel", "robot", 1, "editor_opens (declared in editor) lacks its area label 'editor' (it has robot)"),
    ("NoLabel", "", 1, "editor_opens (declared in editor) lacks its area label 'editor' (it has none)"),
    ("ItsLabelAndAnUndocumentedOne", "editor;gui", 1,
     "the label 'gui' is in use but not in the README's table \"Test labels\""),
]


class CheckTestLabelsTest(unittest.TestCase):
    def test_the_fixture_tree(self):
        for name, labels, code, line in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as build:
                subprocess.run([CMAKE, "-S", FIXTURE, "-B", build, "-DEDITOR_LABELS=" + labels], check=True,
                               stdout=subprocess.DEVNULL)
                run = subprocess.run([sys.executable, CHECK, build, FIXTURE], stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, universal_newlines=True)
                self.assertEqual(run.returncode, code, run.stdout)
                self.assertIn(line, run.stdout.splitlines(), run.stdout)


if __name__ == "__main__":
    unittest.main()
