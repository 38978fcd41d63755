#!/usr/bin/python3
"""Writes the editor's help set: "helpcontext.xml" and the pages under en/.

Every block type that a unit folder registers ("*.unit/unit.xml") and every device type of the
device folders gets a page. What the descriptions hold (names, ports, types, defaults, settings,
the blocks a device offers, port descriptions) is taken from them; the hand-written part of a page
comes from the "help.txt" beside the description. A registered type without its "help.txt" ends
the run with an error that names the type.

What the block plug-ins tell of themselves (help_facts writes it: whether a block runs in every
cycle or on a change, which inputs and state variables it reads only when a run starts, whether it has a dialog) comes
from the facts file; a block type without facts ends the run with an error as well.

help.txt: lines "key: text"; a line that starts with no known key continues the entry above it
(an empty line starts a new paragraph). Keys of a block: does, port <name>, settings, dialog,
example. Keys of a device: is, needs, settings, connect, page <context>[ = <heading>], example. Keys of
a topic page: title, device, section <heading>. In the text, [[type id]] links to that type's
page ([[device:type id]] to the device of an id that a block type shares), [[#topic]] to a topic
page, and `text` is set as code.

  make_help.py --units DIR --devices DIR --facts FILE --topic ID=FILE ... --out DIR
"""

import argparse
import html
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

UNIT = "{http://vantel.invalid/schema/unit}"
VAR = "{http://vantel.invalid/schema/variable}"
PLUGIN = "{http://vantel.invalid/schema/plugin}"
DEV = "{http://vantel.invalid/schema/device}"

FAMILIES = {
    "basic/arithmetic": "Arithmetic",
    "basic/comparison": "Comparison",
    "basic/logic": "Logic, counters and multiplexers",
    "basic/bitwise": "Bitwise operations",
    "basic/array": "Float arrays",
    "basic/vector": "2-D vectors",
    "basic/generator": "Generators",
    "basic/filter": "Filters",
    "basic/typecast": "Type cast",
    "userinput": "User input",
    "display": "Display",
    "framework": "Global variables and interfaces",
    "custom": "Scripts",
    "navigation": "Navigation",
    "imageprocessing": "Image processing",
    "rovalo": "Robot (Rovalo)",
    "localcamera": "Local camera",
    "joystick": "Joystick",
    "zumio": "Serial I/O box (Zumio)",
    "opcuaserver": "OPC UA server",
    "dataexchange": "Data exchange",
    "cobotta": "Robot arm (Cobotta)",
    "factory": "Fleet server (Factory)",
}
FAMILY_ORDER = list(FAMILIES)

BLOCK_KEYS = ("does", "settings", "dialog", "example")
DEVICE_KEYS = ("is", "needs", "settings", "connect", "example")
TOPIC_KEYS = ("title", "device")
# When a block runs is the block's own choice (its plug-in's stepping behaviour), not a text.
RUNS = {
    "change": "It runs in the first cycle of a run, and after that only in a cycle in which a new value has "
              "reached one of its inputs since its last run (a new value equal to the old one counts), after "
              "the blocks that feed it; in the other cycles it does nothing and its outputs keep their values.",
    "cycle": "It runs in every cycle of its diagram, whether its inputs have changed or not, after the blocks "
             "that feed it.",
}


# The parts of a device's dialog that ask for help with a context of their own ("<type id>/dialog/
# <context>"), each with its section of the device's page: the context is the section's anchor. A
# help.txt entry "page <context>: text" gives a section its text ("page <context> = <heading>: ..."
# another heading); a page entry of a context not listed here makes a section of its own.
DIALOG_SECTIONS = {
    "TYK GmbH Rovalo": [
        ("toolbar", "The tool bar"),
        ("base", "The Base tab"),
        ("manipulator", "The Manipulator tab"),
        ("world", "The World tab"),
        ("rangefinder", "The laser range finder view"),
        ("kyra", "The compressed-air arm view"),
        ("charger", "The charger view"),
    ],
}


def dialog_sections(type_id, text):
    """[(context, heading, text key or None)] of a device's dialog, in the order of the page."""
    pages = {}
    for key in (text or {}).get("__order__", []):
        if key.startswith("page "):
            context, _, heading = key[5:].partition("=")
            pages[context.strip()] = (heading.strip(), key)
    sections = []
    for context, heading in DIALOG_SECTIONS.get(type_id, []):
        own, key = pages.pop(context, ("", None))
        sections.append((context, own or heading, key))
    for context, (heading, key) in pages.items():
        sections.append((context, heading or context, key))
    return sections


NUMBER_TYPES = {"float", "double", "float32", "int", "int32", "uint", "uint32"}


class HelpError(Exception):
    pass


def slug(type_id):
    name = type_id[len("TYK GmbH "):] if type_id.startswith("TYK GmbH ") else type_id
    return re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-") or "type"


def read_help_text(path, keys):
    """The entries of a help.txt: {key: text}; keys with an argument ("port x") keep it."""
    if not os.path.isfile(path):
        return None
    entries = {}
    order = []
    current = None
    with open(path, encoding="utf-8") as file:
        for number, raw in enumerate(file, 1):
            line = raw.rstrip("\n")
            match = re.match(r"^([a-z]+)(?: ([^:]+))?:\s?(.*)$", line)
            if match and match.group(1) == "fires" and "fires" not in keys:
                raise HelpError(f"{path}:{number}: \"fires:\" is not written by hand: when a block runs comes "
                                "from its plug-in")
            if match and (match.group(1) in keys or match.group(1) in ("port", "page", "section")):
                word, argument, text = match.groups()
                if word in ("port", "page", "section") and not argument:
                    raise HelpError(f"{path}:{number}: \"{word}\" needs a name")
                if word not in ("port", "page", "section") and argument:
                    raise HelpError(f"{path}:{number}: unknown key \"{word} {argument}\"")
                current = word if not argument else f"{word} {argument.strip()}"
                if current in entries:
                    raise HelpError(f"{path}:{number}: \"{current}\" given twice")
                entries[current] = text.strip()
                order.append(current)
            elif current is None:
                if line.strip():
                    raise HelpError(f"{path}:{number}: text before the first key")
            else:
                entries[current] += "\n" + line.strip()
    entries["__order__"] = order
    return entries


class Site:
    def __init__(self):
        self.blocks = {}  # type id -> block record
        self.devices = {}  # type id -> device record
        self.topics = {}  # topic id -> topic record

    def link(self, target, here):
        """The relative link from the page `here` (below en/) to what [[target]] names."""
        if target.startswith("#"):
            topic = self.topics.get(target[1:])
            if not topic:
                raise HelpError(f"unknown help topic \"{target[1:]}\" in a link")
            path, title = topic["page"], topic["title"]
        elif target.startswith("device:") and target[7:] in self.devices:
            path, title = self.devices[target[7:]]["page"], self.devices[target[7:]]["name"]
        elif target in self.blocks:
            path, title = self.blocks[target]["page"], self.blocks[target]["name"]
        elif target in self.devices:
            path, title = self.devices[target]["page"], self.devices[target]["name"]
        else:
            raise HelpError(f"unknown type \"{target}\" in a link")
        return os.path.relpath(path, os.path.dirname(here) or "."), title

    def inline(self, text, here):
        out = []
        for part in re.split(r"(\[\[[^\]]+\]\]|`[^`]+`)", text):
            if part.startswith("[[") and part.endswith("]]"):
                href, title = self.link(part[2:-2], here)
                out.append(f'<a href="{html.escape(href)}">{html.escape(title)}</a>')
            elif part.startswith("`") and part.endswith("`") and len(part) > 1:
                out.append(f"<code>{html.escape(part[1:-1])}</code>")
            else:
                out.append(html.escape(part))
        return "".join(out)

    def paragraphs(self, text, here):
        blocks = [b.strip() for b in re.split(r"\n\s*\n", text or "") if b.strip()]
        return "".join(f"<p>{self.inline(' '.join(b.split()), here)}</p>\n" for b in blocks)


def attribute(element, name):
    return element.get(VAR + name) or element.get(UNIT + name) or element.get(name) or ""


def default_of(element):
    found = element.find(VAR + "default")
    return None if found is None else found.get(VAR + "val")


def read_units(units_dir):
    blocks = {}
    for root, folders, files in os.walk(units_dir):
        folders.sort()
        if not root.endswith(".unit") or "unit.xml" not in files or os.sep + "tests" + os.sep in root + os.sep:
            continue
        path = os.path.join(root, "unit.xml")
        relative = os.path.relpath(root, units_dir).split(os.sep)
        family = "/".join(relative[:2]) if relative[0] == "basic" else relative[0]
        tree = ET.parse(path)
        for unit in tree.getroot().iter(UNIT + "unittype"):
            type_id = unit.get(UNIT + "id")
            descriptions = {}
            name = None
            info = unit.find(UNIT + "guiinfo")
            if info is not None:
                description = info.find(UNIT + "description")
                if description is not None:
                    name = (description.findtext(UNIT + "name") or "").strip() or None
                    for direction in ("in", "out"):
                        for entry in description.iterfind(f"{UNIT}connectors/{UNIT}{direction}/{UNIT}info"):
                            text = " ".join((entry.findtext(UNIT + "description") or "").split())
                            descriptions[(direction, attribute(entry, "varname"))] = text
                    for entry in description.iterfind(f"{UNIT}state/{UNIT}info"):
                        text = " ".join((entry.findtext(UNIT + "description") or "").split())
                        descriptions[("state", attribute(entry, "varname"))] = text
            # A template type starts as its default type until a connection chooses another.
            templates = {}
            for template in unit.iterfind(f"{UNIT}typeTemplates/{UNIT}typeTemplate"):
                found = template.find(VAR + "default")
                templates[template.get(VAR + "typename")] = found.get(VAR + "type") if found is not None else None
            ports = {}
            for direction in ("in", "out"):
                ports[direction] = [
                    {"name": attribute(c, "varname"), "type": attribute(c, "type"), "default": default_of(c),
                     "template": templates.get(attribute(c, "type")),
                     "meaning": descriptions.get((direction, attribute(c, "varname")), "")}
                    for c in unit.iterfind(f"{UNIT}connectors/{UNIT}{direction}/{UNIT}connector")]
            state = [{"name": attribute(s, "varname"), "type": attribute(s, "type"), "default": default_of(s),
                      "meaning": descriptions.get(("state", attribute(s, "varname")), "")}
                     for s in unit.iterfind(f"{UNIT}state/{UNIT}statevar")]
            plugins = {p.get(PLUGIN + "type") for p in unit.iterfind(f"{UNIT}plugins/{UNIT}plugin")}
            blocks[type_id] = {
                "id": type_id, "name": name or type_id.replace("TYK GmbH ", ""), "family": family,
                "folder": root, "ports": ports, "state": state, "dialog": "dialog" in plugins,
                "page": f"blocks/{slug(type_id)}.html", "offered": [],
            }
    return blocks


def read_devices(devices_dir):
    devices = {}
    for root, folders, files in os.walk(devices_dir):
        folders[:] = sorted(f for f in folders if f != "tests")
        for file in sorted(files):
            if not file.endswith(".xml"):
                continue
            path = os.path.join(root, file)
            try:
                device = ET.parse(path).getroot()
            except ET.ParseError as error:
                raise HelpError(f"{path}: {error}")
            if device.tag != DEV + "device":
                continue
            type_id = device.get(DEV + "id")
            name = (device.findtext(f"{DEV}guiinfo/{DEV}description/{DEV}name") or type_id).strip()
            config = [{"name": attribute(c, "varname"), "type": attribute(c, "type"), "default": default_of(c)}
                      for c in device.iterfind(f"{DEV}config/{DEV}configvar")]
            units = [(u.get(DEV + "type"), u.get(DEV + "name")) for u in device.iterfind(f"{DEV}units/{DEV}unit")]
            counts = {}
            for kind in ("inputs/input", "outputs/output", "state/statevar"):
                parent, child = kind.split("/")
                counts[parent] = len(device.findall(f"{DEV}{parent}/{DEV}{child}"))
            plugins = {p.get(PLUGIN + "type") for p in device.iterfind(f"{DEV}plugins/{DEV}plugin")}
            devices[type_id] = {
                "id": type_id, "name": name, "folder": root, "config": config, "units": units,
                "counts": counts, "dialog": "dialog" in plugins, "page": f"devices/{slug(type_id)}.html",
            }
    return devices


def frame(site, here, title, body):
    style = os.path.relpath("style.css", os.path.dirname(here) or ".")
    index = os.path.relpath("index.html", os.path.dirname(here) or ".")
    nav = "" if here == "index.html" else f'<p class="nav"><a href="{index}">Contents</a></p>\n'
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            f"<title>{html.escape(title)}</title>\n<link rel=\"stylesheet\" href=\"{style}\">\n</head>\n"
            f"<body>\n{nav}<h1>{html.escape(title)}</h1>\n{body}</body>\n</html>\n")


def cell(text):
    return html.escape(text) if text else '<span class="none">&#8212;</span>'


def unconnected(port, note, site, here):
    if note:
        return site.inline(" ".join(note.split()), here)
    if port["default"] is not None and port["default"] != "":
        if port["type"] == "curve":
            return f"uses the points (x, y) <code>{html.escape(shown_default(port))}</code>"
        return f"uses <code>{html.escape(port['default'])}</code>"
    # Without a default the engine gives the input its type's zero; a template input has that of
    # the type it takes (its default type until a connection chooses another).
    kind = port["template"] or port["type"]
    taken = ("; once a connection gives it another type, that type's zero (<code>0</code>, <code>false</code> or an "
             "empty text)") if port["template"] else ""
    if kind in NUMBER_TYPES:
        return f"uses <code>0</code>{taken}"
    if kind == "bool":
        return f"uses <code>false</code>{taken}"
    if kind == "string":
        return f"uses an empty text{taken}"
    return "holds no value"


def port_table(site, here, ports, notes, direction):
    head = "<th>Name</th><th>Type</th><th>Meaning</th>" + ("<th>When not connected</th>" if direction == "in" else "")
    rows = []
    for port in ports:
        row = (f"<td><code>{html.escape(port['name'])}</code></td><td>{html.escape(port['type'])}</td>"
               f"<td>{cell(port['meaning'])}</td>")
        if direction == "in":
            row += f"<td>{unconnected(port, notes.get('port ' + port['name']), site, here)}</td>"
        rows.append(f"<tr>{row}</tr>")
    return (f'<table class="ports" id="{"inputs" if direction == "in" else "outputs"}-table">\n'
            f"<tr>{head}</tr>\n" + "\n".join(rows) + "\n</table>\n")


def block_page(site, block, text):
    here = block["page"]
    family = FAMILIES.get(block["family"], block["family"])
    body = [f'<p class="meta">Block type <code>{html.escape(block["id"])}</code>, family '
            f'<a href="../index.html#{slug(block["family"])}">{html.escape(family)}</a>.']
    if block["offered"]:
        offers = []
        for device_id, variants in block["offered"]:
            href, title = site.link(device_id, here)
            shown = html.escape(", ".join(variants[:4])) + (", &#8230;" if len(variants) > 4 else "")
            offers.append(f'<a href="{html.escape(href)}">{html.escape(title)}</a> ({shown})')
        body.append(" Offered in the component library by " + "; ".join(offers) + ".")
    body.append("</p>\n")
    body.append("<h2 id=\"does\">What it does</h2>\n" + site.paragraphs(text["does"], here))
    body.append("<h2 id=\"inputs\">Inputs</h2>\n")
    body.append(port_table(site, here, block["ports"]["in"], text, "in") if block["ports"]["in"]
                else "<p>It has no inputs.</p>\n")
    body.append("<h2 id=\"outputs\">Outputs</h2>\n")
    body.append(port_table(site, here, block["ports"]["out"], text, "out") if block["ports"]["out"]
                else "<p>It has no outputs.</p>\n")
    body.append("<h2 id=\"settings\">Settings</h2>\n")
    if block["state"]:
        rows = "\n".join(f"<tr><td><code>{html.escape(s['name'])}</code></td><td>{html.escape(s['type'])}</td>"
                         f"<td>{cell(shown_default(s))}</td><td>{cell(s['meaning'])}</td></tr>"
                         for s in collapse(block["state"]))
        where = ("" if block["dialog"] else
                 "; its dialog sets them, on the tab Internal state (see <a href=\"#dialog\">Dialog</a>)")
        body.append(f"<p>Values the block keeps with the project (its internal state){where}:</p>\n"
                    "<table class=\"settings\" id=\"state-table\">\n<tr><th>Name</th><th>Type</th><th>Initial value</th>"
                    f"<th>Meaning</th></tr>\n{rows}\n</table>\n")
    # A block of a device (not the Generic one) reads or drives that device as well.
    hardware = [device_id for device_id, _ in block["offered"] if device_id != "Generic"]
    depends = "its inputs and on its device" if hardware else "its inputs only"
    body.append(site.paragraphs(text.get("settings"), here) if text.get("settings") else
                ("" if block["state"] else f"<p>It has no settings of its own: what it does depends on {depends}.</p>\n"))
    body.append("<h2 id=\"dialog\">Dialog</h2>\n")
    if block["dialog"]:
        body.append("<p>Double-click the block, or choose Properties in its context menu, to open its dialog.</p>\n")
        body.append(site.paragraphs(text.get("dialog"), here))
    else:
        body.append(STATE_TABLE_DIALOG + site.paragraphs(text.get("dialog"), here))
    body.append("<h2 id=\"fires\">When it runs</h2>\n" + runs_section(block))
    body.append("<h2 id=\"example\">Example</h2>\n" + site.paragraphs(text["example"], here))
    return frame(site, here, block["name"], "".join(body))


# The dialog of a block whose plug-ins bring none of their own: the editor's table of its ports and
# its internal state.
STATE_TABLE_DIALOG = (
    "<p>Double-click the block, or choose Properties in its context menu, to open its dialog: the "
    "table of its inputs, outputs and internal state, on the tabs Inputs, Outputs and Internal state (as "
    "far as it has them), with the value of each. Click a value, type the new one and press Enter: the "
    "change is one step of Undo, is saved with the project and is used by the next run. An input fed "
    "by a line takes its value from the line and cannot be typed in.</p>\n")


def names(words, one, many):
    """"the input `a`", "the inputs `a` and `b`", "the inputs `a`, `b` and `c`"."""
    coded = [f"<code>{html.escape(w)}</code>" for w in words]
    listed = coded[0] if len(coded) == 1 else ", ".join(coded[:-1]) + " and " + coded[-1]
    return f"the {one if len(coded) == 1 else many} {listed}"


def runs_section(block):
    facts = block["facts"]
    text = f"<p>{html.escape(RUNS[facts['runs']])}</p>\n"
    inputs = [p["name"] for p in block["ports"]["in"] if p["name"] in facts["startOnlyInputs"]]
    states = [s["name"] for s in block["state"] if s["name"] in facts["startOnlyStates"]]
    if inputs:
        text += (f"<p id=\"read-at-start\">It reads {names(inputs, 'input', 'inputs')} only when a run starts, "
                 "before any block has run: a value that reaches "
                 f"{'it' if len(inputs) == 1 else 'them'} later in the run takes effect with the next run.</p>\n")
    if states:
        text += (f"<p id=\"state-at-start\">It reads {names(states, 'setting', 'settings')} only when a run "
                 "starts: a change while the run goes on takes effect with the next run.</p>\n")
    return text


def shown_default(variable):
    """A curve's default "(x0 y0 x1 y1 ...)" as its points "(x0, y0), (x1, y1), ..."."""
    value = variable["default"]
    if variable["type"] == "curve" and value:
        numbers = value.strip().strip("()").split()
        if numbers and len(numbers) % 2 == 0:
            return ", ".join(f"({numbers[i]}, {numbers[i + 1]})" for i in range(0, len(numbers), 2))
    return value


def collapse(rows):
    """Rows of numbered names (pos0, pos1 … alike in all else) as one row "pos0 … pos19"."""
    out = []
    for row in rows:
        shape = re.sub(r"\d+", "#", row["name"])
        last = out[-1] if out else None
        if (last and last["shape"] == shape and shape != row["name"] and last["type"] == row["type"]
                and last["default"] == row["default"] and last.get("meaning") == row.get("meaning")):
            last["last"] = row["name"]
        else:
            out.append(dict(row, shape=shape, last=None))
    for row in out:
        if row["last"]:
            row["name"] = f'{row["name"]} \u2026 {row["last"]}'
    return out


def device_page(site, device, text):
    here = device["page"]
    body = [f'<p class="meta">Device type <code>{html.escape(device["id"])}</code>.</p>\n',
            "<h2 id=\"is\">What it stands for</h2>\n" + site.paragraphs(text["is"], here),
            "<h2 id=\"needs\">What it needs</h2>\n" + site.paragraphs(text["needs"], here),
            "<h2 id=\"settings\">Settings</h2>\n"]
    if device["config"]:
        rows = "\n".join(f"<tr><td><code>{html.escape(c['name'])}</code></td><td>{html.escape(c['type'])}</td>"
                         f"<td>{cell(c['default'])}</td></tr>" for c in collapse(device["config"]))
        body.append("<p>The device keeps these values with the project:</p>\n<table class=\"settings\">\n"
                    f"<tr><th>Name</th><th>Type</th><th>Initial value</th></tr>\n{rows}\n</table>\n")
    body.append(site.paragraphs(text.get("settings") or "It has no settings.", here))
    body.append("<h2 id=\"blocks\">Its blocks</h2>\n")
    by_type = {}
    for unit_type, variant in device["units"]:
        by_type.setdefault(unit_type, []).append(variant)
    if by_type:
        items = []
        for unit_type, variants in by_type.items():
            href, title = site.link(unit_type, here)
            shown = (html.escape(", ".join(variants)) if len(variants) <= 6 else
                     f"{html.escape(variants[0])} &#8230; {html.escape(variants[-1])}")
            items.append(f'<li><a href="{html.escape(href)}">{html.escape(title)}</a> &#8212; {shown}</li>')
        body.append("<p>The component library lists these blocks under the device; drag one into a diagram:</p>\n"
                    "<ul class=\"blocks\">\n" + "\n".join(items) + "\n</ul>\n")
    else:
        body.append("<p>It offers no blocks of its own in the component library.</p>\n")
    body.append("<h2 id=\"connect\">How to connect it</h2>\n" + site.paragraphs(text["connect"], here))
    if device["dialog"]:
        body.append("<h2 id=\"dialog\">Its dialog</h2>\n<p>Double-click the device in the component library, or "
                    "choose Properties in its context menu, to open its dialog.</p>\n")
        for context, heading, key in dialog_sections(device["id"], text):
            body.append(f'<h3 id="{html.escape(context)}">{html.escape(heading)}</h3>\n'
                        + (site.paragraphs(text[key], here) if key else ""))
    if text.get("example"):
        body.append("<h2 id=\"example\">Example</h2>\n" + site.paragraphs(text["example"], here))
    return frame(site, here, device["name"], "".join(body))


def topic_page(site, topic, text):
    here = topic["page"]
    body = []
    for key in text["__order__"]:
        if key.startswith("section "):
            body.append(f"<h2>{html.escape(key[8:])}</h2>\n" + site.paragraphs(text[key], here))
    return frame(site, here, topic["title"], "".join(body))


def index_page(site):
    here = "index.html"
    body = ["<p>Each block and device of the editor has a page here. In the editor, F1 opens the page of the "
            "selected block, or with nothing selected the page of the chart or the diagram in view, and Help "
            "in the context menu of a block, a library entry or a dialog opens the page of what it belongs "
            "to.</p>\n", "<h2>Blocks</h2>\n"]
    families = {}
    for block in site.blocks.values():
        families.setdefault(block["family"], []).append(block)
    for family in sorted(families, key=lambda f: (FAMILY_ORDER.index(f) if f in FAMILY_ORDER else 99, f)):
        entries = sorted(families[family], key=lambda b: b["name"].lower())
        items = "\n".join(f'<li><a href="{b["page"]}">{html.escape(b["name"])}</a></li>' for b in entries)
        body.append(f'<h3 id="{slug(family)}">{html.escape(FAMILIES.get(family, family))}</h3>\n'
                    f'<ul class="columns">\n{items}\n</ul>\n')
    body.append("<h2 id=\"devices\">Devices</h2>\n<ul>\n")
    for device in sorted(site.devices.values(), key=lambda d: d["name"].lower()):
        body.append(f'<li><a href="{device["page"]}">{html.escape(device["name"])}</a></li>\n')
    for topic in site.topics.values():
        if topic.get("device"):
            body.append(f'<li><a href="{topic["page"]}">{html.escape(topic["title"])}</a></li>\n')
    body.append("</ul>\n<h2 id=\"more\">More</h2>\n<ul>\n")
    for topic in site.topics.values():
        if not topic.get("device"):
            body.append(f'<li><a href="{topic["page"]}">{html.escape(topic["title"])}</a></li>\n')
    body.append("</ul>\n")
    return frame(site, here, "Vantel help", "".join(body))


def context_file(site):
    """helpcontext.xml: one topic per type (the type itself and its dialog, a device's dialog pages)."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Written by make_help.py: help contexts, their topic numbers and pages below en/. -->",
             "<help>"]
    number = 0

    def entry(kind, page, name=None):
        nonlocal number
        number += 1
        named = f' name="{html.escape(name)}"' if name is not None else ""
        return f'    <{kind}{named} value="{number}" page="{html.escape(page)}"/>'

    for topic_id, topic in site.topics.items():
        for context in [topic_id] + topic.get("aliases", []):
            lines.append(f'  <topic id="{html.escape(context)}">')
            lines.append(entry("main", topic["page"]))
            lines.append("  </topic>")
    for block in site.blocks.values():
        # A block type that shares its id with a device type leaves the id to the device and is
        # found under the full contexts of its variants, which the lookup tries first.
        contexts = [block["id"]]
        if block["id"] in site.devices:
            contexts = [f'{block["id"]}|{variant}' for _, variants in block["offered"] for variant in variants]
        for context in contexts:
            lines.append(f'  <topic id="{html.escape(context)}">')
            lines.append(entry("main", block["page"]))
            lines.append(entry("sub", block["page"] + "#dialog", "dialog"))
            lines.append("  </topic>")
    for device in site.devices.values():
        lines.append(f'  <topic id="{html.escape(device["id"])}">')
        lines.append(entry("main", device["page"]))
        if device["dialog"]:
            lines.append(entry("sub", device["page"] + "#dialog", "dialog"))
            for context in device["contexts"]:
                lines.append(entry("sub", f'{device["page"]}#{context}', "dialog/" + context))
        lines.append("  </topic>")
    lines.append("</help>")
    return "\n".join(lines) + "\n"


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Unchanged pages keep their time stamps.
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as file:
            if file.read() == content:
                return
    with open(path, "w", encoding="utf-8") as file:
        file.write(content)


def build(args):
    site = Site()
    site.blocks = read_units(args.units)
    site.devices = read_devices(args.devices)
    with open(args.facts, encoding="utf-8") as file:
        facts = json.load(file)
    texts = {}
    device_texts = {}  # a device type may share its id with a block type
    missing = []
    for type_id, block in site.blocks.items():
        text = read_help_text(os.path.join(block["folder"], "help.txt"), BLOCK_KEYS)
        if text is None or not text.get("does") or not text.get("example"):
            missing.append(f'block type "{type_id}" has no help text (does: and example: in '
                           f'{os.path.join(block["folder"], "help.txt")})')
        texts[type_id] = text
        block["facts"] = facts.get(type_id)
        if not block["facts"] or not block["facts"].get("made"):
            missing.append(f'block type "{type_id}": its plug-in told nothing of how it runs (no entry in {args.facts})')
        else:
            # What a double-click opens is what the block's GUI plug-in makes, not what the description names.
            block["dialog"] = block["facts"]["dialog"]
    for type_id, device in site.devices.items():
        text = read_help_text(os.path.join(device["folder"], "help.txt"), DEVICE_KEYS)
        if text is None or not all(text.get(k) for k in ("is", "needs", "connect")):
            missing.append(f'device type "{type_id}" has no help text (is:, needs: and connect: in '
                           f'{os.path.join(device["folder"], "help.txt")})')
        device_texts[type_id] = text
        device["contexts"] = [context for context, _, _ in dialog_sections(type_id, text)]
        for unit_type, variant in device["units"]:
            if unit_type not in site.blocks:
                raise HelpError(f'device type "{type_id}" offers the unknown block type "{unit_type}"')
            offered = site.blocks[unit_type]["offered"]
            if not offered or offered[-1][0] != type_id:
                offered.append((type_id, []))
            offered[-1][1].append(variant)
    for spec in args.topic:
        topic_id, _, path = spec.partition("=")
        aliases = topic_id.split(",")
        text = read_help_text(path, TOPIC_KEYS)
        if text is None or not text.get("title"):
            missing.append(f'help topic "{aliases[0]}" has no help text (title: in {path})')
            continue
        site.topics[aliases[0]] = {"title": text["title"], "page": f"{slug(aliases[0])}.html",
                                   "aliases": aliases[1:], "device": "device" in text.get("__order__", []),
                                   "text": text}
    if missing:
        raise HelpError("\n".join(missing))
    for type_id in site.blocks:
        for key in texts[type_id]:
            if key.startswith("port ") and key[5:] not in {p["name"] for p in site.blocks[type_id]["ports"]["in"]}:
                raise HelpError(f'block type "{type_id}": help.txt describes the unknown input "{key[5:]}"')
    out = os.path.join(args.out, "en")
    pages = {"index.html": index_page(site)}
    for type_id, block in site.blocks.items():
        pages[block["page"]] = block_page(site, block, texts[type_id])
    for type_id, device in site.devices.items():
        pages[device["page"]] = device_page(site, device, device_texts[type_id])
    for topic in site.topics.values():
        pages[topic["page"]] = topic_page(site, topic, topic["text"])
    for page, content in pages.items():
        write(os.path.join(out, page), content)
    # Pages of types that are gone.
    for root, _, files in os.walk(out):
        for name in files:
            if name.endswith(".html") and os.path.relpath(os.path.join(root, name), out) not in pages:
                os.remove(os.path.join(root, name))
    with open(args.style, encoding="utf-8") as file:
        write(os.path.join(out, "style.css"), file.read())
    write(os.path.join(args.out, "helpcontext.xml"), context_file(site))
    return len(site.blocks), len(site.devices) + sum(1 for t in site.topics.values() if t["device"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--units", required=True)
    parser.add_argument("--devices", required=True)
    parser.add_argument("--style", required=True)
    parser.add_argument("--facts", required=True, help="what help_facts learnt from the block plug-ins")
    parser.add_argument("--topic", action="append", default=[], help="ID[,ALIAS...]=help.txt of a topic page")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    try:
        blocks, devices = build(args)
    except (HelpError, ET.ParseError) as error:
        print(f"make_help.py: {error}", file=sys.stderr)
        return 1
    print(f"Help pages of {blocks} block types and {devices} devices written to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
