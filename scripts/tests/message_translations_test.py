#!/usr/bin/env python3
"""Runs scripts/message_translations.py check on small source folders of its own: a device message
the editor reads back in German passes, an English message without German (the core's own lines
among them) fails and is named with its place.

    message_translations_test.py"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(os.path.dirname(HERE), "message_translations.py")

# (name, source of the one file, exit code, a line the check must print)
CASES = [
    # The framework's own lines are messages made whole (TYK_MESSAGE): an English line of the core is
    # read back by nothing and has no German.
    ("AnEnglishLogLineOfTheCore",
     'void f() { tessil::Log::singleton() << tessil::Log::Note << "Simulation terminated" << \'\\n\'; }',
     1, 'sample.cpp:1: no German text for "Simulation terminated"'),
    ("ANewLogLine",
     'void f(int n) {\n  tessil::Log::singleton() << tessil::Log::Warning << "The wheel turned " << n\n'
     '                           << " times; that is too often." << \'\\n\';\n}',
     1, 'sample.cpp:2: no German text for "The wheel turned %1 times; that is too often."'),
    ("ALineBelowTheShownLevels",
     'void f() { tessil::Log::singleton() << tessil::Log::Verbose << "Thread ready" << \'\\n\'; }',
     0, "0 messages, 0 without German"),
    # No device dialog reads its device's lines back any more: a device's English line has no German.
    ("ADevicesLineReadBackByNothing", 'void f(const std::string& p) { info("Successfully connected to \\"" + p + "\\""); }',
     1, 'sample.cpp:1: no German text for "Successfully connected to "%1""'),
    ("ANewDeviceMessage",
     'void f(const QString& a) {\n  log(QStringLiteral("Waiting for %1").arg(a));\n}',
     1, 'sample.cpp:2: no German text for "Waiting for %1"'),
    ("AReasonSetBeforeItsCall",
     'void f(bool s, const std::string& n) {\n  const std::string why = s ? std::string("Disconnected from camera.")'
     ' : "Lost " + n;\n  connectFailed(why);\n}',
     1, 'sample.cpp:3: no German text for "Lost %1"'),
    ("BothBranchesOfALogLine",
     'const char* const a = "Block \\"";\nconst char* const b = "\\" says: ";\n'
     'const char* const c = "\\" sings: ";\nvoid f(bool e, const std::string& x) {\n'
     '  tessil::Log::singleton() << tessil::Log::Note << a << x << (e ? c : b) << x << \'\\n\';\n}',
     1, 'sample.cpp:5: no German text for "Block "%1" sings: %2"'),
]


class MessageTranslationsTest(unittest.TestCase):
    def test_the_sample_folders(self):
        for name, source, code, line in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                with open(os.path.join(folder, "sample.cpp"), "w", encoding="utf-8") as f:
                    f.write(source + "\n")
                run = subprocess.run([sys.executable, CHECK, "check", folder], capture_output=True, text=True)
                self.assertEqual(run.returncode, code, run.stdout + run.stderr)
                self.assertIn(line, [l.replace(folder + "/", "") for l in run.stdout.splitlines()], run.stdout)


if __name__ == "__main__":
    unittest.main()
