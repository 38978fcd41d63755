// Routes every corpus scene with our router (through the scene dump program) and with the
// reference router, checks the properties of our routes and compares lengths and bends:
//   per line:  length <= 1.3 x the reference's + 48, bends <= the reference's + 2
//   per scene: total length within +-10 %, total bends <= 1.1 x the reference's
// The reference slides end segments off the ports, so its ends are not compared. Prints both
// routers' times. known.json beside this script holds, per scene, how many of these checks our
// router is known to miss today; a scene fails when it misses more.
// Usage: node compare.mjs DUMP_PROGRAM CORPUS_DIR [SCENE...]
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { AvoidLib } from 'libavoid-js';

const [dump, corpus, ...only] = process.argv.slice(2);
if (!dump || !corpus) {
  console.error('usage: node compare.mjs DUMP_PROGRAM CORPUS_DIR [SCENE...]');
  process.exit(2);
}
// The largest scene takes the reference router long; it runs only when named.
const scenes = only.length
  ? only
  : readdirSync(corpus).filter((f) => f.endsWith('.json')).map((f) => f.slice(0, -5)).filter((n) => !n.startsWith('grid2000'));

const known = JSON.parse(readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'known.json'), 'utf8'));

await AvoidLib.load();
const Avoid = AvoidLib.getInstance();

const UP = 1, DOWN = 2, LEFT = 4, RIGHT = 8;
const opposite = { [UP]: DOWN, [DOWN]: UP, [LEFT]: RIGHT, [RIGHT]: LEFT };

function heading(a, b) {
  if (a[0] === b[0]) return b[1] < a[1] ? UP : DOWN;
  return b[0] < a[0] ? LEFT : RIGHT;
}
function allows(flags, d) { return (flags & 15) === 0 || (flags & d) !== 0; }
function lengthOf(ps) {
  let total = 0;
  for (let i = 1; i < ps.length; ++i) total += Math.abs(ps[i][0] - ps[i - 1][0]) + Math.abs(ps[i][1] - ps[i - 1][1]);
  return total;
}
function bendsOf(ps) { return Math.max(0, ps.length - 2); }

// Where an end leaves the (grown) obstacles holding it, heading d.
function leave(p, d, grown) {
  let [x, y] = p;
  for (let moved = true, round = 0; moved && round <= grown.length; ++round) {
    moved = false;
    for (const r of grown) {
      if (x < r.x1 || x > r.x2 || y < r.y1 || y > r.y2) continue;
      if (d === RIGHT && r.x2 > x) { x = r.x2; moved = true; }
      if (d === LEFT && r.x1 < x) { x = r.x1; moved = true; }
      if (d === DOWN && r.y2 > y) { y = r.y2; moved = true; }
      if (d === UP && r.y1 < y) { y = r.y1; moved = true; }
    }
  }
  return [x, y];
}

function routeFault(line, ps, grown, routed) {
  const s = [line.sx, line.sy], t = [line.tx, line.ty];
  if (ps.length < 2) return `${ps.length} points`;
  if (ps[0][0] !== s[0] || ps[0][1] !== s[1] || ps.at(-1)[0] !== t[0] || ps.at(-1)[1] !== t[1]) return 'ends moved';
  if (s[0] === t[0] && s[1] === t[1]) return ps.length === 2 ? '' : 'coincident ends, more than two points';
  for (let i = 1; i < ps.length; ++i) {
    const a = ps[i - 1], b = ps[i];
    if (a[0] === b[0] && a[1] === b[1]) return 'zero-length segment';
    if (a[0] !== b[0] && a[1] !== b[1]) return 'not orthogonal';
    if (i >= 2 && (ps[i - 2][0] === a[0]) === (a[0] === b[0])) return 'collinear neighbours';
  }
  const first = heading(ps[0], ps[1]), last = heading(ps.at(-2), ps.at(-1));
  if (!allows(line.sdir, first)) return 'first segment in a wrong direction';
  if (!allows(line.tdir, opposite[last])) return 'last segment in a wrong direction';
  if (!routed) return '';
  const out = leave(s, first, grown), into = leave(t, opposite[last], grown);
  const dist = (a, b) => Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]);
  for (let i = 1; i < ps.length; ++i) {
    let a = ps[i - 1], b = ps[i];
    if (i === 1 && i === ps.length - 1) {
      if (dist(a, out) >= dist(a, b) || dist(b, into) >= dist(a, b)) continue;
      a = out; b = into;
    } else if (i === 1) {
      if (dist(a, out) > dist(a, b)) return 'second segment inside the source obstacle';
      a = out;
    } else if (i === ps.length - 1) {
      if (dist(b, into) > dist(a, b)) return 'last segment starts inside the target obstacle';
      b = into;
    }
    const x1 = Math.min(a[0], b[0]), x2 = Math.max(a[0], b[0]), y1 = Math.min(a[1], b[1]), y2 = Math.max(a[1], b[1]);
    for (const r of grown) {
      const tol = 1e-6 * (1 + Math.abs(r.x1) + Math.abs(r.x2) + Math.abs(r.y1) + Math.abs(r.y2));
      // Enters the open inside: overlap where the segment has a length, inside where it is a point.
      const enters = (from, to, low, high) => (from === to ? from > low + tol && from < high - tol : Math.min(to, high) - Math.max(from, low) > tol);
      if (enters(x1, x2, r.x1, r.x2) && enters(y1, y2, r.y1, r.y2)) return `segment ${i} too close to an obstacle`;
    }
  }
  return '';
}

function overlaps(lines, routes) {
  const pieces = [];
  routes.forEach((ps, l) => {
    for (let i = 1; i < ps.length; ++i) {
      const a = ps[i - 1], b = ps[i];
      const h = a[1] === b[1];
      pieces.push({ l, h, at: h ? a[1] : a[0], from: Math.min(h ? a[0] : a[1], h ? b[0] : b[1]), to: Math.max(h ? a[0] : a[1], h ? b[0] : b[1]), a, b });
    }
  });
  pieces.sort((p, q) => (p.h - q.h) || (p.at - q.at) || (p.from - q.from));
  const same = (p, q) => p[0] === q[0] && p[1] === q[1];
  const ends = (l) => [[lines[l].sx, lines[l].sy], [lines[l].tx, lines[l].ty]];
  let count = 0;
  for (let i = 0; i < pieces.length; ++i) {
    for (let j = i + 1; j < pieces.length && pieces[j].h === pieces[i].h && pieces[j].at === pieces[i].at && pieces[j].from < pieces[i].to; ++j) {
      const p = pieces[i], q = pieces[j];
      if (p.l === q.l || Math.min(p.to, q.to) - Math.max(p.from, q.from) <= 1e-6) continue;
      const shared = ends(p.l).some((e) => ends(q.l).some((f) => same(e, f) && (same(p.a, e) || same(p.b, e)) && (same(q.a, e) || same(q.b, e))));
      if (!shared) ++count;
    }
  }
  return count;
}

function oracle(scene) {
  const router = new Avoid.Router(Avoid.RouterFlag.OrthogonalRouting);
  for (const [k, v] of Object.entries(scene.settings?.parameters ?? {})) router.setRoutingParameter(Number(k), v);
  for (const [k, v] of Object.entries(scene.settings?.options ?? {})) router.setRoutingOption(Number(k), v);
  const shapes = new Map();
  for (const s of scene.shapes) shapes.set(s.id, router.addShape({ x: s.x1, y: s.y1, width: s.x2 - s.x1, height: s.y2 - s.y1 }));
  const conns = scene.lines.map((l) => {
    const c = router.addConnector({ x: l.sx, y: l.sy, directions: l.sdir }, { x: l.tx, y: l.ty, directions: l.tdir });
    c.setRoutingType(Avoid.ConnType.ConnType_Orthogonal);
    c.setHateCrossings(true);
    return c;
  });
  let callbacks = 0;
  for (const c of conns) c.setCallback(() => { ++callbacks; });
  let start = performance.now();
  router.processTransaction();
  let ms = performance.now() - start;
  const fullMs = ms;
  if (scene.move) {
    const s = scene.shapes.find((x) => x.id === scene.move.shape);
    callbacks = 0;
    router.moveShape(shapes.get(s.id), { x: s.x1 + scene.move.dx, y: s.y1 + scene.move.dy, width: s.x2 - s.x1, height: s.y2 - s.y1 });
    start = performance.now();
    router.processTransaction();
    ms = performance.now() - start;
  }
  const routes = conns.map((c) => c.displayRoute().map((p) => [p.x, p.y]));
  router.delete();
  return { fullMs, ms, routes, callbacks };
}

let failures = 0;
for (const name of scenes) {
  const scene = JSON.parse(readFileSync(join(corpus, name + '.json'), 'utf8'));
  const run = spawnSync(dump, [join(corpus, name + '.json')], { encoding: 'utf8', maxBuffer: 1 << 28 });
  if (run.status !== 0) {
    console.log(`${name}: our router failed: ${run.stderr}`);
    ++failures;
    continue;
  }
  const ours = JSON.parse(run.stdout);
  const ref = oracle(scene);
  // The moved scene's shapes as they are after the move.
  const shapes = scene.shapes.map((s) => (scene.move && s.id === scene.move.shape ? { x1: s.x1 + scene.move.dx, y1: s.y1 + scene.move.dy, x2: s.x2 + scene.move.dx, y2: s.y2 + scene.move.dy } : s));
  const buffer = scene.settings?.parameters?.['6'] ?? 0;
  const grown = shapes.map((s) => ({ x1: s.x1 - buffer, y1: s.y1 - buffer, x2: s.x2 + buffer, y2: s.y2 + buffer }));
  const problems = [];
  let worstLength = { ratio: 0 }, worstBends = { extra: -Infinity };
  let ourLength = 0, refLength = 0, ourBends = 0, refBends = 0;
  scene.lines.forEach((line, i) => {
    const ps = ours.lines[i].points;
    const fault = routeFault(line, ps, grown, ours.lines[i].routed);
    if (fault) problems.push(`line ${line.id}: ${fault}`);
    const l = lengthOf(ps), rl = lengthOf(ref.routes[i]);
    const b = bendsOf(ps), rb = bendsOf(ref.routes[i]);
    ourLength += l; refLength += rl; ourBends += b; refBends += rb;
    if (l > 1.3 * rl + 48) problems.push(`line ${line.id}: length ${l} > 1.3 x ${rl} + 48`);
    if (b > rb + 2) problems.push(`line ${line.id}: ${b} bends > ${rb} + 2`);
    if (l / Math.max(rl, 1) > worstLength.ratio) worstLength = { ratio: l / Math.max(rl, 1), id: line.id, l, rl };
    if (b - rb > worstBends.extra) worstBends = { extra: b - rb, id: line.id, b, rb };
  });
  const overlapCount = overlaps(scene.lines, ours.lines.map((x) => x.points));
  if (overlapCount) problems.push(`${overlapCount} pairs of segments of different lines on one line`);
  if (Math.abs(ourLength - refLength) > 0.1 * refLength) problems.push(`total length ${ourLength} not within 10 % of ${refLength}`);
  if (ourBends > 1.1 * refBends) problems.push(`total bends ${ourBends} > 1.1 x ${refBends}`);
  console.log(`${name}: length ${(ourLength / refLength).toFixed(3)} x reference, bends ${ourBends} vs ${refBends}; ` +
    `worst line length ${worstLength.id} (${worstLength.l} vs ${worstLength.rl}), worst bends ${worstBends.id} (${worstBends.b} vs ${worstBends.rb}); ` +
    `time ${ours.ms.toFixed(2)} ms vs reference ${ref.ms.toFixed(2)} ms` +
    (scene.move ? ` after the move (full ${ours.fullMs.toFixed(2)} vs ${ref.fullMs.toFixed(2)} ms), callbacks ${ours.changed} vs ${ref.callbacks}` : ''));
  for (const p of problems.slice(0, 10)) console.log(`  ${p}`);
  if (problems.length > 10) console.log(`  ... ${problems.length - 10} more`);
  const allowed = known[name] ?? 0;
  if (problems.length > allowed) {
    console.log(`  FAIL: ${problems.length} checks missed, ${allowed} known`);
    ++failures;
  } else if (problems.length < allowed) {
    console.log(`  ${problems.length} checks missed, fewer than the ${allowed} known: lower known.json`);
  }
}
process.exit(failures ? 1 : 0);
