"""Loads the hostile test documents under strace and checks that the process opened no file
outside the registered schema folder and the documents' folder, and connected nowhere."""
import os
import re
import subprocess
import sys
import tempfile

tests, fixtures = sys.argv[1], os.path.realpath(sys.argv[2])

# LeakSanitizer stops the world with ptrace, which a process already traced cannot do; leaks are
# checked by the untraced test run.
env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")

with tempfile.TemporaryDirectory() as out:
    trace = os.path.join(out, "trace")
    run = subprocess.run(
        ["strace", "-f", "-qq", "-e", "trace=openat,connect", "-o", trace, tests,
         "--gtest_filter=XmlSerializer.BadDocumentsFailToLoad:XmlSerializer.LoadsValidDocumentWithoutComments"],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    if run.returncode != 0:
        print(run.stdout)
        sys.exit("the traced tests failed")
    lines = open(trace).read().splitlines()

opened = [m.group(1) for m in (re.search(r'openat\([^,]+, "([^"]*)"', line) for line in lines) if m]
connects = [line for line in lines if "connect(" in line]
allowed = (os.path.join(fixtures, "schema") + os.sep, os.path.join(fixtures, "docs") + os.sep)
# Documents and schemas the process opened: anything of the kinds a document can name.
xml_like = [path for path in opened if re.search(r"\.(xml|xsd|txt)$", path)]
stray = [path for path in xml_like if not os.path.realpath(path).startswith(allowed)]
# Only schemas are ever resolved; entity and DTD targets stay unopened even beside a document.
stray += [path for path in xml_like if path.endswith(".txt")]

if not opened:
    sys.exit("strace recorded no file access; the trace is not trustworthy")
if stray or connects:
    print("files outside the registered folders:", *stray, sep="\n  ")
    print("connections:", *connects, sep="\n  ")
    sys.exit(1)
print(f"{len(xml_like)} document and schema opens, all inside {fixtures}; no connections")
