#!/usr/bin/python3
"""Writes the editor's help sets: "helpcontext.xml" and the same pages in English under en/ and in
German under de/.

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

German: beside every help.txt its "help_de.txt" with the same keys in the same order (a topic's
"section" and a dialog's "page" headings in German); the German name of each type and the German
texts of its port descriptions come from the translation items of its description (an item whose
key is the English text, with a translation of the language "de"). The generated sentences are
written in each language from the same facts. A type or topic without its German text, name or a
port description ends the run with an error as well, after every page that can be written is
written: no page falls back to the other language.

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

# The languages of the help set, each a folder of the same pages; the first is the one the
# descriptions and the help.txt files are written in.
LANGUAGES = ("en", "de")
FAMILY_ORDER = ["basic/arithmetic", "basic/comparison", "basic/logic", "basic/bitwise", "basic/array", "basic/vector",
                "basic/generator", "basic/filter", "basic/typecast", "userinput", "display", "framework", "custom",
                "navigation", "imageprocessing", "rovalo", "localcamera", "joystick", "zumio", "opcuaserver",
                "dataexchange", "cobotta", "factory"]

BLOCK_KEYS = ("does", "settings", "dialog", "example")
DEVICE_KEYS = ("is", "needs", "settings", "connect", "example")
TOPIC_KEYS = ("title", "device")

# What the generator itself writes on the pages, in each language. When a block runs is the
# block's own choice (its plug-in's stepping behaviour), not a text.
TEXTS = {
    "en": {
        "families": ["Arithmetic", "Comparison", "Logic, counters and multiplexers", "Bitwise operations",
                     "Float arrays", "2-D vectors", "Generators", "Filters", "Type cast", "User input", "Display",
                     "Global variables and interfaces", "Scripts", "Navigation", "Image processing",
                     "Robot (Rovalo)", "Local camera", "Joystick", "Serial I/O box (Zumio)", "OPC UA server",
                     "Data exchange", "Robot arm (Cobotta)", "Fleet server (Factory)"],
        "runs change": "It runs in the first cycle of a run, and after that only in a cycle in which a new value has "
                       "reached one of its inputs since its last run (a new value equal to the old one counts), after "
                       "the blocks that feed it; in the other cycles it does nothing and its outputs keep their values.",
        "runs cycle": "It runs in every cycle of its diagram, whether its inputs have changed or not, after the blocks "
                      "that feed it.",
        "contents": "Contents",
        "help title": "Vantel help",
        "uses points": "uses the points (x, y) {value}",
        "uses": "uses {value}",
        "template zero": "; once a connection gives it another type, that type's zero (<code>0</code>, <code>false</code> "
                         "or an empty text)",
        "uses empty text": "uses an empty text",
        "no value": "holds no value",
        "name": "Name", "type": "Type", "meaning": "Meaning", "unconnected": "When not connected",
        "initial": "Initial value",
        "block meta": "Block type {id}, family {family}.",
        "offered": " Offered in the component library by {offers}.",
        "offer": "{device} ({variants})",
        "does": "What it does", "inputs": "Inputs", "no inputs": "It has no inputs.", "outputs": "Outputs",
        "no outputs": "It has no outputs.", "settings": "Settings",
        "state intro": "Values the block keeps with the project (its internal state){where}:",
        # Where a block without a dialog of its own has its state set: the editor's table.
        "state where": "; its dialog sets them, on the tab Internal state (see <a href=\"#dialog\">Dialog</a>)",
        "depends device": "its inputs and on its device", "depends inputs": "its inputs only",
        "no settings": "It has no settings of its own: what it does depends on {depends}.",
        "depends device only": "its device", "no settings at all": "It has no settings of its own.",
        "dialog": "Dialog",
        "has dialog": "Double-click the block, or choose Properties in its context menu, to open its dialog.",
        # The dialog of a block whose plug-ins bring none of their own: the editor's table of its ports
        # and its internal state.
        "state table dialog": "Double-click the block, or choose Properties in its context menu, to open its dialog: the "
                              "table of its inputs, outputs and internal state, on the tabs Inputs, Outputs and "
                              "Internal state (as far as it has them), with the value of each. Click a value, type the "
                              "new one and press Enter: the change is one step of Undo, is saved with the project and "
                              "is used by the next run. An input fed by a line takes its value from the line and "
                              "cannot be typed in.",
        "fires": "When it runs", "example": "Example",
        "and": " and ", "the input": "the input {names}", "the inputs": "the inputs {names}",
        "the setting": "the setting {names}", "the settings": "the settings {names}",
        "it": "it", "them": "them",
        "read at start": "It reads {names} only when a run starts, before any block has run: a value that reaches "
                         "{it} later in the run takes effect with the next run.",
        "state at start": "It reads {names} only when a run starts: a change while the run goes on takes effect with "
                          "the next run.",
        "device meta": "Device type {id}.",
        "is": "What it stands for", "needs": "What it needs",
        "config intro": "The device keeps these values with the project:",
        "no device settings": "It has no settings.",
        "blocks": "Its blocks",
        "blocks intro": "The component library lists these blocks under the device; drag one into a diagram:",
        "no blocks": "It offers no blocks of its own in the component library.",
        "connect": "How to connect it", "device dialog": "Its dialog",
        "device has dialog": "Double-click the device in the component library, or choose Properties in its context "
                             "menu, to open its dialog.",
        "index intro": "Each block and device of the editor has a page here. In the editor, F1 opens the page of the "
                       "selected block, or with nothing selected the page of the chart or the diagram in view, and Help "
                       "in the context menu of a block, a library entry or a dialog opens the page of what it belongs "
                       "to.",
        "index blocks": "Blocks", "index devices": "Devices", "index more": "More",
        # The parts of a device's dialog that ask for help with a context of their own (see DIALOG_SECTIONS).
        "dialog sections": {
            "TYK GmbH Rovalo": ["The tool bar", "The Base tab", "The Manipulator tab", "The World tab",
                                "The laser range finder view", "The compressed-air arm view", "The charger view"],
        },
    },
    "de": {
        "families": ["Arithmetik", "Vergleich", "Logik, Zähler und Multiplexer", "Bitoperationen",
                     "Float-Arrays", "2-D-Vektoren", "Generatoren", "Filter", "Typumwandlung", "Benutzereingabe",
                     "Anzeige", "Globale Variablen und Schnittstellen", "Skripte", "Navigation", "Bildverarbeitung",
                     "Roboter (Rovalo)", "Lokale Kamera", "Joystick", "Serielle E/A-Box (Zumio)", "OPC-UA-Server",
                     "Datenaustausch", "Roboterarm (Cobotta)", "Flottenverwaltung"],
        "runs change": "Er läuft im ersten Zyklus eines Programmlaufs und danach nur in einem Zyklus, in dem seit "
                       "seiner letzten Ausführung ein neuer Wert an einem seiner Eingänge angekommen ist (auch ein neuer Wert, der "
                       "dem alten gleicht, zählt), nach den Blöcken, die ihn speisen; in den übrigen Zyklen tut er "
                       "nichts, und seine Ausgänge behalten ihre Werte.",
        "runs cycle": "Er läuft in jedem Zyklus seines Diagramms, ob sich seine Eingänge geändert haben oder nicht, "
                      "nach den Blöcken, die ihn speisen.",
        "contents": "Inhalt",
        "help title": "Vantel-Hilfe",
        "uses points": "verwendet die Punkte (x, y) {value}",
        "uses": "verwendet {value}",
        "template zero": "; sobald eine Verbindung ihm einen anderen Typ gibt, die Null dieses Typs (<code>0</code>, "
                         "<code>false</code> oder einen leeren Text)",
        "uses empty text": "verwendet einen leeren Text",
        "no value": "hat keinen Wert",
        "name": "Name", "type": "Typ", "meaning": "Bedeutung", "unconnected": "Wenn nicht verbunden",
        "initial": "Anfangswert",
        "block meta": "Blocktyp {id}, Gruppe {family}.",
        "offered": " In der Blockbibliothek angeboten unter {offers}.",
        "offer": "„{device}“ ({variants})",
        "does": "Was er tut", "inputs": "Eingänge", "no inputs": "Er hat keine Eingänge.", "outputs": "Ausgänge",
        "no outputs": "Er hat keine Ausgänge.", "settings": "Einstellungen",
        "state intro": "Werte, die der Block mit dem Projekt speichert (sein interner Zustand){where}:",
        "state where": "; sein Dialog stellt sie auf dem Reiter „Interner Zustand“ ein (siehe <a href=\"#dialog\">Dialog</a>)",
        "depends device": "von seinen Eingängen und von seinem Gerät", "depends inputs": "nur von seinen Eingängen",
        "no settings": "Er hat keine eigenen Einstellungen: Was er tut, hängt {depends} ab.",
        "depends device only": "von seinem Gerät", "no settings at all": "Er hat keine eigenen Einstellungen.",
        "dialog": "Dialog",
        "has dialog": "Doppelklicken Sie auf den Block oder wählen Sie „Eigenschaften“ in seinem Kontextmenü, um "
                      "seinen Dialog zu öffnen.",
        "state table dialog": "Doppelklicken Sie auf den Block oder wählen Sie „Eigenschaften“ in seinem Kontextmenü, um "
                              "seinen Dialog zu öffnen: die Tabelle seiner Eingänge, seiner Ausgänge und seines "
                              "internen Zustands auf den Reitern „Eingänge“, „Ausgänge“ und „Interner Zustand“ (soweit er "
                              "sie hat), mit dem Wert jedes Eintrags. Klicken Sie auf einen Wert, geben Sie den neuen "
                              "ein und drücken Sie die Eingabetaste: „Rückgängig“ nimmt die Änderung in einem Schritt "
                              "zurück, sie wird mit dem Projekt gespeichert, und der nächste Programmlauf verwendet "
                              "sie. Ein Eingang, den eine Verbindung speist, erhält seinen Wert von der Verbindung "
                              "und lässt sich nicht eintippen.",
        "fires": "Wann er läuft", "example": "Beispiel",
        "and": " und ", "the input": "den Eingang {names}", "the inputs": "die Eingänge {names}",
        "the setting": "die Einstellung {names}", "the settings": "die Einstellungen {names}",
        "it": "ihn", "them": "sie",
        "read at start": "Er liest {names} nur, wenn ein Programmlauf startet, bevor irgendein Block gelaufen ist: Ein "
                         "Wert, der {it} später im Programmlauf erreicht, wirkt erst mit dem nächsten Programmlauf.",
        "state at start": "Er liest {names} nur, wenn ein Programmlauf startet: Eine Änderung während des "
                          "Programmlaufs wirkt erst mit dem nächsten Programmlauf.",
        "device meta": "Gerätetyp {id}.",
        "is": "Wozu es dient", "needs": "Was es braucht",
        "config intro": "Das Gerät speichert diese Werte mit dem Projekt:",
        "no device settings": "Es hat keine Einstellungen.",
        "blocks": "Seine Blöcke",
        "blocks intro": "Die Blockbibliothek führt diese Blöcke unter dem Gerät; ziehen Sie einen davon in "
                        "ein Diagramm:",
        "no blocks": "Es bietet in der Blockbibliothek keine eigenen Blöcke an.",
        "connect": "Wie es verbunden wird", "device dialog": "Sein Dialog",
        "device has dialog": "Doppelklicken Sie auf das Gerät in der Blockbibliothek oder wählen Sie "
                             "„Eigenschaften“ in seinem Kontextmenü, um seinen Dialog zu öffnen.",
        "index intro": "Jeder Block und jedes Gerät des Editors hat hier eine Seite. Im Editor öffnet F1 die Seite des "
                       "ausgewählten Blocks oder, wenn nichts ausgewählt ist, die Seite des angezeigten Ablaufplans "
                       "oder Diagramms, und „Hilfe“ im Kontextmenü eines Blocks, eines Eintrags der Blockbibliothek oder "
                       "eines Dialogs öffnet die zugehörige Seite.",
        "index blocks": "Blöcke", "index devices": "Geräte", "index more": "Weiteres",
        "dialog sections": {
            "TYK GmbH Rovalo": ["Die Werkzeugleiste", "Der Reiter Basis", "Der Reiter Manipulator", "Der Reiter Welt",
                                "Die Ansicht des Laserscanners",
                                "Die Ansicht des Druckluftarms", "Die Ansicht des Ladegeräts"],
        },
    },
}


# The parts of a device's dialog that ask for help with a context of their own ("<type id>/dialog/
# <context>"), each with its section of the device's page: the context is the section's anchor, the
# heading is the language's entry of TEXTS["dialog sections"] at the same place. A help.txt entry
# "page <context>: text" gives a section its text ("page <context> = <heading>: ..." another heading);
# a page entry of a context not listed here makes a section of its own.
DIALOG_SECTIONS = {
    "TYK GmbH Rovalo": ["toolbar", "base", "manipulator", "world", "rangefinder", "kyra", "charger"],
}


def dialog_sections(type_id, text, language="en"):
    """[(context, heading, text key or None)] of a device's dialog, in the order of the page."""
    pages = {}
    for key in (text or {}).get("__order__", []):
        if key.startswith("page "):
            context, _, heading = key[5:].partition("=")
            pages[context.strip()] = (heading.strip(), key)
    sections = []
    headings = TEXTS[language]["dialog sections"].get(type_id, [])
    for context, heading in zip(DIALOG_SECTIONS.get(type_id, []), headings):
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
    """The pages of one language: the names of types and topics in it, and its own texts."""

    def __init__(self, language="en"):
        self.language = language
        self.text = TEXTS[language]
        self.blocks = {}  # type id -> block record
        self.devices = {}  # type id -> device record
        self.topics = {}  # topic id -> topic record

    def name(self, record):
        """The type's or topic's name in this language (an untranslated one marked, and told by build)."""
        names = record["names"]
        return names.get(self.language) or f"{names['en']} [TODO: no {self.language} name]"

    def link(self, target, here):
        """The relative link from the page `here` (below the language folder) to what [[target]] names."""
        if target.startswith("#"):
            topic = self.topics.get(target[1:])
            if not topic:
                raise HelpError(f"unknown help topic \"{target[1:]}\" in a link")
            record = topic
        elif target.startswith("device:") and target[7:] in self.devices:
            record = self.devices[target[7:]]
        elif target in self.blocks:
            record = self.blocks[target]
        elif target in self.devices:
            record = self.devices[target]
        else:
            raise HelpError(f"unknown type \"{target}\" in a link")
        return os.path.relpath(record["page"], os.path.dirname(here) or "."), self.name(record)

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

    def variants(self, device_id, variants):
        """The names under which a device offers a block, as the library shows them in this language."""
        table = self.devices[device_id]["tables"].get(self.language, {}) if device_id in self.devices else {}
        return [table.get(variant, variant) for variant in variants]

    def meaning(self, row):
        """A port's or state variable's description in this language."""
        return row["meaning"] if self.language == "en" else row["meanings"].get(self.language, "")


def translations(tree, language):
    """The translation items of a description: {English text: the language's text}. An item is any
    element "item" with an attribute "key" (of any namespace), its children "translation" with an
    attribute "lang"."""
    found = {}

    def local(name):
        return name.rpartition("}")[2].rpartition(":")[2]

    for item in tree.iter():
        if local(item.tag) != "item":
            continue
        key = next((v for k, v in item.attrib.items() if local(k) == "key"), None)
        if key is None:
            continue
        for child in item:
            lang = next((v for k, v in child.attrib.items() if local(k) == "lang"), None)
            if local(child.tag) == "translation" and lang == language and (child.text or "").strip():
                found[" ".join(key.split())] = " ".join(child.text.split())
    return found


def localised(english, table):
    """{"en": english, other language: its translation} of a name or description (empty stays empty)."""
    names = {"en": english}
    for language in LANGUAGES[1:]:
        if not english:
            names[language] = ""
        elif english in table.get(language, {}):
            names[language] = table[language][english]
    return names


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
        table = {language: translations(tree, language) for language in LANGUAGES[1:]}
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
            for row in ports["in"] + ports["out"] + state:
                row["meanings"] = localised(row["meaning"], table)
            plugins = {p.get(PLUGIN + "type") for p in unit.iterfind(f"{UNIT}plugins/{UNIT}plugin")}
            name = name or type_id.replace("TYK GmbH ", "")
            blocks[type_id] = {
                "id": type_id, "name": name, "names": localised(name, table), "family": family,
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
                tree = ET.parse(path)
                device = tree.getroot()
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
                "id": type_id, "name": name, "folder": root,
                "tables": {language: translations(tree, language) for language in LANGUAGES[1:]},
                "config": config, "units": units,
                "counts": counts, "dialog": "dialog" in plugins, "page": f"devices/{slug(type_id)}.html",
            }
    for device in devices.values():
        device["names"] = localised(device["name"], device["tables"])
    return devices


def frame(site, here, title, body):
    style = os.path.relpath("style.css", os.path.dirname(here) or ".")
    index = os.path.relpath("index.html", os.path.dirname(here) or ".")
    nav = "" if here == "index.html" else f'<p class="nav"><a href="{index}">{site.text["contents"]}</a></p>\n'
    return (f"<!DOCTYPE html>\n<html lang=\"{site.language}\">\n<head>\n<meta charset=\"utf-8\">\n"
            f"<title>{html.escape(title)}</title>\n<link rel=\"stylesheet\" href=\"{style}\">\n</head>\n"
            f"<body>\n{nav}<h1>{html.escape(title)}</h1>\n{body}</body>\n</html>\n")


def cell(text):
    return html.escape(text) if text else '<span class="none">&#8212;</span>'


def unconnected(port, note, site, here):
    words = site.text
    if note:
        return site.inline(" ".join(note.split()), here)
    if port["default"] is not None and port["default"] != "":
        if port["type"] == "curve":
            return words["uses points"].format(value=f"<code>{html.escape(shown_default(port))}</code>")
        return words["uses"].format(value=f"<code>{html.escape(port['default'])}</code>")
    # Without a default the engine gives the input its type's zero; a template input has that of
    # the type it takes (its default type until a connection chooses another).
    kind = port["template"] or port["type"]
    taken = words["template zero"] if port["template"] else ""
    if kind in NUMBER_TYPES:
        return words["uses"].format(value="<code>0</code>") + taken
    if kind == "bool":
        return words["uses"].format(value="<code>false</code>") + taken
    if kind == "string":
        return words["uses empty text"] + taken
    return words["no value"]


def port_table(site, here, ports, notes, direction):
    words = site.text
    head = (f"<th>{words['name']}</th><th>{words['type']}</th><th>{words['meaning']}</th>"
            + (f"<th>{words['unconnected']}</th>" if direction == "in" else ""))
    rows = []
    for port in ports:
        row = (f"<td><code>{html.escape(port['name'])}</code></td><td>{html.escape(port['type'])}</td>"
               f"<td>{cell(site.meaning(port))}</td>")
        if direction == "in":
            row += f"<td>{unconnected(port, notes.get('port ' + port['name']), site, here)}</td>"
        rows.append(f"<tr>{row}</tr>")
    return (f'<table class="ports" id="{"inputs" if direction == "in" else "outputs"}-table">\n'
            f"<tr>{head}</tr>\n" + "\n".join(rows) + "\n</table>\n")


def family_name(site, family):
    return site.text["families"][FAMILY_ORDER.index(family)] if family in FAMILY_ORDER else family


def block_page(site, block, text):
    here = block["page"]
    words = site.text
    family = family_name(site, block["family"])
    body = [f'<p class="meta">' + words["block meta"].format(
        id=f'<code>{html.escape(block["id"])}</code>',
        family=f'<a href="../index.html#{slug(block["family"])}">{html.escape(family)}</a>')]
    if block["offered"]:
        offers = []
        for device_id, variants in block["offered"]:
            href, title = site.link(device_id, here)
            variants = site.variants(device_id, variants)
            shown = html.escape(", ".join(variants[:4])) + (", &#8230;" if len(variants) > 4 else "")
            offers.append(words["offer"].format(device=f'<a href="{html.escape(href)}">{html.escape(title)}</a>',
                                                variants=shown))
        body.append(words["offered"].format(offers="; ".join(offers)))
    body.append("</p>\n")
    body.append(f"<h2 id=\"does\">{words['does']}</h2>\n" + site.paragraphs(text["does"], here))
    body.append(f"<h2 id=\"inputs\">{words['inputs']}</h2>\n")
    body.append(port_table(site, here, block["ports"]["in"], text, "in") if block["ports"]["in"]
                else f"<p>{words['no inputs']}</p>\n")
    body.append(f"<h2 id=\"outputs\">{words['outputs']}</h2>\n")
    body.append(port_table(site, here, block["ports"]["out"], text, "out") if block["ports"]["out"]
                else f"<p>{words['no outputs']}</p>\n")
    body.append(f"<h2 id=\"settings\">{words['settings']}</h2>\n")
    if block["state"]:
        rows = "\n".join(f"<tr><td><code>{html.escape(s['name'])}</code></td><td>{html.escape(s['type'])}</td>"
                         f"<td>{cell(shown_default(s))}</td><td>{cell(site.meaning(s))}</td></tr>"
                         for s in collapse(block["state"]))
        where = "" if block["dialog"] else words["state where"]
        body.append(f"<p>{words['state intro'].format(where=where)}</p>\n"
                    f"<table class=\"settings\" id=\"state-table\">\n<tr><th>{words['name']}</th><th>{words['type']}"
                    f"</th><th>{words['initial']}</th><th>{words['meaning']}</th></tr>\n{rows}\n</table>\n")
    # A block of a device (not the Generic one) reads or drives that device as well.
    hardware = [device_id for device_id, _ in block["offered"] if device_id != "Generic"]
    # A block without inputs depends on them no more than on settings: only its device is left to
    # name (the Global Variable Reader has neither).
    if block["ports"]["in"]:
        no_settings = words["no settings"].format(
            depends=words["depends device"] if hardware else words["depends inputs"])
    else:
        no_settings = (words["no settings"].format(depends=words["depends device only"]) if hardware
                       else words["no settings at all"])
    body.append(site.paragraphs(text.get("settings"), here) if text.get("settings") else
                ("" if block["state"] else f"<p>{no_settings}</p>\n"))
    body.append(f"<h2 id=\"dialog\">{words['dialog']}</h2>\n")
    if block["dialog"]:
        body.append(f"<p>{words['has dialog']}</p>\n")
        body.append(site.paragraphs(text.get("dialog"), here))
    else:
        body.append(f"<p>{words['state table dialog']}</p>\n" + site.paragraphs(text.get("dialog"), here))
    body.append(f"<h2 id=\"fires\">{words['fires']}</h2>\n" + runs_section(site, block))
    body.append(f"<h2 id=\"example\">{words['example']}</h2>\n" + site.paragraphs(text["example"], here))
    return frame(site, here, site.name(block), "".join(body))


def names(site, words, one, many):
    """"the input `a`", "the inputs `a` and `b`", "the inputs `a`, `b` and `c`" (in the site's language)."""
    coded = [f"<code>{html.escape(w)}</code>" for w in words]
    listed = coded[0] if len(coded) == 1 else ", ".join(coded[:-1]) + site.text["and"] + coded[-1]
    return site.text[one if len(coded) == 1 else many].format(names=listed)


def runs_section(site, block):
    facts = block["facts"]
    words = site.text
    text = f"<p>{html.escape(words['runs ' + facts['runs']])}</p>\n"
    inputs = [p["name"] for p in block["ports"]["in"] if p["name"] in facts["startOnlyInputs"]]
    states = [s["name"] for s in block["state"] if s["name"] in facts["startOnlyStates"]]
    if inputs:
        said = words["read at start"].format(names=names(site, inputs, "the input", "the inputs"),
                                             it=words["it" if len(inputs) == 1 else "them"])
        text += f"<p id=\"read-at-start\">{said}</p>\n"
    if states:
        said = words["state at start"].format(names=names(site, states, "the setting", "the settings"))
        text += f"<p id=\"state-at-start\">{said}</p>\n"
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
    words = site.text
    body = [f'<p class="meta">{words["device meta"].format(id="<code>" + html.escape(device["id"]) + "</code>")}</p>\n',
            f"<h2 id=\"is\">{words['is']}</h2>\n" + site.paragraphs(text["is"], here),
            f"<h2 id=\"needs\">{words['needs']}</h2>\n" + site.paragraphs(text["needs"], here),
            f"<h2 id=\"settings\">{words['settings']}</h2>\n"]
    if device["config"]:
        rows = "\n".join(f"<tr><td><code>{html.escape(c['name'])}</code></td><td>{html.escape(c['type'])}</td>"
                         f"<td>{cell(c['default'])}</td></tr>" for c in collapse(device["config"]))
        body.append(f"<p>{words['config intro']}</p>\n<table class=\"settings\">\n"
                    f"<tr><th>{words['name']}</th><th>{words['type']}</th><th>{words['initial']}</th></tr>\n"
                    f"{rows}\n</table>\n")
    body.append(site.paragraphs(text.get("settings") or words["no device settings"], here))
    body.append(f"<h2 id=\"blocks\">{words['blocks']}</h2>\n")
    by_type = {}
    for unit_type, variant in device["units"]:
        by_type.setdefault(unit_type, []).append(variant)
    if by_type:
        items = []
        for unit_type, variants in by_type.items():
            href, title = site.link(unit_type, here)
            variants = site.variants(device["id"], variants)
            shown = (html.escape(", ".join(variants)) if len(variants) <= 6 else
                     f"{html.escape(variants[0])} &#8230; {html.escape(variants[-1])}")
            items.append(f'<li><a href="{html.escape(href)}">{html.escape(title)}</a> &#8212; {shown}</li>')
        body.append(f"<p>{words['blocks intro']}</p>\n"
                    "<ul class=\"blocks\">\n" + "\n".join(items) + "\n</ul>\n")
    else:
        body.append(f"<p>{words['no blocks']}</p>\n")
    body.append(f"<h2 id=\"connect\">{words['connect']}</h2>\n" + site.paragraphs(text["connect"], here))
    if device["dialog"]:
        body.append(f"<h2 id=\"dialog\">{words['device dialog']}</h2>\n<p>{words['device has dialog']}</p>\n")
        for context, heading, key in dialog_sections(device["id"], text, site.language):
            body.append(f'<h3 id="{html.escape(context)}">{html.escape(heading)}</h3>\n'
                        + (site.paragraphs(text[key], here) if key else ""))
    if text.get("example"):
        body.append(f"<h2 id=\"example\">{words['example']}</h2>\n" + site.paragraphs(text["example"], here))
    return frame(site, here, site.name(device), "".join(body))


def topic_page(site, topic, text):
    here = topic["page"]
    body = []
    for key in text["__order__"]:
        if key.startswith("section "):
            body.append(f"<h2>{html.escape(key[8:])}</h2>\n" + site.paragraphs(text[key], here))
    return frame(site, here, site.name(topic), "".join(body))


def index_page(site):
    here = "index.html"
    words = site.text
    body = [f"<p>{words['index intro']}</p>\n", f"<h2>{words['index blocks']}</h2>\n"]
    families = {}
    for block in site.blocks.values():
        families.setdefault(block["family"], []).append(block)
    for family in sorted(families, key=lambda f: (FAMILY_ORDER.index(f) if f in FAMILY_ORDER else 99, f)):
        entries = sorted(families[family], key=lambda b: site.name(b).lower())
        items = "\n".join(f'<li><a href="{b["page"]}">{html.escape(site.name(b))}</a></li>' for b in entries)
        body.append(f'<h3 id="{slug(family)}">{html.escape(family_name(site, family))}</h3>\n'
                    f'<ul class="columns">\n{items}\n</ul>\n')
    body.append(f"<h2 id=\"devices\">{words['index devices']}</h2>\n<ul>\n")
    for device in sorted(site.devices.values(), key=lambda d: site.name(d).lower()):
        body.append(f'<li><a href="{device["page"]}">{html.escape(site.name(device))}</a></li>\n')
    for topic in site.topics.values():
        if topic.get("device"):
            body.append(f'<li><a href="{topic["page"]}">{html.escape(site.name(topic))}</a></li>\n')
    body.append(f"</ul>\n<h2 id=\"more\">{words['index more']}</h2>\n<ul>\n")
    for topic in site.topics.values():
        if not topic.get("device"):
            body.append(f'<li><a href="{topic["page"]}">{html.escape(site.name(topic))}</a></li>\n')
    body.append("</ul>\n")
    return frame(site, here, words["help title"], "".join(body))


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


def twin_path(path, language):
    """The help text of a language beside the English help.txt: help_de.txt for German."""
    base, extension = os.path.splitext(path)
    return path if language == "en" else f"{base}_{language}{extension}"


def twin_keys(text):
    """The keys a help text's twin in another language must have in the same order: a topic's sections
    counted by place, a dialog page by its context (the headings are the language's own)."""
    keys = []
    for key in text["__order__"]:
        if key.startswith("section "):
            keys.append(f"section #{sum(1 for k in keys if k.startswith('section ')) + 1}")
        elif key.startswith("page "):
            keys.append("page " + key[5:].partition("=")[0].strip())
        else:
            keys.append(key)
    return keys


def read_twin(path, keys, english, language, what, problems):
    """The help text of `language` beside the English one at `path`, or None (the problem told)."""
    twin = twin_path(path, language)
    try:
        text = read_help_text(twin, keys)
    except HelpError as error:
        problems.append(str(error))
        return None
    if text is None:
        problems.append(f"{what} has no {language} help text ({twin})")
        return None
    if twin_keys(text) != twin_keys(english):
        problems.append(f"{twin}: its entries {twin_keys(text)} are not those of {path}: {twin_keys(english)}")
        return None
    return text


def untranslated(site, record, what, folder):
    """What the description of a block or device type lacks in the site's language."""
    problems = []
    if site.language not in record["names"]:
        problems.append(f'{what} has no {site.language} name (a translation item "{record["names"]["en"]}" of the '
                        f'language "{site.language}" in its description in {folder})')
    rows = record.get("ports", {}).get("in", []) + record.get("ports", {}).get("out", []) + record.get("state", [])
    for row in rows:
        if site.language not in row["meanings"]:
            problems.append(f'{what}: the description of {row["name"]} ("{row["meaning"]}") has no translation '
                            f'item of the language "{site.language}" in {folder}')
    return problems


def write_site(out, pages):
    """The pages of one language below `out`; the pages of types that are gone are removed."""
    for page, content in pages.items():
        write(os.path.join(out, page), content)
    for root, _, files in os.walk(out):
        for name in files:
            if name.endswith(".html") and os.path.relpath(os.path.join(root, name), out) not in pages:
                os.remove(os.path.join(root, name))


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
        site.topics[aliases[0]] = {"title": text["title"], "names": {"en": text["title"]}, "path": path,
                                   "page": f"{slug(aliases[0])}.html", "aliases": aliases[1:],
                                   "device": "device" in text.get("__order__", []), "text": text}
    if missing:
        raise HelpError("\n".join(missing))
    for type_id in site.blocks:
        for key in texts[type_id]:
            if key.startswith("port ") and key[5:] not in {p["name"] for p in site.blocks[type_id]["ports"]["in"]}:
                raise HelpError(f'block type "{type_id}": help.txt describes the unknown input "{key[5:]}"')

    # Every language's set from the same records; a page whose text, name or description is not
    # there in the language is not written, and the run ends with the list of what is missing.
    problems = []
    sites = {"en": site}
    all_texts = {"en": (texts, device_texts, {t: topic["text"] for t, topic in site.topics.items()})}
    for language in LANGUAGES[1:]:
        other = Site(language)
        other.blocks, other.devices, other.topics = site.blocks, site.devices, site.topics
        block_texts = {type_id: read_twin(os.path.join(block["folder"], "help.txt"), BLOCK_KEYS, texts[type_id],
                                          language, f'block type "{type_id}"', problems)
                       for type_id, block in site.blocks.items()}
        own_device_texts = {type_id: read_twin(os.path.join(device["folder"], "help.txt"), DEVICE_KEYS,
                                               device_texts[type_id], language, f'device type "{type_id}"', problems)
                            for type_id, device in site.devices.items()}
        topic_texts = {}
        for topic_id, topic in site.topics.items():
            topic_texts[topic_id] = read_twin(topic["path"], TOPIC_KEYS, topic["text"], language,
                                              f'help topic "{topic_id}"', problems)
            if topic_texts[topic_id]:
                topic["names"][language] = topic_texts[topic_id]["title"]
        for type_id, block in site.blocks.items():
            lacking = untranslated(other, block, f'block type "{type_id}"', block["folder"])
            problems.extend(lacking)
            if lacking:
                block_texts[type_id] = None
        for type_id, device in site.devices.items():
            lacking = untranslated(other, device, f'device type "{type_id}"', device["folder"])
            problems.extend(lacking)
            if lacking:
                own_device_texts[type_id] = None
        sites[language] = other
        all_texts[language] = (block_texts, own_device_texts, topic_texts)

    for language, own in sites.items():
        block_texts, own_device_texts, topic_texts = all_texts[language]
        pages = {"index.html": index_page(own)}
        for type_id, block in own.blocks.items():
            if block_texts[type_id]:
                pages[block["page"]] = block_page(own, block, block_texts[type_id])
        for type_id, device in own.devices.items():
            if own_device_texts[type_id]:
                pages[device["page"]] = device_page(own, device, own_device_texts[type_id])
        for topic_id, topic in own.topics.items():
            if topic_texts[topic_id]:
                pages[topic["page"]] = topic_page(own, topic, topic_texts[topic_id])
        out = os.path.join(args.out, language)
        write_site(out, pages)
        with open(args.style, encoding="utf-8") as file:
            write(os.path.join(out, "style.css"), file.read())
    write(os.path.join(args.out, "helpcontext.xml"), context_file(site))
    if problems:
        raise HelpError(f"{len(problems)} parts of the help set are missing in a language:\n" + "\n".join(problems))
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
    print(f"Help pages of {blocks} block types and {devices} devices written to {args.out} in "
          f"{', '.join(LANGUAGES)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
