"""Checks the image library's pixel results against independent references.

Each input line is a JSON object with "op" and the operation's fields; byte
arrays are hexadecimal, rows without padding. Prints one line per failure and
a summary; exits 1 when anything failed.

  rgb2hsv, rgb2hls, hsv2rgb, hls2rgb  colorsys, channels times 255, +-1
  rgb2ycbcr, ycbcr2rgb                scikit-image, +-1
  label                               scipy.ndimage.label, 8-connected, equal
  min, max                            scipy.ndimage minimum/maximum_filter, valid region, equal
  sobelv, sobelh                      scipy.ndimage.correlate, clipped, numpy.pad(edge), equal
  hough                               scikit-image hough_line(_peaks), +-1 step
  match                               numpy normalised correlation coefficient
"""
import colorsys
import json
import sys

import numpy
from scipy import ndimage
from skimage.color import rgb2ycbcr, ycbcr2rgb
from skimage.transform import hough_line, hough_line_peaks


def image(hexbytes, width, height, channels):
    shape = (height, width, channels) if channels > 1 else (height, width)
    return numpy.frombuffer(bytes.fromhex(hexbytes), dtype=numpy.uint8).reshape(shape)


def colour(case):
    src = image(case["in"], case["width"], case["height"], 3).reshape(-1, 3) / 255.0
    got = image(case["out"], case["width"], case["height"], 3).reshape(-1, 3).astype(int)
    op = case["op"]
    if op == "rgb2ycbcr":
        expected = rgb2ycbcr(src.reshape(1, -1, 3)).reshape(-1, 3)
    elif op == "ycbcr2rgb":
        expected = numpy.clip(ycbcr2rgb(src.reshape(1, -1, 3) * 255.0).reshape(-1, 3), 0, 1) * 255.0
    else:
        function = {"rgb2hsv": colorsys.rgb_to_hsv, "rgb2hls": colorsys.rgb_to_hls,
                    "hsv2rgb": colorsys.hsv_to_rgb, "hls2rgb": colorsys.hls_to_rgb}[op]
        expected = numpy.array([function(*p) for p in src]) * 255.0
    difference = numpy.abs(got - expected)
    if op in ("rgb2hsv", "rgb2hls"):
        difference[:, 0] = numpy.minimum(difference[:, 0], 255.0 - difference[:, 0])
    worst = difference.max()
    return None if worst <= 1.0 else "%s differs by %.2f" % (op, worst)


def label(case):
    w, h = case["width"], case["height"]
    src = image(case["in"], w, h, 1)
    got = image(case["out"], w, h, 1)
    expected, count = ndimage.label(src != 0, structure=numpy.ones((3, 3)))
    if count != case["count"]:
        return "label count %d, scipy %d" % (case["count"], count)
    if not numpy.array_equal(expected, got):
        return "labels differ"
    centres = []
    for n in range(1, count + 1):
        rows, cols = numpy.nonzero(expected == n)
        centres.append([int(cols.sum()) // len(cols), int(rows.sum()) // len(rows)])
    if centres != case["centres"]:
        return "centres %s, scipy %s" % (case["centres"], centres)
    return None


def window(case):
    w, h, c, kw, kh = case["width"], case["height"], case["channels"], case["kw"], case["kh"]
    src = image(case["in"], w, h, c)
    size = (kh, kw, 1) if c > 1 else (kh, kw)
    function = ndimage.minimum_filter if case["op"] == "min" else ndimage.maximum_filter
    expected = function(src, size=size)[kh // 2:h - kh // 2, kw // 2:w - kw // 2]
    got = image(case["out"], w - kw + 1, h - kh + 1, c)
    return None if numpy.array_equal(expected, got) else "%s %dx%d differs" % (case["op"], kw, kh)


def sobel(case):
    w, h, c = case["width"], case["height"], case["channels"]
    src = image(case["in"], w, h, c).astype(numpy.int32)
    kernel = numpy.array([[-1, 0, 1], [-2, 0, 2], [-1, 0, 1]])
    if case["op"] == "sobelh":
        kernel = kernel.T
    pad = ((1, 1), (1, 1)) + (((0, 0),) if c > 1 else ())
    if case["replicate"]:
        src = numpy.pad(src, pad, mode="edge")
    planes = [src[:, :, i] for i in range(c)] if c > 1 else [src]
    out = [numpy.clip(ndimage.correlate(p, kernel), 0, 255)[1:-1, 1:-1] for p in planes]
    expected = numpy.stack(out, axis=2) if c > 1 else out[0]
    got = image(case["out"], expected.shape[1], expected.shape[0], c)
    return None if numpy.array_equal(expected.astype(numpy.uint8), got) else "%s differs" % case["op"]


def hough(case):
    w, h = case["width"], case["height"]
    src = image(case["in"], w, h, 1) != 0
    steps = case["angles"]
    thetas = numpy.arange(steps) * numpy.pi / steps
    accumulator, angles, dists = hough_line(src, theta=thetas)
    votes, peak_angles, peak_dists = hough_line_peaks(accumulator, angles, dists, num_peaks=len(case["lines"]),
                                                      threshold=case["threshold"])
    step = numpy.pi / steps
    for rho, theta in case["lines"]:
        if not any(abs(rho - d) <= 1.0 + 1e-6 and abs(theta - a) <= step + 1e-6 for d, a in zip(peak_dists, peak_angles)):
            return "line (%.1f, %.4f) not among scikit-image's %s" % (rho, theta, list(zip(peak_dists, peak_angles)))
    return None


def match(case):
    img = image(case["image"], case["width"], case["height"], 3).astype(numpy.float64)
    tpl = image(case["template"], case["tw"], case["th"], 3).astype(numpy.float64)
    th, tw = tpl.shape[:2]
    t = tpl - tpl.mean(axis=(0, 1))
    best, where = -2.0, None
    for y in range(img.shape[0] - th + 1):
        for x in range(img.shape[1] - tw + 1):
            part = img[y:y + th, x:x + tw]
            p = part - part.mean(axis=(0, 1))
            den = numpy.sqrt((p * p).sum() * (t * t).sum())
            score = (p * t).sum() / den if den > 0 else 0.0
            if score > best + 1e-9:
                best, where = score, [x, y]
    if where != case["position"] or abs(best - case["score"]) > 1e-3:
        return "match at %s score %.5f, numpy %s %.5f" % (case["position"], case["score"], where, best)
    return None


CHECKS = {"label": label, "min": window, "max": window, "sobelv": sobel, "sobelh": sobel, "hough": hough,
          "match": match}

failures = 0
number = 0
for number, line in enumerate(sys.stdin, 1):
    if not line.strip():
        continue
    case = json.loads(line)
    message = CHECKS.get(case["op"], colour)(case)
    if message:
        failures += 1
        print("line %d: %s" % (number, message))
print("%d lines, %d failures" % (number, failures))
sys.exit(1 if failures else 0)
