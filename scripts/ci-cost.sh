#!/usr/bin/env bash
# Measures what a cold CI run costs: clones the committed tree into a fresh folder, runs .ci/run
# there with the compiler cache disabled, and prints the wall time, the CPU minutes of every
# process it started, and the five slowest compile units, link steps and test programs.
#
#   scripts/ci-cost.sh                 measure HEAD of this repository
#   scripts/ci-cost.sh REV             measure another commit
#   VANTEL_COST_DIR=DIR                clone into DIR (default: a new folder under /tmp); kept
#                                      afterwards, so the logs can be read again
#   VANTEL_COST_CACHE=1                keep the compiler cache on (a warm run, for comparison)
#   VANTEL_COST_CPUS=0,1               run on these cores only (taskset), with as many build and
#                                      test jobs: what a small machine takes
#
# The figures for each step are wall times taken while the other steps run beside it: they rank
# the steps, they do not add up to the CPU total.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
REV="${1:-HEAD}"
DIR="${VANTEL_COST_DIR:-$(mktemp -d /tmp/vantel-ci-cost.XXXXXX)}"

rm -rf "$DIR"
git clone -q "$ROOT" "$DIR"
git -C "$DIR" checkout -q "$(git -C "$ROOT" rev-parse "$REV")"

if [ "${VANTEL_COST_CACHE:-0}" != "1" ]; then
  export CCACHE_DISABLE=1
fi

pin=()
if [ -n "${VANTEL_COST_CPUS:-}" ]; then
  pin=(taskset -c "$VANTEL_COST_CPUS")
  VANTEL_JOBS="$("${pin[@]}" nproc)"
  export VANTEL_JOBS
fi

echo "Cold CI run of $(git -C "$DIR" rev-parse --short HEAD) in $DIR (log: $DIR/ci.log)"
status=0
TIMEFORMAT=$'%R %U %S'
{ time (cd "$DIR" && CI=true "${pin[@]}" bash .ci/run </dev/null >"$DIR/ci.log" 2>&1); } 2>"$DIR/time.txt" || status=$?
read -r wall user sys <"$DIR/time.txt"

python3 - "$DIR" "$wall" "$user" "$sys" "$status" <<'EOF'
import os, re, sys, collections

top, wall, user, sys_, status = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
print(f"\nexit status {status}")
print(f"wall time        {wall / 60:7.1f} min")
print(f"CPU time         {(user + sys_) / 60:7.1f} min (user {user / 60:.1f}, system {sys_ / 60:.1f})")

trees = [d for d in sorted(os.listdir(top)) if d.startswith("build") and os.path.isfile(os.path.join(top, d, ".ninja_log"))]

def steps(tree):
    # .ninja_log: start ms, end ms, mtime, output, hash; a rebuilt output keeps its last line.
    last = {}
    with open(os.path.join(top, tree, ".ninja_log")) as f:
        for line in f:
            if line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 4:
                last[parts[3]] = (int(parts[1]) - int(parts[0])) / 1000.0
    return last

compiles, links = [], []
for tree in trees:
    for out, secs in steps(tree).items():
        name = f"{tree}/{out}"
        if out.endswith(".o"):
            compiles.append((secs, name))
        elif re.search(r"(^|/)(bin|tests|bench)/[^/]+$", out) and not out.endswith((".xml", ".xsd", ".ini", ".qm")):
            links.append((secs, name))

def show(title, rows, unit="s"):
    print(f"\n{title}")
    for secs, name in sorted(rows, reverse=True)[:5]:
        print(f"  {secs:8.1f} {unit}  {name}")

print(f"\ncompile units: {len(compiles)}, link steps: {len(links)}, "
      f"compile time summed {sum(s for s, _ in compiles) / 60:.1f} min, "
      f"link time summed {sum(s for s, _ in links) / 60:.1f} min")
show("slowest compile units (wall s)", compiles)
show("slowest link steps (wall s)", links)

# Test programs: CTest's log names each test's command line and its time.
programs = collections.defaultdict(float)
counts = collections.Counter()
for tree in trees:
    log = os.path.join(top, tree, "Testing", "Temporary", "LastTest.log")
    if not os.path.isfile(log):
        continue
    command = None
    with open(log, errors="replace") as f:
        for line in f:
            m = re.match(r'Command: "([^"]+)"', line)
            if m:
                command = f"{tree}/{os.path.basename(m.group(1))}"
                continue
            m = re.match(r'"[^"]*" end time: ', line)
            m = m or re.match(r"Test time = +([0-9.]+) sec", line)
            if m and command and m.groups():
                programs[command] += float(m.group(1))
                counts[command] += 1
                command = None
print(f"\ntests run: {sum(counts.values())}, test time summed {sum(programs.values()) / 60:.1f} min")
print("slowest test programs (summed test time)")
for name, secs in sorted(programs.items(), key=lambda kv: -kv[1])[:5]:
    print(f"  {secs:8.1f} s  {name} ({counts[name]} tests)")
sys.exit(status)
EOF
