#!/usr/bin/env python3
"""Runs the interpreter program on one example project, the way a newcomer does, and checks that
the run reports global variables, ends by itself and exits with code 0; with --expect, also that
the last value reported of a global variable lies in a range."""

import argparse
import re
import subprocess
import sys

OUTPUT_LINE = re.compile(r"^## .+;;.* ##$")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the built vantel_interpreter")
    parser.add_argument("--project", required=True, help="the example project file")
    parser.add_argument("--interval", type=int, default=50, help="output interval in ms")
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds the run may take")
    parser.add_argument("--expect", action="append", default=[], metavar="NAME=LOW:HIGH",
                        help="the last value reported of the global variable NAME lies in [LOW, HIGH]")
    args = parser.parse_args()

    command = [args.program, "--global-variable-output-interval", str(args.interval), "-f", args.project]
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
    if run.returncode != 0:
        failures.append("exit code %d, expected 0" % run.returncode)
    if "Program terminated." not in lines:
        failures.append('no line "Program terminated."')
    reports = [line for line in lines if OUTPUT_LINE.match(line)]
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
    print("%s: exit code 0, %d output lines, ended by itself" % (args.project, len(reports)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
