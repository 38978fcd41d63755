#!/usr/bin/env python3
"""The German translation of the system, made and checked with Qt's own tools (lupdate, lrelease).

    scripts/translations.py update [FOLDER ...]
        Extracts every text marked for translation (lupdate) from each FOLDER's sources and merges
        the result into the folder's translations/*_de.ts: texts already translated keep their
        German text, new texts are added unfinished, texts no longer in the sources are dropped.
        A text that counts something (tr() with a number, %n) also gets its English singular and
        plural forms in the folder's translations/*_en.ts, made the same way.
    scripts/translations.py check-sources [FOLDER ...]
        Fails on any text marked for translation without a finished German text, on a counting
        text without its finished English forms, on a translation whose place markers (%1, %n)
        differ from its source, on a text handed to translate() with its context in a variable
        (lupdate cannot extract it), and on any .ts file that lrelease reports with unfinished or
        untranslated entries.
    scripts/translations.py check-types [FOLDER ...]
        Fails on any block or device type, family or port of the unit.xml and device description
        files without its German name or description in the file's translation elements or in the
        global translations (lib/canvo/translations/global.xml).
    scripts/translations.py check-glossary [FOLDER ...]
        Fails on any German text (the .ts files, the translation elements of the unit.xml and
        device description files, the global translations) that uses a term against the glossary
        (lib/tyk/qt/translations/glossary.tsv): an English word that must never appear, a forbidden
        German variant, or a menu or button text other than the glossary's.

A FOLDER is one that holds a translations/ folder; its sources are the C++ and form files below it,
without tests/, bench/ and the sub-folders that have translations of their own. Without FOLDER
arguments, update, check-sources and check-glossary take every folder of the tree whose
translations/*_de.ts the build compiles (the editor core and the plug-ins' dialogs; test fixtures
aside), check-sources also fails on a text marked for translation in a source that no such
folder covers, and check-glossary also reads the block and device description files beside no
translations folder (a block's run-time half); check-types takes the editor core: lib/canvo, vantel2, lib/tyk/qt,
zindle/plugin/gui, markerprint. A context of a .ts file that is no C++ class (a block's type id,
in which its dialog's catalogue is looked up) is written by hand: update keeps it as it is.
"--root TREE" before the command works on another source tree than this one.
Each fault is printed as one line; the exit status is 1 when there is any."""

import fnmatch
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORE = ["lib/canvo", "vantel2", "lib/tyk/qt", "zindle/plugin/gui", "markerprint"]
GLOSSARY = "lib/tyk/qt/translations/glossary.tsv"
GLOBAL_TRANSLATIONS = "lib/canvo/translations/global.xml"
INCLUDES = ["lib", "vantel2/src", "zindle", "."]
SOURCE_SUFFIXES = (".cpp", ".h", ".ui")
# The folders of the tree whose sources the build compiles into the editor and its plug-ins.
TREE = ["lib", "vantel2", "zindle", "markerprint"]
SKIPPED = ("tests", "bench", "translations")
PLACE_MARKER = re.compile(r"%(?:\d+|n|L\d+)")


def tool(name):
    for candidate in (name, "/usr/lib/qt5/bin/" + name, name + "-qt5"):
        for folder in [""] + os.environ.get("PATH", "").split(os.pathsep):
            path = os.path.join(folder, candidate) if folder else candidate
            if os.path.isfile(path) and os.access(path, os.X_OK):
                return path
    sys.exit(f"{name} not found: install qttools5-dev-tools (scripts/install-deps.sh)")


def sources_of(folder):
    """The C++ and form files that the translations of `folder` cover."""
    root = os.path.join(SOURCE, folder)
    files = []
    for here, dirs, names in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED
                         and not os.path.isdir(os.path.join(here, d, "translations")))
        files.extend(os.path.join(here, n) for n in sorted(names) if n.endswith(SOURCE_SUFFIXES))
    return files


def translation_folders():
    """Every folder of the tree with a translations/*_de.ts that the build compiles."""
    found = []
    for top in TREE:
        for here, dirs, names in os.walk(os.path.join(SOURCE, top)):
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED)
            if glob.glob(os.path.join(here, "translations", "*_de.ts")):
                found.append(os.path.relpath(here, SOURCE))
    return found


def uncovered_sources():
    """The C++ and form files of the tree below no folder with translations."""
    files = []
    for top in TREE:
        for here, dirs, names in os.walk(os.path.join(SOURCE, top)):
            if os.path.isdir(os.path.join(here, "translations")):
                dirs[:] = []
                continue
            dirs[:] = sorted(d for d in dirs if d not in SKIPPED)
            files.extend(os.path.join(here, n) for n in sorted(names) if n.endswith(SOURCE_SUFFIXES))
    return [f for f in files if not any(os.path.isdir(os.path.join(p, "translations")) for p in ancestors(f))]


def ancestors(path):
    folder = os.path.dirname(path)
    while len(folder) > len(SOURCE):
        yield folder
        folder = os.path.dirname(folder)


def hand_written(context):
    """A context that no C++ class names: a block's type id, with its catalogue written by hand."""
    return not re.fullmatch(r"[A-Za-z_][\w:]*", context)


def ts_files(folder, language="de"):
    return sorted(glob.glob(os.path.join(SOURCE, folder, "translations", f"*_{language}.ts")))


def plural_file(folder):
    """The folder's English plural forms: beside its main German file, named for English."""
    files = ts_files(folder)
    return min(files, key=len)[:-len("_de.ts")] + "_en.ts" if files else None


def numerus(message):
    return message.get("numerus") == "yes"


def message_key(context, message):
    comment = message.findtext("comment") or ""
    return (context, message.findtext("source") or "", comment)


def read_ts(path):
    """The messages of a .ts file: a list of (context, message element) in file order."""
    tree = ET.parse(path)
    result = []
    for context in tree.getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            result.append((name, message))
    return result


def translation_texts(message):
    translation = message.find("translation")
    if translation is None:
        return None, []
    forms = translation.findall("numerusform")
    texts = [f.text or "" for f in forms] if forms else [translation.text or ""]
    return translation.get("type"), texts


def finished(message):
    kind, texts = translation_texts(message)
    return kind is None and bool(texts) and all(texts)


def extract(folder, workdir, files=None):
    """lupdate's extraction of `folder`'s sources (or of `files`): (context, message element) in
    extraction order."""
    files = sources_of(folder) if files is None else files
    if not files:
        return []
    listing = os.path.join(workdir, folder.replace("/", "_") + ".lst")
    with open(listing, "w") as out:
        out.write("\n".join(files) + "\n")
    target = os.path.join(workdir, folder.replace("/", "_") + ".ts")
    includes = []
    for include in INCLUDES + [folder]:
        includes += ["-I", os.path.join(SOURCE, include)]
    # A message of the core (tyk/core/Message.h) is marked with TYK_MESSAGE / TYK_MESSAGE_N.
    aliases = ["-tr-function-alias", "QT_TRANSLATE_NOOP+=TYK_MESSAGE,QT_TRANSLATE_N_NOOP+=TYK_MESSAGE_N"]
    run = subprocess.run([tool("lupdate"), "-silent", "-locations", "none", "-no-obsolete", *aliases, *includes,
                          "@" + listing, "-ts", target], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"lupdate failed for {folder}:\n{run.stdout}{run.stderr}")
    return read_ts(target)


def write_ts(path, contexts, language="de_DE"):
    """Writes a .ts file in lupdate's own layout; contexts: list of (name, [message elements])."""
    def text(value):
        return escape(value or "", {'"': "&quot;", "'": "&apos;"})

    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             f'<TS version="2.1" language="{language}">']
    for name, messages in contexts:
        lines += ["<context>", f"    <name>{text(name)}</name>"]
        for message in messages:
            numerus = message.get("numerus") == "yes"
            lines.append('    <message numerus="yes">' if numerus else "    <message>")
            lines.append(f"        <source>{text(message.findtext('source'))}</source>")
            if message.findtext("comment"):
                lines.append(f"        <comment>{text(message.findtext('comment'))}</comment>")
            kind, texts = translation_texts(message)
            attribute = f' type="{kind}"' if kind else ""
            if numerus:
                forms = texts if texts and any(texts) else ["", ""]
                lines.append(f"        <translation{attribute}>")
                lines += [f"            <numerusform>{text(f)}</numerusform>" for f in forms]
                lines.append("        </translation>")
            else:
                lines.append(f"        <translation{attribute}>{text(texts[0] if texts else '')}</translation>")
            lines.append("    </message>")
        lines.append("</context>")
    lines.append("</TS>")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def update(folders):
    with tempfile.TemporaryDirectory() as workdir:
        for folder in folders:
            files = ts_files(folder)
            if not files:
                print(f"{folder}: no translations/*_de.ts to update")
                continue
            main = min(files, key=len)
            known, owner = {}, {}
            for path in files:
                for context, message in read_ts(path):
                    known[message_key(context, message)] = message
                    owner.setdefault(context, path)
            contents = {path: [] for path in files}
            for path in files:
                for context, message in read_ts(path):
                    if hand_written(context):
                        if not contents[path] or contents[path][-1][0] != context:
                            contents[path].append((context, []))
                        contents[path][-1][1].append(message)
            added = 0
            for context, message in extract(folder, workdir):
                old = known.get(message_key(context, message))
                if old is not None and old.find("translation") is not None:
                    message.remove(message.find("translation"))
                    message.append(old.find("translation"))
                else:
                    added += 1
                target = contents[owner.get(context, main)]
                if not target or target[-1][0] != context:
                    target.append((context, []))
                target[-1][1].append(message)
            for path, contexts in contents.items():
                merged = {}
                for name, messages in contexts:
                    merged.setdefault(name, []).extend(messages)
                write_ts(path, list(merged.items()))
            plurals = update_plurals(folder, [(c, m) for path in files for c, m in read_ts(path) if numerus(m)])
            print(f"{folder}: {added} new text(s) to translate" + (f", {plurals} without English forms" if plurals else ""))
    return 0


def update_plurals(folder, counting):
    """Writes the English forms of the counting texts into the folder's *_en.ts: known forms are
    kept, a new text is added unfinished; the file's other texts stay as they are. Returns the
    number of counting texts without English forms."""
    path = plural_file(folder)
    if path is None:
        return 0
    old = read_ts(path) if os.path.isfile(path) else []
    if not counting and not any(numerus(m) for _, m in old):
        return 0
    known = {message_key(c, m): m for c, m in old if numerus(m)}
    contexts, missing = {}, 0
    for context, message in old:
        if not numerus(message):
            contexts.setdefault(context, []).append(message)
    for context, message in counting:
        entry = ET.fromstring(ET.tostring(message))
        entry.remove(entry.find("translation"))
        english = known.get(message_key(context, message))
        if english is not None and english.find("translation") is not None:
            entry.append(english.find("translation"))
        else:
            ET.SubElement(entry, "translation", type="unfinished")
            missing += 1
        contexts.setdefault(context, []).append(entry)
    write_ts(path, list(contexts.items()), "en_US")
    return missing


# A text given to translate() with its context in a variable: lupdate extracts nothing from it, so
# the text would stay English whatever the translation files hold.
UNREADABLE_CONTEXT = re.compile(r'\btranslate\(\s*[A-Za-z_][\w:.>-]*\s*,\s*"')


def unreadable_contexts(folder):
    faults = []
    for path in sources_of(folder):
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                if UNREADABLE_CONTEXT.search(line):
                    faults.append(f"{os.path.relpath(path, SOURCE)}:{number}: a text whose context is no "
                                  "literal, which lupdate does not extract: write the context out")
    return faults


def check_sources(folders, whole_tree=False):
    faults = []
    with tempfile.TemporaryDirectory() as workdir:
        if whole_tree:
            for context, message in extract("uncovered", workdir, uncovered_sources()):
                faults.append(f"{context}: \"{message.findtext('source')}\": marked for translation in a "
                              "source below no folder with translations/*_de.ts")
        for folder in folders:
            files = ts_files(folder)
            known = {}
            for path in files:
                for context, message in read_ts(path):
                    known[message_key(context, message)] = (path, message)
            plurals = {}
            for path in ts_files(folder, "en"):
                for context, message in read_ts(path):
                    plurals[message_key(context, message)] = (path, message)
            for context, message in extract(folder, workdir):
                key = message_key(context, message)
                found = known.get(key)
                where = f"{folder}: {context}: \"{key[1]}\""
                if found is None:
                    faults.append(f"{where}: not in {folder}/translations (run scripts/translations.py update)")
                elif not finished(found[1]):
                    faults.append(f"{where}: no finished German text in {os.path.relpath(found[0], SOURCE)}")
                else:
                    faults += marker_faults(where, key[1], found[1], "German")
                if numerus(message):
                    english = plurals.get(key)
                    if english is None or not finished(english[1]):
                        faults.append(f"{where}: counts something but has no finished English forms in "
                                      f"{os.path.relpath(plural_file(folder), SOURCE)}")
                    else:
                        faults += marker_faults(where, key[1], english[1], "English")
            faults.extend(unreadable_contexts(folder))
            for path in files + ts_files(folder, "en"):
                run = subprocess.run([tool("lrelease"), path, "-qm", os.path.join(workdir, "check.qm")],
                                     capture_output=True, text=True)
                report = run.stdout + run.stderr
                unfinished = re.search(r"(\d+) unfinished", report)
                untranslated = re.search(r"Ignored (\d+) untranslated", report)
                if run.returncode != 0 or (unfinished and unfinished.group(1) != "0") or untranslated:
                    faults.append(f"{os.path.relpath(path, SOURCE)}: lrelease: {' '.join(report.split())}")
    return report_faults(faults, "every text marked for translation has its German text")


def marker_faults(where, source, message, language):
    markers = sorted(set(PLACE_MARKER.findall(source)))
    return [f"{where}: the {language} text \"{text}\" has other place markers"
            for text in translation_texts(message)[1] if sorted(set(PLACE_MARKER.findall(text))) != markers]


def local(tag):
    return tag.rsplit("}", 1)[-1]


def child(element, name):
    return [c for c in element if local(c.tag) == name]


def xml_translations(root):
    """The German texts of every translations element below `root`: {English key: German text}."""
    texts = {}
    for element in root.iter():
        if not local(element.tag).endswith("translations"):
            continue
        for item in element:
            key = next((v for k, v in item.attrib.items() if local(k) == "key"), None)
            for translation in item:
                lang = next((v for k, v in translation.attrib.items() if local(k) == "lang"), None)
                if key and lang == "de" and (translation.text or "").strip():
                    texts[key] = translation.text
    return texts


def described_texts(root):
    """What a unit.xml or device description shows the user: (what, English text) pairs."""
    texts = []
    for element in root.iter():
        name = local(element.tag)
        if name == "description":
            for part in child(element, "name") + child(element, "detailed"):
                if (part.text or "").strip():
                    texts.append((local(part.tag), part.text.strip()))
        if name == "info":
            for part in child(element, "description"):
                if (part.text or "").strip():
                    port = next((v for k, v in element.attrib.items() if local(k) == "varname"), "?")
                    texts.append((f"port {port}", part.text.strip()))
        if name == "item":
            key = next((v for k, v in element.attrib.items() if local(k) == "key"), None)
            value = next((v for k, v in element.attrib.items() if local(k) == "value"), None)
            if key in ("description", "family") and value:
                texts.append((key, value))
    return texts


def description_files(folders):
    for folder in folders:
        for here, dirs, names in os.walk(os.path.join(SOURCE, folder)):
            dirs[:] = sorted(d for d in dirs if d not in ("tests", "bench"))
            for name in sorted(names):
                if not name.endswith(".xml"):
                    continue
                path = os.path.join(here, name)
                try:
                    root = ET.parse(path).getroot()
                except ET.ParseError:
                    continue
                if local(root.tag) in ("units", "device"):
                    yield path, root


def global_translations():
    path = os.path.join(SOURCE, GLOBAL_TRANSLATIONS)
    return xml_translations(ET.parse(path).getroot()) if os.path.isfile(path) else {}


def check_types(folders):
    faults = []
    common = global_translations()
    for path, root in description_files(folders):
        own = xml_translations(root)
        for what, text in described_texts(root):
            if text not in own and text not in common:
                faults.append(f"{os.path.relpath(path, SOURCE)}: {what} \"{text}\" has no German text")
    return report_faults(faults, "every block and device type, family and port has its German texts")


def glossary():
    rows = []
    with open(os.path.join(SOURCE, GLOSSARY), encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 5:
                sys.exit(f"{GLOSSARY}:{number}: five tab-separated cells expected")
            if cells[0] != "kind":
                rows.append(cells)
    return rows


WORD = re.compile(r"\w+(?:-\w+)*")


def german_texts(folders, description_folders=None):
    """Every German text of the folders: (where, English source, German text). The block and
    device descriptions are read below description_folders (the folders themselves without it)."""
    for folder in folders:
        for path in ts_files(folder):
            for context, message in read_ts(path):
                kind, texts = translation_texts(message)
                for text in texts:
                    if kind is None and text:
                        yield os.path.relpath(path, SOURCE) + ": " + context, message.findtext("source"), text
    for path, root in description_files(folders if description_folders is None else description_folders):
        for key, text in xml_translations(root).items():
            yield os.path.relpath(path, SOURCE), key, text
    for key, text in global_translations().items():
        yield GLOBAL_TRANSLATIONS, key, text


def check_glossary(folders, whole_tree=False):
    rows = glossary()
    names = sorted((r[1] for r in rows if r[0] == "name"), key=len, reverse=True)
    english = [(r[1], re.compile(r"(?<![\w&])" + re.escape(r[1]) + r"(?!\w)")) for r in rows if r[0] == "english"]
    forbidden = []
    for kind, term, german, variants, _ in rows:
        if kind == "term" and variants:
            forbidden += [(term, german, v) for v in variants.split("|")]
    ui = {r[1]: r[2] for r in rows if r[0] == "ui"}
    faults = []
    # The whole tree's block and device descriptions, also those beside no translations folder.
    for where, source, text in german_texts(folders, TREE if whole_tree else None):
        plain = re.sub(r"<[^>]*>", " ", text)
        for name in names:
            plain = plain.replace(name, " ")
        plain = plain.replace("&", "")
        for word, pattern in english:
            if pattern.search(plain):
                faults.append(f"{where}: \"{text}\": the English word \"{word}\"")
        words = WORD.findall(plain)
        for term, german, variant in forbidden:
            for word in words:
                if fnmatch.fnmatch(word.lower(), variant.lower()):
                    faults.append(f"{where}: \"{text}\": \"{word}\" for \"{term}\"; the glossary says \"{german}\"")
        if source in ui and text != ui[source]:
            faults.append(f"{where}: \"{source}\" is \"{text}\"; the glossary says \"{ui[source]}\"")
    return report_faults(faults, "the German texts keep to the glossary")


def report_faults(faults, success):
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s)")
        return 1
    print(f"OK: {success}")
    return 0


def main(argv):
    global SOURCE
    if len(argv) > 2 and argv[1] == "--root":
        # Another source tree (the check's own test runs it on a small one).
        SOURCE = os.path.abspath(argv[2])
        argv = argv[:1] + argv[3:]
    commands = {"update": update, "check-sources": check_sources, "check-types": check_types,
                "check-glossary": check_glossary}
    if len(argv) < 2 or argv[1] not in commands:
        sys.exit(__doc__)
    folders = [f.rstrip("/") for f in argv[2:]]
    if folders:
        return commands[argv[1]](folders)
    if argv[1] == "check-sources":
        return check_sources(translation_folders(), whole_tree=True)
    if argv[1] == "check-glossary":
        return check_glossary(translation_folders(), whole_tree=True)
    return commands[argv[1]](CORE if argv[1] == "check-types" else translation_folders())


if __name__ == "__main__":
    sys.exit(main(sys.argv))
