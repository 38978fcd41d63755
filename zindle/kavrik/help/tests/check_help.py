#!/usr/bin/python3
"""Checks the help sets of the build tree (the English one under en/, the German one under de/)
against the descriptions they were made from; each check below runs for each language.

- every block type of the unit folders and every device type has its topic in helpcontext.xml
  (the type itself and its dialog) and the page that topic names;
- every link and style sheet of every page finds its file, and every anchor its element; no page
  needs a script or reaches outside the help folder;
- the input and output tables of each block page list exactly the ports of its description, with
  their types and descriptions;
- what each block page says of its run agrees with what the block's plug-ins told help_facts:
  whether it has a dialog of its own or the editor's table, when it runs, which inputs and settings
  it reads only when a run starts, and, for an input without a default, the value it holds when
  nothing is connected (the value the engine gives it);
- a block page that says a setting comes with the block's entry in the component library (in the
  page's language) belongs to a block type that some device's entry presets a setting of (else the
  block's dialog sets it);
- every state row of a settings table says what the state holds, but for the rows listed in
  state_without_meaning.txt (and a listed row that has its meaning now fails until it is dropped);
- a German page quotes (in „…“) no message, label or button text of the interface in English where
  the interface shows it in German (the German texts of the editor's and the plug-ins' .ts files
  and of the translation items of the descriptions), and writes no number of its running text with a
  decimal point (German prose writes 21,5; code and what is typed, set as code, keep 21.5), and
  calls no block or device type by its English name where the type has a German one;
- headless Chromium renders one page to a picture kept in the artefact folder.

Prints "N passed, M failed" at the end; exits 1 when a check failed.
"""

import argparse
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import urllib.parse
import xml.etree.ElementTree as ET

# The translation items of a description are read as the generator reads them.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from make_help import translations  # noqa: E402

UNIT = "{http://vantel.invalid/schema/unit}"
VAR = "{http://vantel.invalid/schema/variable}"
DEV = "{http://vantel.invalid/schema/device}"
MD = "{http://vantel.invalid/schema/model}"

# The words with which each language's pages say what the checks read.
PHRASES = {
    "en": {
        # A block's Dialog section: how its dialog opens, and what follows when the dialog is the
        # editor's table of its ports and internal state.
        "opens dialog": "Double-click the block, or choose Properties in its context menu, to open its dialog",
        "table dialog": ": the table of its inputs, outputs and internal state",
        # What a page says when a setting of the block is to come with its entry in the component library.
        "library sets": re.compile(r"(entry|entries) (in|under|of) (the robot in )?the (component )?library|"
                                   r"(set|chosen) by the (block's )?library entry|library entry sets"),
        "every cycle": "runs in every cycle of its diagram",
        "on change": "only in a cycle in which a new value has reached one of its inputs",
        "uses": r"uses (\S+)", "empty text": "uses an empty text", "no value": "holds no value",
        "template": "; once a connection gives it another type",
    },
    "de": {
        "opens dialog": "Doppelklicken Sie auf den Block oder wählen Sie „Eigenschaften“ in seinem Kontextmenü, um "
                        "seinen Dialog zu öffnen",
        "table dialog": ": die Tabelle seiner Eingänge, seiner Ausgänge und seines internen Zustands",
        "library sets": re.compile(r"Eintr(ag|äge|ägen) (des Blocks )?(unter dem Roboter )?(in|unter) der "
                                   r"(Block)?[Bb]ibliothek|"
                                   r"(festgelegt|gewählt) durch den (Eintrag des Blocks|Bibliothekseintrag)|"
                                   r"Bibliothekseintrag legt"),
        "every cycle": "läuft in jedem Zyklus seines Diagramms",
        "on change": "danach nur in einem Zyklus, in dem seit seiner letzten Ausführung ein neuer Wert an einem "
                     "seiner Eingänge angekommen ist",
        "uses": r"verwendet (\S+)", "empty text": "verwendet einen leeren Text", "no value": "hat keinen Wert",
        "template": "; sobald eine Verbindung ihm einen anderen Typ gibt",
    },
}


class Page(html.parser.HTMLParser):
    """Links, ids, scripts and the rows of the port tables of one page."""

    def __init__(self):
        super().__init__()
        self.links, self.ids, self.scripts = [], set(), 0
        self.tables = {}
        self.sections = {}  # h2 id -> its text up to the next h2
        self.codes = {}  # id of a paragraph -> the texts set as code in it
        self._table = None
        self._row = None
        self._cell = None
        self._section = None
        self._paragraph = None
        self._code = None
        self._heading = False
        self.text = []  # what the page shows, but for the texts set as code
        self._in_code = 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        for name in ("href", "src"):
            if name in attrs:
                self.links.append(attrs[name])
        if tag == "script":
            self.scripts += 1
        if tag == "h2":
            self._section = attrs.get("id")
            self.sections.setdefault(self._section, "")
            self._heading = True
        if tag == "p" and attrs.get("id"):
            self._paragraph = self.codes.setdefault(attrs["id"], [])
        if tag == "code":
            self._in_code += 1
        if tag == "code" and self._paragraph is not None:
            self._code = []
        if tag == "table" and attrs.get("id") in ("inputs-table", "outputs-table", "state-table"):
            self._table = self.tables.setdefault(attrs["id"], [])
        elif tag == "tr" and self._table is not None:
            self._row = []
        elif tag == "td" and self._row is not None:
            self._cell = []

    def handle_endtag(self, tag):
        if tag == "code":
            self._in_code = max(0, self._in_code - 1)
        if tag == "h2":
            self._heading = False
        if tag == "code" and self._code is not None:
            self._paragraph.append("".join(self._code))
            self._code = None
        elif tag == "p":
            self._paragraph = None
        if tag == "td" and self._cell is not None:
            self._row.append(" ".join("".join(self._cell).split()))
            self._cell = None
        elif tag == "tr" and self._row is not None:
            if self._row:
                self._table.append(self._row)
            self._row = None
        elif tag == "table":
            self._table = None

    def handle_data(self, data):
        if not self._in_code:
            self.text.append(data)
        if self._cell is not None:
            self._cell.append(data)
        if self._code is not None:
            self._code.append(data)
        if self._section is not None and not self._heading:
            self.sections[self._section] += data


def described_ports(unit, table):
    """The port rows a page must show: name, type and the description in the page's language
    (`table` maps the English descriptions to it; None for English)."""
    descriptions = {}
    for direction in ("in", "out"):
        for info in unit.iterfind(f"{UNIT}guiinfo/{UNIT}description/{UNIT}connectors/{UNIT}{direction}/{UNIT}info"):
            descriptions[(direction, info.get(UNIT + "varname"))] = " ".join(
                (info.findtext(UNIT + "description") or "").split())
    if table is not None:
        descriptions = {key: table.get(text, "(no translation of: " + text + ")") if text else text
                        for key, text in descriptions.items()}
    ports = {}
    for direction in ("in", "out"):
        ports[direction] = [[c.get(VAR + "varname"), c.get(VAR + "type"),
                             descriptions.get((direction, c.get(VAR + "varname"))) or "\u2014"]
                            for c in unit.iterfind(f"{UNIT}connectors/{UNIT}{direction}/{UNIT}connector")]
    return ports


def read_glossary(path):
    """The glossary's forbidden words (patterns, with the term they stand in for), its English words
    and its names kept in every language."""
    forbidden, english, names = [], [], []
    with open(path, encoding="utf-8") as file:
        for line in file:
            if line.startswith("#") or not line.strip() or line.startswith("kind\t"):
                continue
            kind, term, _, banned = (line.rstrip("\n").split("\t") + [""] * 4)[:4]
            if kind == "term":
                forbidden += [(re.compile("^" + re.escape(word).replace("\\*", "[\\w-]*") + "$", re.I), term)
                              for word in banned.split("|") if word]
            elif kind == "english":
                english.append((re.compile(r"(?<![\w-])" + re.escape(term) + r"(?![\w-])"), term))
            elif kind == "name":
                names.append(term)
    return forbidden, english, names


def glossary_faults(text, glossary):
    """The words of a German page's text that the glossary forbids. Texts in „…“ quote what the
    program shows or writes and are passed over."""
    forbidden, english, names = glossary
    text = re.sub(r"„[^“]*“", " ", " ".join(text.split()))
    for name in names:
        text = text.replace(name, " ")
    faults = {f"{word} (for {term})" for word in re.findall(r"[\w-]+", text)
              for pattern, term in forbidden if pattern.match(word)}
    faults |= {f'"{term}" (English)' for pattern, term in english if pattern.search(text)}
    return sorted(faults)


# Quotation marks and the ellipsis that stands for the part of a message the program fills in.
QUOTE_MARKS = re.compile("[\"'‚‘’„“”»«]")


def shown_form(text):
    """A text as a page quotes it: no keyboard shortcut marks or quotation marks, "..." as "…",
    single blanks, no closing full stop or colon."""
    text = QUOTE_MARKS.sub("", re.sub(r"&(?=\w)", "", text).replace("...", "…"))
    return " ".join(text.split()).rstrip(" .:")


def interface_texts(path, cache={}):
    """[(pattern, English, German)] of every text shown in German that a .ts file (its finished
    messages) or a description (its translation items) holds; a place marker (%1) stands for any
    text (a page writes it as …)."""
    if path in cache:
        return cache[path]
    pairs = {}
    tree = ET.parse(path)
    if path.endswith(".ts"):
        for message in tree.getroot().iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.get("type") not in ("unfinished", "obsolete", "vanished"):
                pairs.setdefault(message.findtext("source") or "", translation.text or "")
    else:
        pairs = translations(tree, "de")
    found = []
    for english, german in pairs.items():
        shown = shown_form(english)
        if shown_form(german) == shown or not re.search(r"[A-Za-z]{2}", re.sub(r"%(\d+|n|L\d+)", "", shown)):
            continue
        found.append((re.compile(re.sub(r"%(\d+|n|L\d+)", ".+?", re.escape(shown))), english, german))
    cache[path] = found
    return found


def translation_files(folder, skip=()):
    """The German .ts files below `folder`, but those of tests and of the folders in `skip`."""
    found = []
    for here, folders, files in os.walk(folder):
        folders[:] = sorted(f for f in folders if f not in ("tests", ".git") and not f.startswith("build")
                            and os.path.join(here, f) not in skip)
        found += [os.path.join(here, f) for f in sorted(files) if f.endswith("_de.ts")]
    return found


def type_names(units, devices):
    """[(pattern, English, German)] of the names of the block and device types whose German name
    differs from the English one."""
    found = {}
    for folder, name_path in ((units, f"{UNIT}guiinfo/{UNIT}description/{UNIT}name"),
                              (devices, f"{DEV}guiinfo/{DEV}description/{DEV}name")):
        for here, folders, files in os.walk(folder):
            folders[:] = [f for f in folders if f != "tests"]
            for name in (f for f in files if f.endswith(".xml")):
                tree = ET.parse(os.path.join(here, name))
                german = translations(tree, "de")
                for element in tree.getroot().iterfind(".//" + name_path):
                    english = " ".join((element.text or "").split())
                    if english and german.get(english, english) != english:
                        found[english] = german[english]
    return [(re.compile(r"(?<![\w-])" + re.escape(english) + r"(?![\w-])"), english, german)
            for english, german in sorted(found.items())]


def decimal_points(text):
    """The numbers of a German page's text (but its code) written with a decimal point; an address
    such as 127.0.0.1 is no number."""
    return re.findall(r"(?<![\w.,])-?\d+\.\d+(?![\w.])", " ".join(text.split()))


def english_quotes(text, interface):
    """The quotes („…“) of a German page's text that give an interface text in English."""
    faults = []
    for quote in re.findall(r"„([^“]*)“", " ".join(text.split())):
        shown = shown_form(quote)
        for pattern, english, german in interface:
            if pattern.fullmatch(shown):
                faults.append(f"„{quote}“ (the interface shows „{german}“ for „{english}“)")
                break
    return faults


def check_run(check, type_id, page, unit, parsed, facts, folder, words):
    """The page's "When it runs" and its inputs' "When not connected" cells against the plug-in's facts."""
    if not check(facts and facts.get("made"), f'block type "{type_id}": help_facts knows nothing of it'):
        return
    dialog = " ".join(parsed.sections.get("dialog", "").split())
    opens = words["opens dialog"]
    table = opens + words["table dialog"]
    check(dialog.startswith(opens) and not dialog.startswith(table) if facts["dialog"] else dialog.startswith(table),
          f'block type "{type_id}": {page} says "{dialog[:80]}…", its GUI plug-in makes '
          f'{"a" if facts["dialog"] else "no"} dialog of its own')
    runs = " ".join(parsed.sections.get("fires", "").split())
    every = words["every cycle"] in runs
    on_change = words["on change"] in runs
    check(every == (facts["runs"] == "cycle") and on_change == (facts["runs"] == "change"),
          f'block type "{type_id}": {page} says "{runs}", its plug-in steps it {facts["runs"]!r}')
    inputs = [c.get(VAR + "varname") for c in unit.iterfind(f"{UNIT}connectors/{UNIT}in/{UNIT}connector")]
    states = [v.get(VAR + "varname") for v in unit.iterfind(f"{UNIT}state/{UNIT}statevar")]
    for anchor, names, read in (("read-at-start", inputs, facts["startOnlyInputs"]),
                                ("state-at-start", states, facts["startOnlyStates"])):
        expected = [n for n in names if n in read]
        check(parsed.codes.get(anchor, []) == expected,
              f'block type "{type_id}": {page} names {parsed.codes.get(anchor, [])} as read only when a run '
              f"starts, its plug-in reads {expected} so")
    # What an input without a default holds when nothing is connected: the engine's value.
    noted = set()
    help_text = os.path.join(folder, "help.txt")
    if os.path.isfile(help_text):
        with open(help_text, encoding="utf-8") as file:
            noted = set(re.findall(r"^port ([^:]+):", file.read(), re.M))
    rows = {row[0]: row for row in parsed.tables.get("inputs-table", [])}
    templates = {t.get(VAR + "typename") for t in unit.iterfind(f"{UNIT}typeTemplates/{UNIT}typeTemplate")}
    for connector in unit.iterfind(f"{UNIT}connectors/{UNIT}in/{UNIT}connector"):
        name = connector.get(VAR + "varname")
        if connector.find(VAR + "default") is not None or name in noted or name not in rows:
            continue
        kind, value = facts["unconnected"].get(name, ("other", ""))
        cell = rows[name][3] if len(rows[name]) > 3 else ""
        # A template input's cell goes on with what it holds once a connection chose its type.
        if connector.get(VAR + "type") in templates:
            cell = cell.split(words["template"])[0]
        shown = re.fullmatch(words["uses"], cell)
        if kind == "bool":
            ok = bool(shown) and shown.group(1) == value
        elif kind == "number":
            try:
                ok = bool(shown) and float(shown.group(1)) == float(value)
            except ValueError:
                ok = False
        elif kind == "text":
            ok = cell == words["empty text"] if value == "" else bool(shown) and shown.group(1) == value
        elif kind == "empty":
            ok = cell == words["no value"]
        else:
            continue
        check(ok, f'block type "{type_id}": {page} says the unconnected input {name} "{cell}", the engine gives it '
              f"the {kind} {value!r}")


def check_set(args, check, language, en, words, pages, lookup, variants, presets, facts, exceptions,
              unused_exceptions, glossary, interface=None, names=None):
    """The checks of the help set in the folder `en` (one language's): see the file's head."""
    def page_exists(page):
        return page is not None and os.path.isfile(os.path.join(en, page.split("#")[0]))

    # Every registered block type: its topic, its dialog's topic, its page and its port tables.
    blocks = 0
    own_texts = {}  # page -> the description and .ts files of the texts its type's windows show
    for root, folders, files in os.walk(args.units):
        folders[:] = sorted(f for f in folders if f != "tests")
        if not root.endswith(".unit") or "unit.xml" not in files:
            continue
        tree = ET.parse(os.path.join(root, "unit.xml"))
        # The descriptions in the page's language: the translation items of the description.
        table = None if language == "en" else translations(tree, language)
        for unit in tree.getroot().iter(UNIT + "unittype"):
            type_id = unit.get(UNIT + "id")
            blocks += 1
            contexts = [f"{type_id}|{v}" for v in variants.get(type_id, ["variant"])]
            found = {lookup(c) for c in contexts} | {lookup(c + "/dialog").split("#")[0]
                                                     for c in contexts if lookup(c + "/dialog")}
            page = lookup(contexts[0])
            check(len(found) == 1 and page_exists(page),
                  f'block type "{type_id}": its contexts {contexts} find the pages {found}')
            check(all(page_exists(lookup(c + "/dialog")) for c in contexts),
                  f'block type "{type_id}": no dialog topic')
            if not page_exists(page):
                continue
            own_texts[page.split("#")[0]] = [os.path.join(root, "unit.xml")] + translation_files(
                os.path.dirname(os.path.dirname(root)))
            parsed = Page()
            with open(os.path.join(en, page), encoding="utf-8") as file:
                parsed.feed(file.read())
            ports = described_ports(unit, table)
            for direction, table in (("in", "inputs-table"), ("out", "outputs-table")):
                shown = [row[:3] for row in parsed.tables.get(table, [])]
                check(shown == ports[direction],
                      f'block type "{type_id}": the {table} of {page} is {shown}, its description says '
                      f'{ports[direction]}')
            check_run(check, type_id, page, unit, parsed, facts.get(type_id), root, words)
            # A page that says a library entry sets a setting: some entry does.
            claims = words["library sets"].search(" ".join(" ".join(parsed.sections.values()).split()))
            check(not claims or presets.get(type_id),
                  f'block type "{type_id}": {page} says "{claims.group(0) if claims else ""}", but no entry of '
                  "a device in the component library presets a setting of it; the block's dialog sets it")
            for row in parsed.tables.get("state-table", []):
                key = f"{type_id} | {row[0]}"
                unused_exceptions.discard(key)
                if key in exceptions:
                    check(row[3] == "\u2014", f'state_without_meaning.txt lists "{key}", which has its meaning '
                          "now: drop the line")
                else:
                    check(row[3] != "\u2014", f'block type "{type_id}": the state row {row[0]} of {page} says '
                          "nothing of what it holds (guiinfo/description/state/info in its unit.xml)")

    # Every device type: its topic and page.
    devices = 0
    for root, folders, files in os.walk(args.devices):
        folders[:] = sorted(f for f in folders if f != "tests")
        for name in sorted(f for f in files if f.endswith(".xml")):
            device = ET.parse(os.path.join(root, name)).getroot()
            if device.tag != DEV + "device":
                continue
            devices += 1
            type_id = device.get(DEV + "id")
            if check(page_exists(pages.get(type_id)), f'device type "{type_id}": no topic with a page'):
                own_texts[pages[type_id].split("#")[0]] = [os.path.join(root, name)] + translation_files(root)
    check(not unused_exceptions, f"state_without_meaning.txt lists rows no page has: {sorted(unused_exceptions)}")
    for topic in ("global_variables", "upload_project", "chart_editor", "diagram_editor", "messages", ""):
        check(page_exists(pages.get(topic)), f'the topic "{topic}" has no page')
    check(blocks > 150 and devices >= 11, f"only {blocks} block and {devices} device types found")

    # Every link of every page, and what every page needs.
    reached = {"index.html"}
    parsed_pages = {}
    for root, _, files in os.walk(en):
        for name in files:
            if name.endswith(".html"):
                path = os.path.join(root, name)
                parsed = Page()
                with open(path, encoding="utf-8") as file:
                    parsed.feed(file.read())
                parsed_pages[os.path.relpath(path, en)] = parsed
    links = 0
    for page, parsed in sorted(parsed_pages.items()):
        if glossary:
            faults = glossary_faults("".join(parsed.text), glossary)
            check(not faults, f"{page} uses words the glossary forbids: {faults}")
        if interface:
            points = decimal_points("".join(parsed.text))
            check(not points, f"{page} writes numbers with a decimal point in its German text: {points}")
            quoted = english_quotes("".join(parsed.text), interface + [
                text for path in own_texts.get(page, []) for text in interface_texts(path)])
            check(not quoted, f"{page} quotes the interface in English: {quoted}")
            shown = " ".join("".join(parsed.text).split())
            english = [f"{en} (in German {de})" for pattern, en, de in names or [] if pattern.search(shown)]
            check(not english, f"{page} calls types by their English names: {english}")
        check(parsed.scripts == 0, f"{page} has a script")
        check(any(l.endswith("style.css") for l in parsed.links), f"{page} has no style sheet")
        for link in parsed.links:
            links += 1
            url = urllib.parse.urlsplit(link)
            if not check(not url.scheme and not url.netloc, f"{page}: link {link} leaves the help folder"):
                continue
            target = os.path.normpath(os.path.join(os.path.dirname(page), url.path)) if url.path else page
            if not check(os.path.isfile(os.path.join(en, target)) and not target.startswith(".."),
                         f"{page}: link {link} finds no file"):
                continue
            reached.add(target)
            if url.fragment and target in parsed_pages:
                check(url.fragment in parsed_pages[target].ids, f"{page}: link {link} finds no #{url.fragment}")
    check(reached >= set(parsed_pages), f"pages no link reaches: {sorted(set(parsed_pages) - reached)}")
    # The anchor of every topic's page (a dialog's or a device page's part) is on that page.
    for key, page in sorted(pages.items()):
        target, _, anchor = (page or "").partition("#")
        if anchor and target in parsed_pages:
            check(anchor in parsed_pages[target].ids, f'the topic "{key}" names {page}, which has no #{anchor}')

    return blocks, devices, parsed_pages, links


def main():
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--units", required=True)
    parser.add_argument("--devices", required=True)
    parser.add_argument("--help-dir", "--help", dest="help_dir", required=True)
    parser.add_argument("--facts", required=True)
    parser.add_argument("--state-exceptions",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "state_without_meaning.txt"))
    parser.add_argument("--artefacts", required=True)
    # The German glossary of the interface: the German pages use its terms.
    parser.add_argument("--glossary", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "lib", "tyk", "qt", "translations",
        "glossary.tsv"))
    # The sources whose .ts files and descriptions hold the interface's German texts.
    parser.add_argument("--sources", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", ".."))
    args = parser.parse_args()
    with open(args.facts, encoding="utf-8") as file:
        facts = json.load(file)
    with open(args.state_exceptions, encoding="utf-8") as file:
        exceptions = {line.strip() for line in file if line.strip() and not line.startswith("#")}
    failures = []
    passed = 0
    glossary = read_glossary(args.glossary) if os.path.isfile(args.glossary) else None
    # The editor's own texts, shown on every page; a type's page also quotes the texts of its own
    # description and of its plug-ins' .ts files.
    sources = os.path.normpath(args.sources)
    names = type_names(args.units, args.devices)
    interface = [text for path in translation_files(sources, (os.path.join(sources, "zindle", "kavrik"),))
                 for text in interface_texts(path)]

    def language_check(language):
        def check(ok, message):
            nonlocal passed
            if ok:
                passed += 1
            else:
                failures.append(f"[{language}] {message}")
            return ok
        return check

    language_check("de")(len(interface) > 100, f"only {len(interface)} German texts of the interface found below "
                         f"{args.sources}: the German pages cannot be checked for English quotes")
    language_check("de")(glossary is not None, f"no glossary at {args.glossary}: the German pages cannot be checked "
                         "for its terms")
    en = os.path.join(args.help_dir, "en")
    context = ET.parse(os.path.join(args.help_dir, "helpcontext.xml")).getroot()
    pages = {}
    for topic in context.iter("topic"):
        for entry in topic:
            key = topic.get("id", "") + ("" if entry.tag == "main" else "/" + entry.get("name", ""))
            pages[key] = entry.get("page")

    def lookup(context):
        # The editor's rule: the context itself, else A|B/C as A/C and A|B as A.
        if context in pages or "|" not in context:
            return pages.get(context)
        bar, slash = context.index("|"), context.find("/")
        if slash < 0:
            return pages.get(context[:bar])
        return pages.get(context[:bar] + context[slash:]) if slash > bar else None

    # The variants under which devices offer each block type: its contexts in the editor.
    variants = {}
    # The settings that some device's library entry presets for each block type.
    presets = {}
    for root, folders, files in os.walk(args.devices):
        folders[:] = [f for f in folders if f != "tests"]
        for name in (f for f in files if f.endswith(".xml")):
            device = ET.parse(os.path.join(root, name)).getroot()
            for unit in device.iter(DEV + "unit"):
                variants.setdefault(unit.get(DEV + "type"), []).append(unit.get(DEV + "name"))
                for preset in unit.iter(MD + "varExpr"):
                    presets.setdefault(unit.get(DEV + "type"), set()).add(preset.get(MD + "varname"))

    # The checks of one language's set, each failure named with its language.
    for language, words in PHRASES.items():
        en = os.path.join(args.help_dir, language)
        unused_exceptions = set(exceptions)
        check = language_check(language)
        blocks, devices, parsed_pages, links = check_set(
            args, check, language, en, words, pages, lookup, variants, presets, facts, exceptions,
            unused_exceptions, glossary if language == "de" else None, interface if language == "de" else None,
            names if language == "de" else None)
        print(f"{language}: {blocks} block types, {devices} device types, {len(parsed_pages)} pages, {links} links checked")

    # Pages as a browser shows them: the English drive system's, and the German pages a first lesson
    # reads (the contents, the diagram and the chart editor, the robot and its drive system).
    chromium = shutil.which("chromium")
    check = language_check("browser")
    if check(chromium is not None, "no chromium: scripts/install-deps.sh installs it"):
        os.makedirs(args.artefacts, exist_ok=True)
        shown = [("rovalo-drive-system.png", "en", pages.get("TYK GmbH Rovalo Drive System", "index.html"))]
        for page in ("index.html", pages.get("diagram_editor"), pages.get("chart_editor"), pages.get("TYK GmbH Rovalo"),
                     pages.get("TYK GmbH Rovalo Drive System")):
            shown.append(("de-" + os.path.basename(page or "none").replace(".html", ".png"), "de", page or "none"))
        for name, language, page in shown:
            picture = os.path.join(args.artefacts, name)
            if os.path.exists(picture):
                os.remove(picture)
            path = os.path.join(args.help_dir, language, page)
            if not check(os.path.isfile(path), f"no page {path} to show"):
                continue
            run = subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                                  "--user-data-dir=" + os.path.join(args.artefacts, "chromium-profile"),
                                  "--window-size=1000,1300", "--screenshot=" + picture, "file://" + path],
                                 capture_output=True, text=True, timeout=90)
            check(os.path.isfile(picture) and os.path.getsize(picture) > 10000,
                  f"chromium made no picture of {path}: {run.stderr[-2000:]}")
        shutil.rmtree(os.path.join(args.artefacts, "chromium-profile"), ignore_errors=True)

    for failure in failures:
        print("FAILED:", failure)
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
