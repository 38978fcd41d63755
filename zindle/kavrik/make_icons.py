#!/usr/bin/python3
"""Draws the icon of every block type and device type: "icon.png" in each unit folder
(zindle/kavrik/units/**/<unit>.unit/) and beside each device description. The unit and device
descriptions name the file ("unit:icon", "dev:icon"); the pictures are kept in the tree so that a
build needs no drawing.

    /usr/bin/python3 zindle/kavrik/make_icons.py           # draw them all anew
    /usr/bin/python3 zindle/kavrik/make_icons.py --check   # fail when a picture is missing or stale

Each icon is a 32 x 32 tile in the colour of its family with a short text ("+", "AND", "PID") or a
pictogram ("@camera"); a text after "|" is written under the pictogram. Uses Debian's python3 with
PIL and the DejaVu fonts."""

import io
import os
import re
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.abspath(__file__))
SIZE = 32
FONT_DIR = "/usr/share/fonts/truetype/dejavu"

# Block types: unit id -> label. One line per type; "\n" breaks a label into two lines.
UNITS = {
    "TYK GmbH Basic Addition": "+",
    "TYK GmbH Basic Division": "÷",
    "TYK GmbH Basic Absolute Value": "|x|",
    "TYK GmbH Basic Maximum": "max",
    "TYK GmbH Basic Minimum": "min",
    "TYK GmbH Basic Modulo": "mod",
    "TYK GmbH Basic Multiplication": "×",
    "TYK GmbH Basic Subtraction": "−",
    "TYK GmbH Float Array Composer": "→[ ]",
    "TYK GmbH Float Array Decomposer": "[a:b]",
    "TYK GmbH Float Array Index Access": "[i]",
    "TYK GmbH Float Array Splitter": "[ ]→",
    "TYK GmbH Bitwise And": "&",
    "TYK GmbH Bitwise Exclusive Or": "^",
    "TYK GmbH Bitwise Not": "~",
    "TYK GmbH Bitwise Or": "|",
    "TYK GmbH Bitwise Shift Left": "<<",
    "TYK GmbH Bitwise Shift Right": ">>",
    "TYK GmbH Bitwise Test": "bit?",
    "TYK GmbH Basic Equality": "=",
    "TYK GmbH Basic Greater": ">",
    "TYK GmbH Basic Greater Equal": "≥",
    "TYK GmbH Basic Inequality": "≠",
    "TYK GmbH Basic Less": "<",
    "TYK GmbH Basic Less Equal": "≤",
    "TYK GmbH Mean Filter": "Σ/n",
    "TYK GmbH Rovalo Scale": "f(x)",
    "TYK GmbH Transferfunction": "y(x)",
    "TYK GmbH ARB generator": "∿",
    "TYK GmbH Random Generator": "rnd",
    "TYK GmbH Rovalo Timer": "@clock",
    "TYK GmbH Counter Down": "C−",
    "TYK GmbH Counter Up": "C+",
    "TYK GmbH Logic AND": "AND",
    "TYK GmbH Logic AND FL": "AND\n↑",
    "TYK GmbH Logic NAND": "NAND",
    "TYK GmbH Logic NAND FL": "NAND\n↑",
    "TYK GmbH Logic NOR": "NOR",
    "TYK GmbH Logic NOT": "NOT",
    "TYK GmbH Logic OR": "OR",
    "TYK GmbH Logic RS": "RS",
    "TYK GmbH Logic XOR": "XOR",
    "TYK GmbH Demultiplexer": "DMX",
    "TYK GmbH Multiplexer": "MUX",
    "TYK GmbH Sample And Hold Element": "S/H",
    "TYK GmbH Type Cast": "cast",
    "TYK GmbH Vector2f Addition": "v+",
    "TYK GmbH Vector2f Cartesian2Vector": "xy\n→v",
    "TYK GmbH Vector2f Dot": "a·b",
    "TYK GmbH Vector2f Element Addition": "v+s",
    "TYK GmbH Vector2f Element Division": "v÷s",
    "TYK GmbH Vector2f Element Multiplication": "v×s",
    "TYK GmbH Vector2f Element Subtraction": "v−s",
    "TYK GmbH Vector2f Norm": "|v|",
    "TYK GmbH Vector2f Polar2Vector": "rφ\n→v",
    "TYK GmbH Vector2f Rotate": "↻v",
    "TYK GmbH Vector2f Subtraction": "v−",
    "TYK GmbH Vector2f Vector2Cartesian": "v→\nxy",
    "TYK GmbH Vector2f Vector2Polar": "v→\nrφ",
    "TYK GmbH Cobotta DIN": "DI",
    "TYK GmbH Cobotta DOUT": "DO",
    "TYK GmbH Cobotta Hold": "‖",
    "TYK GmbH Cobotta Reference": "REF",
    "TYK GmbH Cobotta Reset": "RST",
    "TYK GmbH Cobotta Resume": "▶‖",
    "TYK GmbH Cobotta SetSpeed": "SPD",
    "TYK GmbH Cobotta Start": "▶",
    "TYK GmbH Cobotta Status": "STAT",
    "TYK GmbH Cobotta Stop": "■",
    "TYK GmbH Lua Script": "Lua",
    "TYK GmbH Python Script": "Py",
    "TYK GmbH Image Reader": "IMG\nRD",
    "TYK GmbH Image Writer": "IMG\nWR",
    "TYK GmbH Value Reader": "FILE\nRD",
    "TYK GmbH Value Writer": "FILE\nWR",
    "TYK GmbH Data Exchange Reader Float32": "RD\nf32",
    "TYK GmbH Data Exchange Reader Float Array": "RD\n[f]",
    "TYK GmbH Data Exchange Reader I32": "RD\ni32",
    "TYK GmbH Data Exchange Reader LaserRangeFinderData": "RD\nscan",
    "TYK GmbH Data Exchange Reader String": "RD\nstr",
    "TYK GmbH Data Exchange Reader U32": "RD\nu32",
    "TYK GmbH Data Exchange Writer Float32": "WR\nf32",
    "TYK GmbH Data Exchange Writer Float Array": "WR\n[f]",
    "TYK GmbH Data Exchange Writer I32": "WR\ni32",
    "TYK GmbH Data Exchange Writer LaserRangeFinderData": "WR\nscan",
    "TYK GmbH Data Exchange Writer String": "WR\nstr",
    "TYK GmbH Data Exchange Writer U32": "WR\nu32",
    "TYK GmbH Data Exchange UDP INT Reader": "UDP\nRD",
    "TYK GmbH Data Exchange UDP INT Writer": "UDP\nWR",
    "TYK GmbH Oscilloscope": "@scope",
    "TYK GmbH Factory Abort Job": "F\nABRT",
    "TYK GmbH Factory BatteryChargerDocking": "F\nCHG+",
    "TYK GmbH Factory BatteryChargerUndocking": "F\nCHG−",
    "TYK GmbH Factory Clear Error": "F\nCLR",
    "TYK GmbH Factory DockTo": "F\nDOCK",
    "TYK GmbH Factory GotoPosition": "F\nGOTO",
    "TYK GmbH Factory GripperClose": "F\nGRP−",
    "TYK GmbH Factory GripperOpen": "F\nGRP+",
    "TYK GmbH Factory State": "F\nSTAT",
    "TYK GmbH Factory Undock": "F\nUNDK",
    "TYK GmbH Global Variable Reader Float": "RD\nfloat",
    "TYK GmbH Global Variable Reader FloatVector": "RD\n[ ]",
    "TYK GmbH Global Variable Reader Pose": "RD\npose",
    "TYK GmbH Global Variable Reader String": "RD\n\"s\"",
    "TYK GmbH Global Variable Writer Float": "WR\nfloat",
    "TYK GmbH Global Variable Writer FloatVector": "WR\n[ ]",
    "TYK GmbH Global Variable Writer Pose": "WR\npose",
    "TYK GmbH Global Variable Writer String": "WR\n\"s\"",
    "TYK GmbH Input Interface": "IN",
    "TYK GmbH Output Interface": "OUT",
    "TYK GmbH Colorspace Conversion": "RGB\nHSV",
    "TYK GmbH ColorRangeFinder": "COL\nRNG",
    "TYK GmbH ImageFilter": "FILT",
    "TYK GmbH ImageInfo": "W×H",
    "TYK GmbH Line Detector": "LINE",
    "TYK GmbH ROI": "ROI",
    "TYK GmbH Segmenter": "SEG",
    "TYK GmbH Segment Extractor": "SEG\nXY",
    "TYK GmbH SegmentTracker": "SEG\nTRK",
    "TYK GmbH Calibration": "CAL",
    "TYK GmbH Marker Detection": "MRK",
    "TYK GmbH Marker Position": "MRK\nPOS",
    "TYK GmbH Joystick Axis": "AXIS",
    "TYK GmbH Joystick Button": "BTN",
    "TYK GmbH Local Camera": "@camera|PC",
    "TYK GmbH Constant Pose": "POSE",
    "TYK GmbH Obstacle Avoidance": "AVOID",
    "TYK GmbH Path Composer": "PATH\n+",
    "TYK GmbH Path Decomposer": "PATH\n[ ]",
    "TYK GmbH Path Driver": "PATH\nDRV",
    "TYK GmbH Pose Composer": "xyφ\n→P",
    "TYK GmbH Pose Decomposer": "P→\nxyφ",
    "TYK GmbH Position Driver": "POS\nDRV",
    "TYK GmbH Position View": "VIEW",
    "TYK GmbH OPC UA Server Input": "UA\nIN",
    "TYK GmbH OPC UA Server Output": "UA\nOUT",
    "TYK GmbH Rovalo Address": "IP",
    "TYK GmbH Rovalo ADC": "ADC",
    "TYK GmbH Rovalo Arm Axes Count": "AXES",
    "TYK GmbH Rovalo Arm Axis Reader": "AXIS\nRD",
    "TYK GmbH Rovalo Arm Axis Writer": "AXIS\nWR",
    "TYK GmbH Rovalo Arm Position Selector": "ARM\nPOS",
    "TYK GmbH Rovalo Battery": "@battery",
    "TYK GmbH Rovalo Bumper": "BUMP",
    "TYK GmbH Rovalo Camera": "@camera",
    "TYK GmbH Rovalo Connection": "LINK",
    "TYK GmbH Rovalo Connection2": "LINK\n2",
    "TYK GmbH Rovalo Digital Input": "DIN",
    "TYK GmbH Rovalo Digital Output": "DOUT",
    "TYK GmbH Rovalo Digital Output Array": "DOUT\n[8]",
    "TYK GmbH Rovalo Digital Output Array Reader": "DO[8]\nRD",
    "TYK GmbH Rovalo Digital Output Reader": "DOUT\nRD",
    "TYK GmbH Rovalo Distance Sensor": "@distance",
    "TYK GmbH Rovalo Drive System": "@wheel",
    "TYK GmbH Rovalo Encoder Input": "ENC",
    "TYK GmbH Rovalo Gripper": "GRIP",
    "TYK GmbH Rovalo Gyroscope": "GYRO",
    "TYK GmbH Rovalo Gyroscope Ext": "GYRO\nEXT",
    "TYK GmbH Rovalo Laser Rangefinder": "LASER",
    "TYK GmbH Rovalo Laser Rangefinder Analysis": "LASER\nMIN",
    "TYK GmbH Rovalo Laser Rangefinder Info": "LASER\nINFO",
    "TYK GmbH Rovalo Motor": "@wheel|M",
    "TYK GmbH Rovalo Motor Debug": "MOT\nDBG",
    "TYK GmbH Rovalo Northstar": "N★",
    "TYK GmbH Rovalo Odometry": "ODO",
    "TYK GmbH Rovalo Omnidrive": "OMNI",
    "TYK GmbH Rovalo Omnidrive Inverse": "OMNI\nINV",
    "TYK GmbH Rovalo Power Management": "PWR",
    "TYK GmbH Rovalo Power Output": "PWR\nOUT",
    "TYK GmbH Rovalo Relay": "REL",
    "TYK GmbH Rovalo Relay Reader": "REL\nRD",
    "TYK GmbH Rovalo Shutdown": "OFF",
    "TYK GmbH Rovalo Snuvel AIN": "S\nAIN",
    "TYK GmbH Rovalo Snuvel DIN": "S\nDIN",
    "TYK GmbH Rovalo Snuvel DOUT": "S\nDOUT",
    "TYK GmbH Rovalo Snuvel Bellows Reader": "S\nB RD",
    "TYK GmbH Rovalo Snuvel Bellows Writer": "S\nB WR",
    "TYK GmbH Rovalo Snuvel Gripper Opener": "S\nGRIP",
    "TYK GmbH Rovalo Snuvel Gripper Rotate": "S\nROT",
    "TYK GmbH Rovalo Snuvel Segment XY": "S\nXY",
    "TYK GmbH Rovalo Snuvel String Potis": "S\nPOT",
    "TYK GmbH Rovalo Tarnel Battery": "@battery|T",
    "TYK GmbH Rovalo Taskra Abort Job": "T\nABRT",
    "TYK GmbH Rovalo Taskra BatteryChargerDocking": "T\nCHG+",
    "TYK GmbH Rovalo Taskra BatteryChargerUndocking": "T\nCHG−",
    "TYK GmbH Rovalo Taskra Clear Error": "T\nCLR",
    "TYK GmbH Rovalo Taskra DockTo": "T\nDOCK",
    "TYK GmbH Rovalo Taskra GotoPosition": "T\nGOTO",
    "TYK GmbH Rovalo Taskra GripperClose": "T\nGRP−",
    "TYK GmbH Rovalo Taskra GripperOpen": "T\nGRP+",
    "TYK GmbH Rovalo Taskra State": "T\nSTAT",
    "TYK GmbH Rovalo Taskra Undock": "T\nUNDK",
    "TYK GmbH Constant": "C",
    "TYK GmbH ControlPanel": "PAD",
    "TYK GmbH Slider": "@slider",
    "TYK GmbH Norvik Zumio Analog Input": "Z\nAIN",
    "TYK GmbH Norvik Zumio Analog Output": "Z\nAOUT",
    "TYK GmbH Norvik Zumio Digital Input": "Z\nDIN",
    "TYK GmbH Norvik Zumio Digital Output": "Z\nDOUT",
}

# Device types: device id -> label.
DEVICES = {
    "Generic": "ƒ",
    "TYK GmbH Rovalo": "@robot",
    "TYK GmbH Cobotta": "ARM",
    "TYK GmbH Factory": "FLEET",
    "TYK GmbH Joystick": "@joystick",
    "TYK GmbH Local Camera": "@camera|USB",
    "TYK GmbH OPC UA Server": "OPC\nUA",
    "TYK GmbH Norvik Zumio": "I/O",
    "TYK GmbH Data Exchange Client": "DX\nCLI",
    "TYK GmbH Data Exchange Server": "DX\nSRV",
    "TYK GmbH Data Exchange UDP": "DX\nUDP",
}

# Tile colours (fill, ink) by the first folders below units/ (or "device").
COLOURS = {
    "basic/arithmetic": ("#d6e4ff", "#1a3d8f"),
    "basic/array": ("#d4f1ee", "#0f5c55"),
    "basic/bitwise": ("#eadcff", "#4b2a8a"),
    "basic/comparison": ("#ffe4c7", "#8a4300"),
    "basic/filter": ("#dcf5d4", "#2b6a1a"),
    "basic/generator": ("#fff5bf", "#6f5a00"),
    "basic/logic": ("#ffd9d9", "#8f1a1a"),
    "basic/typecast": ("#e6e6e6", "#333333"),
    "basic/vector": ("#d9f0ff", "#0b4f79"),
    "imageprocessing": ("#f5dcf0", "#7a1a68"),
    "navigation": ("#dff7e8", "#146b3a"),
    "rovalo": ("#ffe8d1", "#7a3a00"),
    "userinput": ("#fff0e0", "#6b3b0a"),
    "display": ("#e0f7f7", "#0b5a5a"),
    "custom": ("#ececff", "#2a2a80"),
    "device": ("#dde3ea", "#1f2d3d"),
}
DEFAULT_COLOUR = ("#eeeeee", "#303030")


def colours(relative):
    for key, value in COLOURS.items():
        if relative == key or relative.startswith(key + "/"):
            return value
    return DEFAULT_COLOUR


def font(size, bold=True):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    return ImageFont.truetype(os.path.join(FONT_DIR, name), size)


def fitted(draw, lines, width, height):
    """The largest font (at most 20 px) at which every line fits the box, and the condensed face
    when the plain one would be too small."""
    for size in range(20, 6, -1):
        for face in ("DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf"):
            f = ImageFont.truetype(os.path.join(FONT_DIR, face), size)
            widths = [draw.textbbox((0, 0), line, font=f)[2] for line in lines]
            line_height = size + 1
            if max(widths) <= width and line_height * len(lines) <= height:
                return f, line_height
    return ImageFont.truetype(os.path.join(FONT_DIR, "DejaVuSansCondensed-Bold.ttf"), 7), 8


def draw_text(draw, text, ink, top=2, bottom=SIZE - 2):
    lines = text.split("\n")
    f, line_height = fitted(draw, lines, SIZE - 5, bottom - top)
    y = top + (bottom - top - line_height * len(lines)) / 2
    for line in lines:
        draw.text((SIZE / 2, y + line_height / 2), line, font=f, fill=ink, anchor="mm")
        y += line_height


def pictogram(draw, name, ink, fill):
    """Simple line drawings in the upper part of the tile (y 3 to 23)."""
    if name == "camera":
        draw.rounded_rectangle((5, 8, 26, 21), radius=2, outline=ink, width=2)
        draw.rectangle((10, 5, 16, 8), fill=ink)
        draw.ellipse((11, 10, 20, 19), outline=ink, width=2)
    elif name == "wheel":
        draw.ellipse((6, 3, 25, 22), outline=ink, width=2)
        draw.ellipse((13, 10, 18, 15), fill=ink)
        for dx, dy in ((0, -7), (6, 4), (-6, 4)):
            draw.line((15.5, 12.5, 15.5 + dx, 12.5 + dy), fill=ink, width=2)
    elif name == "battery":
        draw.rectangle((5, 8, 24, 19), outline=ink, width=2)
        draw.rectangle((24, 11, 27, 16), fill=ink)
        draw.rectangle((8, 11, 16, 16), fill=ink)
    elif name == "distance":
        draw.rectangle((4, 9, 8, 17), fill=ink)
        for r in (5, 10, 15):
            draw.arc((8 - r, 13 - r, 8 + r, 13 + r), start=-40, end=40, fill=ink, width=2)
    elif name == "scope":
        draw.rectangle((4, 4, 27, 22), outline=ink, width=2)
        points = [(6 + i, 13 - 6 * __import__("math").sin(i / 3.2)) for i in range(20)]
        draw.line(points, fill=ink, width=2)
    elif name == "robot":
        draw.ellipse((4, 3, 27, 26), outline=ink, width=2)
        draw.line((15.5, 6, 15.5, 13), fill=ink, width=2)
        draw.polygon(((15.5, 4), (12, 9), (19, 9)), fill=ink)
        draw.ellipse((12, 15, 19, 22), fill=ink)
    elif name == "joystick":
        draw.rounded_rectangle((5, 16, 26, 23), radius=2, outline=ink, width=2)
        draw.line((15.5, 16, 15.5, 8), fill=ink, width=2)
        draw.ellipse((12, 3, 19, 10), fill=ink)
    elif name == "clock":
        draw.ellipse((6, 3, 25, 22), outline=ink, width=2)
        draw.line((15.5, 12.5, 15.5, 6), fill=ink, width=2)
        draw.line((15.5, 12.5, 20, 15), fill=ink, width=2)
    elif name == "slider":
        draw.line((5, 13, 26, 13), fill=ink, width=2)
        draw.rectangle((12, 7, 17, 19), fill=fill, outline=ink, width=2)
    else:
        raise ValueError("unknown pictogram " + name)


def icon(label, relative):
    fill, ink = colours(relative)
    image = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((0, 0, SIZE - 1, SIZE - 1), radius=5, fill=fill, outline=ink, width=1)
    if label.startswith("@"):
        name, _, caption = label[1:].partition("|")
        pictogram(draw, name, ink, fill)
        if caption:
            draw_text(draw, caption, ink, top=21, bottom=SIZE - 1)
    else:
        draw_text(draw, label, ink)
    data = io.BytesIO()
    image.save(data, format="PNG", optimize=True)
    return data.getvalue()


def unit_folders():
    units = os.path.join(ROOT, "units")
    for folder, dirs, files in os.walk(units):
        dirs.sort()
        if folder.endswith(".unit") and "unit.xml" in files:
            with open(os.path.join(folder, "unit.xml"), encoding="utf-8") as f:
                found = re.search(r'<unit:unittype unit:id="([^"]*)"', f.read())
            if found:
                relative = os.path.relpath(folder, units)
                yield found.group(1).replace("&amp;", "&"), folder, relative


def device_folders():
    devices = os.path.join(ROOT, "devices")
    for folder, dirs, files in os.walk(devices):
        dirs[:] = sorted(d for d in dirs if d not in ("tests", "bench", "gui", "dialog"))
        for name in files:
            if not name.endswith(".xml"):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                found = re.search(r'<dev:device [^>]*dev:id="([^"]*)"', f.read())
            if found:
                yield found.group(1), folder, "device"


def main():
    check = "--check" in sys.argv[1:]
    problems = []
    seen = {}
    for table, folders in ((UNITS, unit_folders()), (DEVICES, device_folders())):
        for type_id, folder, relative in folders:
            label = table.get(type_id)
            if label is None:
                problems.append("no icon label for " + type_id)
                continue
            data = icon(label, relative)
            path = os.path.join(folder, "icon.png")
            if data in seen:
                problems.append("%s draws the same icon as %s" % (type_id, seen[data]))
            seen[data] = type_id
            if check:
                if not os.path.exists(path) or open(path, "rb").read() != data:
                    problems.append("stale or missing " + os.path.relpath(path, ROOT))
            else:
                with open(path, "wb") as f:
                    f.write(data)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
