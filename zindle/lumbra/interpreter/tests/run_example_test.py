#!/usr/bin/env python3
"""The example check itself: run_example.py against stub programs that stand in for the interpreter.
Each stub prints a given standard output and error, writes given files beside itself and ends with a
given code; the check must pass the stubs that keep an example's promise and fail every other one
(a text on the wrong stream, a wrong exit code, a missing report, file or column)."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_example.py")

GOOD_RUN = "Project ready!\nStarting simulation!\n## x;;5 ##\n## y;;-2.5 ##\nProgram terminated.\n"
REFUSED = 'Device "Robot" could not be connected: No robot is known at the address "myrobot"'


class Stub:
    def __init__(self, out="", err="", code=0, files=None, hang=False):
        self.out, self.err, self.code, self.files, self.hang = out, err, code, files or {}, hang


# (name, the stub, the check's options, whether the check must pass)
CASES = [
    ("a run that keeps its promise", Stub(GOOD_RUN), ["--expect", "x=4:6", "--expect", "y=-3:-2"], True),
    ("a value outside its range", Stub(GOOD_RUN), ["--expect", "x=6:7"], False),
    ("no report of an expected variable", Stub(GOOD_RUN), ["--expect", "z=0:1"], False),
    ("exit code 5 where 0 is expected", Stub(GOOD_RUN, code=5), [], False),
    ("exit code 0 where 3 is expected", Stub(GOOD_RUN), ["--expect-exit", "3"], False),
    ("the reason on standard error", Stub(err=REFUSED + "\n", code=3),
     ["--expect-exit", "3", "--expect-stderr", REFUSED], True),
    ("the reason on standard output only", Stub(out=REFUSED + "\n", code=3),
     ["--expect-exit", "3", "--expect-stderr", REFUSED], False),
    ("the reason with the wrong exit code", Stub(err=REFUSED + "\n", code=5),
     ["--expect-exit", "3", "--expect-stderr", REFUSED], False),
    ("a refused text on standard output", Stub(out="Successfully connected to all devices.\n", code=3),
     ["--expect-exit", "3", "--refuse-stdout", "Successfully connected to all devices."], False),
    ("no line Program terminated.", Stub("## x;;5 ##\n"), [], False),
    ("no report at all", Stub("Program terminated.\n"), [], False),
    ("an expected text missing from standard output", Stub(GOOD_RUN), ["--expect-stdout", "Done!"], False),
    ("an expected text on standard error instead", Stub(GOOD_RUN, err="Done!\n"),
     ["--expect-stdout", "Done!"], False),
    ("the file as promised", Stub(GOOD_RUN, files={"log.txt": "1\t2\t3\n4\t5\t6\n"}),
     ["--check-file", "log.txt", "--rows", "2:2", "--columns", "3", "--last-row", "3:5,5:5,6:7"], True),
    ("no file written", Stub(GOOD_RUN), ["--check-file", "log.txt", "--rows", "1:5"], False),
    ("a row with a missing column", Stub(GOOD_RUN, files={"log.txt": "1\t2\t3\n4\t5\n"}),
     ["--check-file", "log.txt", "--columns", "3"], False),
    ("too few rows", Stub(GOOD_RUN, files={"log.txt": "1\t2\t3\n"}),
     ["--check-file", "log.txt", "--rows", "2:9"], False),
    ("a row that holds no numbers", Stub(GOOD_RUN, files={"log.txt": "1\tx\t3\n"}),
     ["--check-file", "log.txt", "--columns", "3"], False),
    ("a last row outside its ranges", Stub(GOOD_RUN, files={"log.txt": "1\t2\t3\n"}),
     ["--check-file", "log.txt", "--last-row", "0:2,0:2,0:2"], False),
    ("a run that does not end", Stub(GOOD_RUN, hang=True), ["--timeout", "2"], False),
]


def write_stub(folder, stub):
    path = os.path.join(folder, "vantel_interpreter")
    lines = [
        "#!" + sys.executable,
        "import os, sys, time",
        "here = os.path.dirname(os.path.abspath(__file__))",
        "for name, text in %r.items():" % stub.files,
        "    with open(os.path.join(here, name), 'w') as f:",
        "        f.write(text)",
        "sys.stdout.write(%r)" % stub.out,
        "sys.stderr.write(%r)" % stub.err,
        "sys.stdout.flush()",
        "sys.stderr.flush()",
    ]
    if stub.hang:
        # Ends when the check kills it.
        lines.append("while True:\n    time.sleep(1)")
    lines.append("sys.exit(%d)" % stub.code)
    with open(path, "w") as script:
        script.write("\n".join(lines) + "\n")
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


class RunExampleTest(unittest.TestCase):
    def test_each_stub(self):
        for name, stub, options, passes in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                program = write_stub(folder, stub)
                project = os.path.join(folder, "example.vtp2")
                open(project, "w").close()
                check = subprocess.run([sys.executable, CHECK, "--program", program, "--project", project]
                                       + options, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                       universal_newlines=True, timeout=60)
                if passes:
                    self.assertEqual(0, check.returncode, "the check refused: " + check.stdout)
                else:
                    self.assertEqual(1, check.returncode, "the check let it pass: " + check.stdout)
                    self.assertIn("FAILED: ", check.stdout)


if __name__ == "__main__":
    unittest.main()
