#!/usr/bin/env python3
"""Runs the interpreter program on one example project, the way a newcomer does, and checks that
the run reports global variables, ends by itself and exits with code 0; with --expect, also that
the last value reported of a global variable lies in a range.

With --build-tree and --targets the program runs in a copy of the build tree's installation that
holds only what those targets build (their programs and libraries in bin/, beside the data
folders), so that a library that the targets leave out is missing as on a fresh clone; --leave-out
drops one more library from that copy. With --expect-exit the run must end with that code instead
(and nothing is required of its reports), --expect-stderr names a text its standard error holds
and --refuse-stdout one its standard output does not."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

OUTPUT_LINE = re.compile(r"^## .+;;.* ##$")
# The folders beside bin/ where the programs look for their data by default.
DATA_FOLDERS = ("config", "schema", "runtime", "units", "devices", "user")


def built_files(build, targets):
    """The files in bin/ that building the targets makes: the programs and libraries their link
    steps write, and the links that name those files."""
    commands = subprocess.run(["ninja", "-C", build, "-t", "commands"] + targets, check=True,
                              stdout=subprocess.PIPE, universal_newlines=True).stdout
    made = set(os.path.basename(path) for path in re.findall(r" -o bin/(\S+)", commands))
    bin_folder = os.path.join(build, "bin")
    names = set(made)
    for name in os.listdir(bin_folder):
        path = os.path.join(bin_folder, name)
        if os.path.islink(path) and os.path.basename(os.path.realpath(path)) in made:
            names.add(name)
    return names


def stage(build, targets, leave_out, folder):
    """Lays out bin/ with what the targets build (less the left-out files) and the data folders."""
    names = built_files(build, targets) - set(leave_out)
    os.makedirs(os.path.join(folder, "bin"))
    for name in sorted(names):
        source = os.path.join(build, "bin", name)
        if os.path.exists(source):
            # Copies, not links: a library loaded through a link would find its neighbours (and the
            # plug-in loader its folder) in the build tree again.
            shutil.copy2(source, os.path.join(folder, "bin", name), follow_symlinks=not os.path.islink(source))
    for data in DATA_FOLDERS:
        source = os.path.join(build, data)
        if os.path.isdir(source):
            shutil.copytree(source, os.path.join(folder, data), symlinks=True)
    return os.path.join(folder, "bin", "vantel_interpreter")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", help="the built vantel_interpreter (without --build-tree)")
    parser.add_argument("--build-tree", help="run in a copy holding only what --targets build")
    parser.add_argument("--targets", nargs="+", default=[], help="the build targets of that copy")
    parser.add_argument("--leave-out", action="append", default=[], metavar="FILE",
                        help="a file of bin/ the copy does not get")
    parser.add_argument("--project", required=True, help="the example project file")
    parser.add_argument("--interval", type=int, default=50, help="output interval in ms")
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds the run may take")
    parser.add_argument("--set", action="append", default=[], metavar="NAME=VALUE",
                        help="a --set option of the program")
    parser.add_argument("--expect", action="append", default=[], metavar="NAME=LOW:HIGH",
                        help="the last value reported of the global variable NAME lies in [LOW, HIGH]")
    parser.add_argument("--expect-exit", type=int, help="the run ends with this code instead of 0")
    parser.add_argument("--expect-stderr", action="append", default=[], metavar="TEXT",
                        help="a text that standard error holds")
    parser.add_argument("--refuse-stdout", action="append", default=[], metavar="TEXT",
                        help="a text that standard output does not hold")
    args = parser.parse_args()

    work = None
    program = args.program
    if args.build_tree:
        work = tempfile.mkdtemp(prefix="vantel_example_tree_")
        program = stage(args.build_tree, args.targets, args.leave_out, work)
    try:
        return run(args, program)
    finally:
        if work:
            shutil.rmtree(work, ignore_errors=True)


def run(args, program):
    command = [program, "--global-variable-output-interval", str(args.interval), "-f", args.project]
    if args.set:
        command += ["--set"] + args.set
    try:
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=args.timeout)
    except subprocess.TimeoutExpired as expired:
        sys.stdout.write((expired.stdout or b"").decode("utf-8", "replace"))
        sys.stderr.write((expired.stderr or b"").decode("utf-8", "replace"))
        print("FAILED: the run did not end within %g s" % args.timeout)
        return 1
    out = run.stdout.decode("utf-8", "replace")
    err = run.stderr.decode("utf-8", "replace")
    lines = out.splitlines()

    failures = []
    expected_exit = 0 if args.expect_exit is None else args.expect_exit
    if run.returncode != expected_exit:
        failures.append("exit code %d, expected %d" % (run.returncode, expected_exit))
    for text in args.expect_stderr:
        if text not in err:
            failures.append("standard error lacks %r" % text)
    for text in args.refuse_stdout:
        if text in out:
            failures.append("standard output holds %r" % text)
    reports = [line for line in lines if OUTPUT_LINE.match(line)]
    if args.expect_exit is None:
        if "Program terminated." not in lines:
            failures.append('no line "Program terminated."')
        if not reports:
            failures.append('no output line "## <name>;;<value> ##"')
    last = {}
    for report in reports:
        name, _, value = report[3:-3].partition(";;")
        last[name] = value
    for expect in args.expect:
        name, _, bounds = expect.partition("=")
        low, _, high = bounds.partition(":")
        try:
            value = float(last[name])
        except (KeyError, ValueError):
            failures.append("no number reported for %s (%r)" % (name, last.get(name)))
            continue
        if not float(low) <= value <= float(high):
            failures.append("%s is %g, expected %s to %s" % (name, value, low, high))

    if failures:
        sys.stdout.write(out)
        sys.stderr.write(err)
        for failure in failures:
            print("FAILED: " + failure)
        return 1
    print("%s: exit code %d, %d output lines%s" % (args.project, run.returncode, len(reports),
                                                  ", ended by itself" if args.expect_exit is None else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
