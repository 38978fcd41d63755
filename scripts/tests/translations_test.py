#!/usr/bin/env python3
"""Runs scripts/translations.py on small source trees made for each case: an editor folder and a
block dialog's folder with their German .ts files, a folder without translations and a test
fixture's, and checks the verdict of check-sources and the line that names the fault; and that
update keeps a block dialog's hand-written catalogue.

    translations_test.py"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(os.path.dirname(HERE), "translations.py")

def ts(language, *contexts):
    """A .ts file: contexts (name, [message]), a message (source, translation) or, counting,
    (source, [forms]); an empty translation is unfinished."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>", f'<TS version="2.1" language="{language}">']
    for name, messages in contexts:
        lines += ["<context>", f"    <name>{name}</name>"]
        for source, translation in messages:
            forms = isinstance(translation, list)
            unfinished = ' type="unfinished"' if not translation or forms and not all(translation) else ""
            lines += ['    <message numerus="yes">' if forms else "    <message>", f"        <source>{source}</source>"]
            if forms:
                lines += [f"        <translation{unfinished}>"]
                lines += [f"            <numerusform>{form}</numerusform>" for form in translation]
                lines += ["        </translation>"]
            else:
                lines += [f"        <translation{unfinished}>{translation}</translation>"]
            lines += ["    </message>"]
        lines += ["</context>"]
    return "\n".join(lines + ["</TS>", ""])


def translate(context, text, counted=False):
    """A C++ function that marks `text` for translation in `context`."""
    count = ", nullptr, n" if counted else ""
    return f'QString text(int n) {{ return QCoreApplication::translate("{context}", "{text}"{count}); }}\n'


def message(context, text, counted=False):
    """A core C++ function that makes a message of `text` in `context` (tyk/core/Message.h)."""
    if counted:
        return f'Message fault(int n) {{ return TYK_MESSAGE_N("{context}", "{text}").counting(n); }}\n'
    return f'Message fault() {{ return TYK_MESSAGE("{context}", "{text}").arg(1); }}\n'


def dialog_ts(german):
    # The dialog's own texts, and the catalogue of its block's texts written by hand.
    return ts("de_DE", ("Dialog", [("Bumper pressed", german)]), ("TYK GmbH Bumper", [("Threshold", "Schwellwert")]))


def tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def complete():
    """A tree whose every text has its German text (and its English forms where it counts)."""
    return {
        "lib/editor/Editor.cpp": translate("Editor", "Open") + translate("Editor", "%n step(s)", True),
        "lib/editor/translations/editor_de.ts":
            ts("de_DE", ("Editor", [("Open", "Öffnen"), ("%n step(s)", ["%n Schritt", "%n Schritte"])])),
        "lib/editor/translations/editor_en.ts": ts("en_US", ("Editor", [("%n step(s)", ["%n step", "%n steps"])])),
        "zindle/units/bumper_gui/Dialog.cpp": translate("Dialog", "Bumper pressed"),
        "zindle/units/bumper_gui/translations/bumper_gui_de.ts": dialog_ts("Stoßsensor gedrückt"),
        # A message made in the core, its German beside its code.
        "zindle/core/Fault.cpp": message("core::Fault", "Unknown name %1") + message("core::Fault", "after step(s) %1", True),
        "zindle/core/translations/core_de.ts": ts("de_DE", ("core::Fault", [
            ("Unknown name %1", "Unbekannter Name %1"), ("after step(s) %1", ["nach dem Schritt %1", "nach den Schritten %1"])])),
        "zindle/core/translations/core_en.ts": ts("en_US", ("core::Fault", [
            ("after step(s) %1", ["after step %1", "after steps %1"])])),
        # A block plug-in's run-time half that makes a message, its German beside its code.
        "zindle/units/bumper_sim/Bumper.cpp": message("units::Bumper", "Bumper %1 pressed too long"),
        "zindle/units/bumper_sim/translations/bumper_sim_de.ts": ts("de_DE", ("units::Bumper", [
            ("Bumper %1 pressed too long", "Stoßsensor %1 zu lange gedrückt")])),
        # A test fixture's catalogue is no part of the build's translations.
        "zindle/units/tests/gui/translations/fixture_de.ts": dialog_ts(""),
    }


def changed(**files):
    result = complete()
    result.update(files)
    return result


# (name, tree, exit code, a line check-sources must print)
CASES = [
    ("Complete", complete(), 0, "OK: every text marked for translation has its German text"),
    ("UnfinishedInABlockDialog", changed(**{"zindle/units/bumper_gui/translations/bumper_gui_de.ts": dialog_ts("")}),
     1, 'zindle/units/bumper_gui: Dialog: "Bumper pressed": no finished German text in '
     "zindle/units/bumper_gui/translations/bumper_gui_de.ts"),
    ("NewTextOfABlockDialog",
     changed(**{"zindle/units/bumper_gui/More.cpp": translate("Dialog", "Bumper free")}), 1,
     'zindle/units/bumper_gui: Dialog: "Bumper free": not in zindle/units/bumper_gui/translations '
     "(run scripts/translations.py update)"),
    # A core message's template changed, its German not: the check names the new template.
    ("ACoreTemplateChangedWithoutItsGerman",
     changed(**{"zindle/core/Fault.cpp": message("core::Fault", "Unknown name %1 here") +
                message("core::Fault", "after step(s) %1", True)}), 1,
     'zindle/core: core::Fault: "Unknown name %1 here": not in zindle/core/translations '
     "(run scripts/translations.py update)"),
    ("ACoreMessageWithoutItsGerman",
     changed(**{"zindle/core/translations/core_de.ts": ts("de_DE", ("core::Fault", [
         ("Unknown name %1", ""), ("after step(s) %1", ["nach dem Schritt %1", "nach den Schritten %1"])]))}), 1,
     'zindle/core: core::Fault: "Unknown name %1": no finished German text in zindle/core/translations/core_de.ts'),
    # A plug-in's template changed, its German not: the check names the new template.
    ("APlugInTemplateChangedWithoutItsGerman",
     changed(**{"zindle/units/bumper_sim/Bumper.cpp": message("units::Bumper", "Bumper %1 held too long")}), 1,
     'zindle/units/bumper_sim: units::Bumper: "Bumper %1 held too long": not in zindle/units/bumper_sim/translations '
     "(run scripts/translations.py update)"),
    ("MarkedOutsideEveryTranslationsFolder", changed(**{"zindle/units/lamp_gui/Lamp.cpp": translate("Lamp", "On")}),
     1, 'Lamp: "On": marked for translation in a source below no folder with translations/*_de.ts'),
    ("CountingWithoutEnglishForms",
     changed(**{"lib/editor/translations/editor_en.ts": ts("en_US", ("Editor", [("%n step(s)", ["%n step", ""])]))}),
     1, 'lib/editor: Editor: "%n step(s)": counts something but has no finished English forms in '
     "lib/editor/translations/editor_en.ts"),
]


# One German text per pair of terms the glossary settles, each with the term it must not use, and
# the fault check-glossary names: (source, German text, fault).
GLOSSARY_PAIRS = [
    ("Messages Window", "Protokoll", '"Messages Window" is "Protokoll"; the glossary says "Meldungsfenster"'),
    ("Information, warnings and errors", "Informationen, Warnungen und Fehler",
     '"Informationen" for "note"; the glossary says "Hinweis"'),
    ("Recent Files", "Zuletzt geöffnete Dateien",
     '"Recent Files" is "Zuletzt geöffnete Dateien"; the glossary says "Zuletzt geöffnete Projekte"'),
    ("New Text", "Neuer Text", '"New Text" is "Neuer Text"; the glossary says "Neues Textfeld"'),
    ("%1ms", "%1ms", '"%1ms" is "%1ms"; the glossary says "%1 ms"'),
    ("Select script ...", "Skript auswählen ...",
     '"Select script ..." is "Skript auswählen ..."; the glossary says "Skript auswählen..."'),
    ("Arrays", "Felder", '"Felder" for "array"; the glossary says "Array"'),
    ("Turn rate", "omega/Grad/s", '"omega" for "turn rate symbol"; the glossary says "ω"'),
    ("AND FL", "UND FL", '"FL" for "edge"; the glossary says "Flanke"'),
    ("Factory", "Factory", '"Factory" for "fleet management"; the glossary says "Flottenverwaltung"'),
    ("true when a line was found", "true, wenn eine Linie gefunden wurde", 'the English word "true"'),
    ("Gives a false pulse", "Gibt einen false-Impuls aus", 'the English word "false"'),
]


def unit_xml(key, german):
    """A block's description with one translation, as a block's run-time half keeps it."""
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<unit:units xmlns:unit="http://vantel.invalid/schema/unit" xmlns:tr="http://vantel.invalid/schema/tr">'
            f'<tr:translations><tr:item tr:key="{key}"><tr:translation tr:lang="de">{german}</tr:translation>'
            "</tr:item></tr:translations></unit:units>\n")


def run(root, *command):
    return subprocess.run([sys.executable, SCRIPT, "--root", root, *command], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, universal_newlines=True)


class TranslationsTest(unittest.TestCase):
    def test_check_sources_on_every_translations_folder_of_the_tree(self):
        for name, files, code, line in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                tree(root, files)
                result = run(root, "check-sources")
                self.assertEqual(result.returncode, code, result.stdout)
                self.assertIn(line, result.stdout.splitlines(), result.stdout)

    def test_update_keeps_a_block_dialogs_hand_written_catalogue(self):
        with tempfile.TemporaryDirectory() as root:
            tree(root, complete())
            result = run(root, "update")
            self.assertEqual(result.returncode, 0, result.stdout)
            with open(os.path.join(root, "zindle/units/bumper_gui/translations/bumper_gui_de.ts"), encoding="utf-8") as ts:
                catalogue = ts.read()
            self.assertIn("<name>TYK GmbH Bumper</name>", catalogue)
            self.assertIn("<translation>Schwellwert</translation>", catalogue)
            self.assertIn("<translation>Stoßsensor gedrückt</translation>", catalogue)
            self.assertEqual(run(root, "check-sources").returncode, 0)


    def test_check_glossary_fails_on_the_other_term_of_every_pair(self):
        with open(os.path.join(os.path.dirname(os.path.dirname(HERE)), "lib/tyk/qt/translations/glossary.tsv"),
                  encoding="utf-8") as glossary:
            terms = glossary.read()
        for source, german, fault in GLOSSARY_PAIRS:
            for where in ("ts", "unit.xml"):
                with self.subTest(f"{source} in {where}"), tempfile.TemporaryDirectory() as root:
                    files = complete()
                    files["lib/tyk/qt/translations/glossary.tsv"] = terms
                    if where == "ts":
                        files["lib/editor/translations/editor_de.ts"] = ts("de_DE", ("Editor", [(source, german)]))
                    else:
                        # Beside no translations folder, as a block's run-time half is.
                        files["zindle/units/bumper_sim/bumper.unit/unit.xml"] = unit_xml(source, german)
                    tree(root, files)
                    result = run(root, "check-glossary")
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertTrue(any(fault in line for line in result.stdout.splitlines()), result.stdout)


if __name__ == "__main__":
    unittest.main()
