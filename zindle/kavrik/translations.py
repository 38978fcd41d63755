#!/usr/bin/python3
"""The German texts of the block and device types: the translation elements of every unit
description (zindle/kavrik/units/**/unit.xml) and of every device description
(zindle/kavrik/devices/**/<Device>.xml). The editor's type registries read them: a block's name,
its description, the descriptions of its ports and settings and its group in the component
library; a device's name, description and the names of the blocks it offers; and every text that
the type's GUI plug-in dialogs translate through their delegate's trans().

    /usr/bin/python3 zindle/kavrik/translations.py --check units [FOLDER...]
    /usr/bin/python3 zindle/kavrik/translations.py --check devices [FOLDER...]
        fail when a text of a type in the folders (relative to units/ or devices/; all of them
        when none is named) has no German text, when a German text is left over that the type no
        longer shows, or when a German text uses a word the glossary forbids
    /usr/bin/python3 zindle/kavrik/translations.py --fill TABLE.tsv...
        write the translation element of every description anew: the German texts of the tables,
        else those it holds (English <TAB> German, one text a line, "\\n" for a line break)

The English text is the key; a key that carries arguments in brackets is written with empty
brackets, as the lookup reduces it. German texts follow lib/tyk/qt/translations/glossary.tsv."""

import glob
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape, quoteattr

KAVRIK = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(KAVRIK))
GLOSSARY = os.path.join(ROOT, "lib", "tyk", "qt", "translations", "glossary.tsv")
LANGUAGE = "de"
TR_NAMESPACE = "http://vantel.invalid/schema/translation"
NS = {
    "unit": "http://vantel.invalid/schema/unit",
    "dev": "http://vantel.invalid/schema/device",
    "kv": "http://vantel.invalid/schema/keyvalue",
    "plugin": "http://vantel.invalid/schema/plugin",
    "tr": TR_NAMESPACE,
}
# Annotations whose values the component library shows or searches, and the label and the dialog
# row's caption of a block's setting that the diagram and the block's dialog show.
SHOWN_ANNOTATIONS = ("description", "family", "settingLabel", "settingCaption")


def q(prefix, name):
    return "{%s}%s" % (NS[prefix], name)


def reduce_key(key):
    """The key as the lookup reduces it: the text inside each unescaped bracket pair removed."""
    out, i = [], 0

    def escaped(pos):
        return pos > 0 and key[pos - 1] == "\\" and not (pos >= 2 and key[pos - 2] == "\\")

    while True:
        start = key.find("[", i)
        if start < 0 or start == len(key) - 1:
            break
        if escaped(start):
            i = start + 1
            continue
        end = key.find("]", start + 1)
        if end < 0:
            break
        if not escaped(end):
            out.append((start + 1, end))
        i = end + 1
    for start, end in reversed(out):
        key = key[:start] + key[end:]
    return key


# --- the texts each type shows ---------------------------------------------------------------

C_STRING = r'"((?:[^"\\\n]|\\.)*)"'
TRANS_CALL = re.compile(r"\b(?:trans|setCaption)\(\s*(?:QStringLiteral\(|QString\(|QLatin1String\(|QString::fromLatin1\()?\s*"
                        r"((?:" + C_STRING + r"\s*)+)")
TRANS_ARRAY = re.compile(r"\btrans\(\s*(?:QString::fromLatin1\(|QString\(|QLatin1String\()?\s*(\w+)\[")
INCLUDE = re.compile(r'#include\s+"([^"]+)"')


def c_unescape(text):
    return bytes(text, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def literals(chunk):
    return c_unescape("".join(m.group(1) for m in re.finditer(C_STRING, chunk)))


def source_texts(path):
    """The texts a source file hands to trans() (or to the gateway dialogs' setCaption, which
    translates its text): literal arguments, and the literals of a constant array whose element is
    handed over."""
    with open(path, encoding="utf-8") as f:
        code = f.read()
    code = re.sub(r"//[^\n]*", "", code)
    # A text also listed for Qt's tools in a context of its own stands for itself.
    code = re.sub(r"QT_TRANSLATE_NOOP\(\s*" + C_STRING + r"\s*,\s*(" + C_STRING + r")\s*\)", r"\2", code)
    texts = [literals(m.group(1)) for m in TRANS_CALL.finditer(code)]
    for name in set(m.group(1) for m in TRANS_ARRAY.finditer(code)):
        array = re.search(r"\b" + re.escape(name) + r"\s*\[[^\]]*\]\s*=\s*\{(.*?)\};", code, re.S)
        if array:
            texts += [c_unescape(m.group(1)) for m in re.finditer(C_STRING, array.group(1))]
    return texts


def library_folders():
    """GUI plug-in library name -> its folder, from the plug-in build files."""
    made = r"add_(?:block|device)_gui_plugin"
    folders = {}
    for cmake in glob.glob(os.path.join(KAVRIK, "**", "CMakeLists.txt"), recursive=True):
        with open(cmake, encoding="utf-8") as f:
            for m in re.finditer(made + r"\(\s*NAME\s+(\w+)", f.read()):
                folders[m.group(1)] = os.path.dirname(cmake)
    return folders


def kavrik_file(name):
    """The one source file of that name below the kavrik folders (but the tests'), found through a
    library's own include folders; None when there is none or more than one."""
    found = [os.path.join(here, name) for here, folders, files in os.walk(KAVRIK)
             if name in files and "/tests" not in here[len(KAVRIK):]]
    return found[0] if len(found) == 1 else None


def library_texts(folder, seen=None):
    """Every trans() text of the sources of a folder and of the kavrik sources they include."""
    seen = set() if seen is None else seen
    texts = []
    files = [p for p in glob.glob(os.path.join(folder, "*.cpp")) + glob.glob(os.path.join(folder, "*.h"))]
    pending = list(files)
    while pending:
        path = os.path.realpath(pending.pop())
        if path in seen or "/tests/" in path:
            continue
        seen.add(path)
        texts += source_texts(path)
        with open(path, encoding="utf-8") as f:
            for inc in INCLUDE.findall(f.read()):
                candidates = [os.path.normpath(os.path.join(base, inc))
                              for base in (os.path.dirname(path), KAVRIK, os.path.join(KAVRIK, ".."))]
                # A header of a shared plug-in folder (DeviceGui/ChannelPairs.h) is included by its
                # name alone, through the include folders of the library.
                if "/" not in inc and not any(os.path.isfile(c) for c in candidates):
                    candidates.append(kavrik_file(inc) or "")
                # A header of a library the plug-in links (the gateway devices' shared dialog) is
                # found by its name when it is the only one of that name.
                named = glob.glob(os.path.join(KAVRIK, "**", os.path.basename(inc)), recursive=True)
                candidates += named if len(named) == 1 else []
                for candidate in candidates:
                    if candidate.startswith(KAVRIK) and os.path.isfile(candidate):
                        pending.append(candidate)
                        twin = os.path.splitext(candidate)[0] + ".cpp"
                        if os.path.isfile(twin):
                            pending.append(twin)
                        break
    return texts


def ordered(texts):
    keys = []
    for text in texts:
        if text and text.strip() and reduce_key(text) not in keys:
            keys.append(reduce_key(text))
    return keys


def unit_texts(path, libraries):
    root = ET.parse(path).getroot()
    texts, dialogs = [], []
    for unittype in root.iter(q("unit", "unittype")):
        guiinfo = unittype.find(q("unit", "guiinfo"))
        if guiinfo is not None:
            for element in guiinfo.iter():
                if element.tag in (q("unit", "name"), q("unit", "description")) and element.text:
                    texts.append(element.text.strip())
            for item in guiinfo.iter(q("kv", "item")):
                if item.get(q("kv", "key")) in SHOWN_ANNOTATIONS:
                    texts.append(item.get(q("kv", "value")))
        for plugin in unittype.iter(q("unit", "plugin")):
            library = plugin.get(q("plugin", "library"), "")
            if plugin.get(q("plugin", "type")) != "simulation" and library in libraries and library not in dialogs:
                dialogs.append(library)
    for library in dialogs:
        texts += library_texts(libraries[library])
    return ordered(texts)


def device_texts(path, libraries):
    root = ET.parse(path).getroot()
    texts = []
    unit_ids = set()
    for unit in root.iter(q("dev", "unit")):
        unit_ids.add(unit.get(q("dev", "type")))
    for element in root.iter():
        if element.tag in (q("dev", "name"), q("dev", "detailed")) and element.text:
            texts.append(element.text.strip())
        elif element.tag == q("kv", "item") and element.get(q("kv", "key")) in SHOWN_ANNOTATIONS:
            texts.append(element.get(q("kv", "value")))
        elif element.tag == q("dev", "unit"):
            name = element.get(q("dev", "name"))
            # A block offered under its type's id takes the type's own translated name.
            if name and name != element.get(q("dev", "type")):
                texts.append(name)
        elif element.tag == q("dev", "plugin") and element.get(q("plugin", "type")) == "dialog":
            library = element.get(q("plugin", "library"))
            if library in libraries:
                texts += library_texts(libraries[library])
    return ordered(texts)


def translations_of(path, doubled=None):
    """Key -> German text of the description's translation elements; a key given twice (which
    makes the editor's loader refuse the whole file) is added to `doubled`."""
    root = ET.parse(path).getroot()
    found = {}
    seen = set()
    for element in root:
        if element.tag.endswith("translations"):
            for item in element:
                key = item.get(q("tr", "key"))
                if key in seen and doubled is not None:
                    doubled.append(key)
                seen.add(key)
                for translation in item:
                    if translation.get(q("tr", "lang")) == LANGUAGE and translation.text:
                        found[key] = translation.text
    return found


# --- the glossary ----------------------------------------------------------------------------


def glossary():
    forbidden, english, names = [], [], []
    with open(GLOSSARY, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.rstrip("\n").split("\t") + [""] * 5
            kind, source, german, banned = cells[0], cells[1], cells[2], cells[3]
            if kind == "term" and banned:
                for word in banned.split("|"):
                    pattern = re.escape(word).replace(r"\*", r"\w*")
                    forbidden.append((re.compile(r"(?<!\w)" + pattern + r"(?!\w)", re.I), word, german))
            elif kind == "english" and source:
                english.append((re.compile(r"(?<![\w-])" + re.escape(source) + r"(?![\w-])"), source))
            elif kind == "name" and source:
                names.append(source)
    names.sort(key=len, reverse=True)
    return forbidden, english, names


def glossary_faults(german, rules, own_names=()):
    forbidden, english, names = rules
    faults = []
    plain = german
    for name in list(names) + sorted(own_names, key=len, reverse=True):
        plain = re.sub(r"(?<!\w)" + re.escape(name) + r"(?!\w)", " ", plain)
    plain = re.sub(r"`[^`]*`", " ", plain)  # port and variable names as the code spells them
    for pattern, word, term in forbidden:
        if pattern.search(plain):
            faults.append('uses "%s" (the glossary says "%s")' % (word, term))
    for pattern, word in english:
        if pattern.search(plain):
            faults.append('keeps the English "%s"' % word)
    return faults


# --- the checks and the writer ---------------------------------------------------------------


def descriptions(kind, folders):
    base = os.path.join(KAVRIK, kind)
    pattern = "unit.xml" if kind == "units" else "*.xml"
    roots = [os.path.join(base, f) for f in folders] if folders else [base]
    paths = []
    for folder in roots:
        if not os.path.isdir(folder):
            sys.exit("translations.py: no folder %s" % folder)
        for path in sorted(glob.glob(os.path.join(folder, "**", pattern), recursive=True)):
            if "/tests/" in path[len(base):] or path in paths:
                continue
            if kind == "devices" and ET.parse(path).getroot().tag != q("dev", "device"):
                continue
            paths.append(path)
    return paths


def variable_names(path):
    root = ET.parse(path).getroot()
    names = set()
    for element in root.iter():
        for attribute, value in element.attrib.items():
            if attribute.endswith("}varname") and len(value) > 2:
                names.add(value)
    return names


def check(kind, folders):
    libraries = library_folders()
    rules = glossary()
    faults = []
    paths = descriptions(kind, folders)
    for path in paths:
        wanted = unit_texts(path, libraries) if kind == "units" else device_texts(path, libraries)
        doubled = []
        present = translations_of(path, doubled)
        where = os.path.relpath(path, ROOT)
        for key in doubled:
            faults.append('%s: "%s" is translated twice, so the editor reads none of the file' % (where, key))
        for key in wanted:
            if key not in present:
                faults.append('%s: no German text for "%s"' % (where, key))
        for key in present:
            if key not in wanted:
                faults.append('%s: a German text for "%s", which the type does not show' % (where, key))
            for fault in glossary_faults(present[key], rules, variable_names(path)):
                faults.append('%s: the German text of "%s" %s' % (where, key, fault))
    for fault in faults:
        print(fault)
    print("%d descriptions checked, %d faults" % (len(paths), len(faults)))
    return 1 if faults else 0


def read_tables(tables):
    german = {}
    for table in tables:
        with open(table, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                if not line.strip() or line.startswith("#"):
                    continue
                cells = line.rstrip("\n").split("\t")
                if len(cells) != 2 or not cells[1].strip():
                    sys.exit("%s:%d: not English <TAB> German" % (table, number))
                german[reduce_key(cells[0].replace("\\n", "\n"))] = cells[1].replace("\\n", "\n")
    return german


def element_text(prefix, keys, german):
    indent = "  "
    lines = [indent + '<%s:translations xmlns:tr="%s">' % (prefix, TR_NAMESPACE)]
    for key in keys:
        lines.append(indent + "  <tr:item tr:key=%s><tr:translation tr:lang=\"%s\">%s</tr:translation></tr:item>"
                     % (quoteattr(key), LANGUAGE, escape(german[key])))
    lines.append(indent + "</%s:translations>" % prefix)
    return "\n".join(lines) + "\n"


def fill(tables):
    libraries = library_folders()
    table = read_tables(tables)
    missing = 0
    for kind, prefix, closing in (("units", "unit", "</unit:units>"), ("devices", "dev", "</dev:device>")):
        for path in descriptions(kind, []):
            wanted = unit_texts(path, libraries) if kind == "units" else device_texts(path, libraries)
            german = translations_of(path)
            german.update(table)
            keys = [k for k in wanted if k in german]
            missing += len(wanted) - len(keys)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            text = re.sub(r"[ \t]*<%s:translations\b.*?</%s:translations>\n" % (prefix, prefix), "", text, flags=re.S)
            if keys:
                at = text.rindex(closing)
                text = text[:at] + element_text(prefix, keys, german) + text[at:]
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    print("%d texts still without German" % missing)
    return 0


def main(argv):
    if len(argv) >= 2 and argv[0] == "--check" and argv[1] in ("units", "devices"):
        return check(argv[1], argv[2:])
    if len(argv) >= 2 and argv[0] == "--fill":
        return fill(argv[1:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
