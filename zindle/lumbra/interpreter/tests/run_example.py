#!/usr/bin/env python3
"""Runs the interpreter program on one example project, the way a newcomer does, and checks that
the run reports global variables, ends by itself and exits with code 0; with --expect, also that
the last value reported of a global variable lies in a range.

With --build-tree and --targets the program runs in a copy of the build tree's installation that
holds only what those targets build (their programs and libraries in bin/, beside the data
folders), so that a library that the targets leave out is missing as on a fresh clone; --leave-out
drops one more library from that copy. With --expect-exit the run must end with that code instead
(and nothing is required of its reports), --expect-stderr names a text its standard error holds
and --refuse-stdout one its standard output does not.

What the example promises its user is checked from what the run shows: --expect-stdout names a
text its standard output holds; --check-file reads a file the run wrote (relative to the program's
folder, where the program runs) and checks its rows (--rows, --columns, --last-row); --opcua-client
reads OPC UA nodes of the run's server with node-opcua-client while it runs (the server's port
is set to a free one with --opcua-port-setting) until every --opcua-expect holds. --partner runs
a second project beside it (a data exchange server and its client) with a home folder of its
own, started before the project (--partner-first) or after it, once the other's run has
started; --free-port-setting gives both the same free port, and --partner-expect
checks the partner's last values as --expect does the project's."""

import argparse
import json
import os
import socket
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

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
    parser.add_argument("--expect-stdout", action="append", default=[], metavar="TEXT",
                        help="a text that standard output holds")
    parser.add_argument("--check-file", metavar="FILE",
                        help="a file the run writes, relative to the program's folder")
    parser.add_argument("--rows", metavar="LOW:HIGH", help="the file's number of rows")
    parser.add_argument("--columns", type=int, help="the number of tab-separated numbers of each row")
    parser.add_argument("--last-row", metavar="LOW:HIGH,...", help="the ranges of the last row's numbers")
    parser.add_argument("--partner", metavar="PROJECT", help="a project run beside this one")
    parser.add_argument("--partner-first", action="store_true", help="the partner starts first")
    parser.add_argument("--partner-set", action="append", default=[], metavar="NAME=VALUE",
                        help="a --set option of the partner's run")
    parser.add_argument("--partner-expect", action="append", default=[], metavar="NAME=LOW:HIGH",
                        help="the last value reported by the partner of the global variable NAME")
    parser.add_argument("--free-port-setting", action="append", default=[], metavar="[partner:]NAME=TEXT",
                        help="a --set option whose TEXT's {port} is a free port, the same for every such option")
    parser.add_argument("--opcua-client", metavar="FOLDER",
                        help="the folder of the OPC UA client driver (driver.js with node_modules)")
    parser.add_argument("--opcua-port-setting", metavar="DEVICE:VARIABLE",
                        help="the --set name of the server's port, given a free port")
    parser.add_argument("--opcua-expect", action="append", default=[], metavar="NAME=LOW:HIGH",
                        help="a value the client reads during the run from the node of that name in namespace 1")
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


def in_range(value, bounds):
    low, _, high = bounds.partition(":")
    return float(low) <= value <= float(high)


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class OpcUaWatch:
    """Reads the expected nodes over and over while the run goes on, until each held once."""

    def __init__(self, folder, port, expectations, pki):
        self.pending = dict(expectation.split("=", 1) for expectation in expectations)
        self.seen = {}
        self.problem = None
        environment = dict(os.environ, OPCUA_PKI_DIR=pki)
        self.driver = subprocess.Popen(["node", os.path.join(folder, "driver.js")], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                       universal_newlines=True, env=environment)
        self.url = "opc.tcp://127.0.0.1:%d" % port
        self.thread = threading.Thread(target=self.watch, daemon=True)
        self.done = threading.Event()

    def wait_ready(self):
        """The client has started (node takes a while): the run starts after it."""
        self.ready = json.loads(self.driver.stdout.readline() or "{}").get("ready")

    def ask(self, command):
        self.driver.stdin.write(command + "\n")
        self.driver.stdin.flush()
        return json.loads(self.driver.stdout.readline() or "{}")

    def watch(self):
        try:
            if not self.ready:
                self.problem = "the OPC UA client did not start"
                return
            # The server is up once the devices are connected: until then the connection is refused.
            while not self.done.is_set() and not self.ask("connect " + self.url).get("ok"):
                time.sleep(0.1)
            while self.pending and not self.done.is_set():
                for node, bounds in list(self.pending.items()):
                    reply = self.ask("read ns=1;s=" + node)
                    try:
                        value = float(reply.get("value"))
                    except (TypeError, ValueError):
                        continue
                    self.seen.setdefault(node, []).append(value)
                    if in_range(value, bounds):
                        del self.pending[node]
                time.sleep(0.05)
            self.ask("close")
        except (OSError, ValueError) as error:
            self.problem = "the OPC UA client failed: %s" % error

    def finish(self):
        self.done.set()
        self.thread.join(30)
        self.driver.kill()
        self.driver.wait()
        failures = [self.problem] if self.problem else []
        for node, bounds in self.pending.items():
            failures.append("the OPC UA node %s never read %s (read: %s)" % (node, bounds, self.seen.get(node, [])))
        return failures


class Started:
    """A run of the program whose standard output is read as it comes, so that another run can
    wait until this one has started."""

    def __init__(self, command, home):
        environment = dict(os.environ)
        if home:
            os.makedirs(home, exist_ok=True)
            environment["HOME"] = home
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment)
        self.lines = []
        self.connected = threading.Event()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        self.errors = []
        self.error_reader = threading.Thread(target=lambda: self.errors.append(self.process.stderr.read()),
                                             daemon=True)
        self.error_reader.start()

    def read(self):
        for raw in self.process.stdout:
            line = raw.decode("utf-8", "replace")
            self.lines.append(line)
            # Its devices are connected and listening once the run has started.
            if line.startswith("Starting simulation!"):
                self.connected.set()
        self.connected.set()

    def wait_connected(self, timeout):
        return self.connected.wait(timeout)

    def finish(self, timeout):
        """Standard output and error, and whether the run ended in time (else it is killed)."""
        try:
            self.process.wait(timeout=timeout)
            ended = True
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            ended = False
        self.reader.join(10)
        self.error_reader.join(10)
        return "".join(self.lines), b"".join(self.errors).decode("utf-8", "replace"), ended


def last_reports(out):
    last = {}
    for line in out.splitlines():
        if OUTPUT_LINE.match(line):
            name, _, value = line[3:-3].partition(";;")
            last[name] = value
    return last


def expect_values(last, expectations, who):
    failures = []
    for expect in expectations:
        name, _, bounds = expect.partition("=")
        try:
            value = float(last[name])
        except (KeyError, ValueError):
            failures.append("no number reported for %s%s (%r)" % (name, who, last.get(name)))
            continue
        if not in_range(value, bounds):
            failures.append("%s%s is %g, expected %s" % (name, who, value, bounds.replace(":", " to ")))
    return failures


def run(args, program):
    command = [program, "--global-variable-output-interval", str(args.interval), "-f", args.project]
    settings = list(args.set)
    partner_settings = list(args.partner_set)
    if args.free_port_setting:
        port = free_port()
        for setting in args.free_port_setting:
            text = setting.replace("{port}", str(port))
            if text.startswith("partner:"):
                partner_settings.append(text[len("partner:"):])
            else:
                settings.append(text)
    partner = None
    if args.partner:
        partner_command = [program, "--global-variable-output-interval", str(args.interval), "-f", args.partner]
        if partner_settings:
            partner_command += ["--set"] + partner_settings
        home = os.path.join(os.environ.get("HOME", tempfile.gettempdir()), "partner")
    watch = None
    if args.opcua_client:
        if not os.path.isfile(os.path.join(args.opcua_client, "node_modules", "node-opcua-client", "package.json")):
            print("SKIPPED: node-opcua-client is not installed in %s: run scripts/install-deps.sh" % args.opcua_client)
            return 77
        port = free_port()
        settings.append("%s=%d" % (args.opcua_port_setting, port))
        pki = tempfile.mkdtemp(prefix="vantel_example_pki_")
        watch = OpcUaWatch(args.opcua_client, port, args.opcua_expect, pki)
        watch.wait_ready()
    if settings:
        command += ["--set"] + settings
    if args.partner and args.partner_first:
        partner = Started(partner_command, home)
        partner.wait_connected(args.timeout)
    main = Started(command, None)
    if args.partner and not args.partner_first:
        main.wait_connected(args.timeout)
        partner = Started(partner_command, home)
    if watch:
        watch.thread.start()
    out, err, ended = main.finish(args.timeout)
    failures = []
    if partner:
        partner_out, partner_err, partner_ended = partner.finish(args.timeout)
        if not partner_ended or partner.process.returncode != 0:
            failures.append("the partner %s ended with %s" % (args.partner, partner.process.returncode
                                                               if partner_ended else "no end in time"))
        failures += expect_values(last_reports(partner_out), args.partner_expect, " (partner)")
        if failures:
            sys.stdout.write("The partner's output:\n" + partner_out)
            sys.stderr.write(partner_err)
    if not ended:
        sys.stdout.write(out)
        sys.stderr.write(err)
        for failure in failures:
            print("FAILED: " + failure)
        print("FAILED: the run did not end within %g s" % args.timeout)
        if watch:
            watch.finish()
        return 1
    lines = out.splitlines()
    process = main.process

    if watch:
        failures += watch.finish()
        shutil.rmtree(pki, ignore_errors=True)
    for text in args.expect_stdout:
        if text not in out:
            failures.append("standard output lacks %r" % text)
    if args.check_file:
        failures += check_file(os.path.join(os.path.dirname(program), args.check_file), args)
    expected_exit = 0 if args.expect_exit is None else args.expect_exit
    if process.returncode != expected_exit:
        failures.append("exit code %d, expected %d" % (process.returncode, expected_exit))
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
    failures += expect_values(last_reports(out), args.expect, "")

    if failures:
        sys.stdout.write(out)
        sys.stderr.write(err)
        for failure in failures:
            print("FAILED: " + failure)
        return 1
    print("%s: exit code %d, %d output lines%s" % (args.project, process.returncode, len(reports),
                                                  ", ended by itself" if args.expect_exit is None else ""))
    return 0


def check_file(path, args):
    """The rows of tab-separated numbers the run wrote to the file."""
    try:
        with open(path) as written:
            rows = [line.rstrip("\n").split("\t") for line in written]
    except OSError as error:
        return ["the run wrote no file %s (%s)" % (args.check_file, error)]
    failures = []
    if args.rows and not in_range(len(rows), args.rows):
        failures.append("%s has %d rows, expected %s" % (args.check_file, len(rows), args.rows))
    for number, row in enumerate(rows, 1):
        try:
            values = [float(value) for value in row]
        except ValueError:
            failures.append("row %d of %s holds no numbers: %r" % (number, args.check_file, row))
            continue
        if args.columns is not None and len(values) != args.columns:
            failures.append("row %d of %s has %d values, expected %d" % (number, args.check_file, len(values),
                                                                        args.columns))
    if args.last_row and rows:
        for column, (value, bounds) in enumerate(zip(rows[-1], args.last_row.split(",")), 1):
            try:
                number = float(value)
            except ValueError:
                continue
            if not in_range(number, bounds):
                failures.append("value %d of the last row of %s is %g, expected %s" % (column, args.check_file,
                                                                                    number, bounds))
    if failures:
        failures.append("%s:\n%s" % (args.check_file, "\n".join("\t".join(row) for row in rows)))
    return failures


if __name__ == "__main__":
    sys.exit(main())
