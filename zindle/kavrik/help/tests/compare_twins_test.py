#!/usr/bin/env python3
"""The twin check on a small page pair of its own: an English block page and its German translation
pass, and each change that a translation must not make (a port's name or type, a setting's initial
value) fails the check at that table."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_twins  # noqa: E402

ENGLISH = """<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Scale</title></head>
<body>
<h1>Scale</h1>
<h2 id="inputs">Inputs</h2>
<table class="ports" id="inputs-table">
<tr><th>Name</th><th>Type</th><th>Meaning</th><th>When not connected</th></tr>
<tr><td><code>in</code></td><td>float</td><td>the value to scale</td><td>uses <code>0</code></td></tr>
<tr><td><code>factor</code></td><td>int</td><td>how many times</td><td>uses <code>1</code></td></tr>
</table>
<h2 id="outputs">Outputs</h2>
<table class="ports" id="outputs-table">
<tr><th>Name</th><th>Type</th><th>Meaning</th></tr>
<tr><td><code>out</code></td><td>float</td><td>the scaled value</td></tr>
</table>
<h2 id="settings">Settings</h2>
<table class="settings" id="state-table">
<tr><th>Name</th><th>Type</th><th>Initial value</th><th>Meaning</th></tr>
<tr><td><code>limit</code></td><td>float</td><td>100</td><td>the largest value written</td></tr>
</table>
</body>
</html>
"""

# The same page as a translator writes it: the words in German, names, types and values kept.
GERMAN = (ENGLISH.replace('lang="en"', 'lang="de"')
          .replace("Inputs", "Eingänge").replace("Outputs", "Ausgänge").replace("Settings", "Einstellungen")
          .replace("<th>Type</th>", "<th>Typ</th>").replace("Meaning", "Bedeutung")
          .replace("When not connected", "Wenn nicht verbunden").replace("Initial value", "Anfangswert")
          .replace("the value to scale", "der zu skalierende Wert").replace("how many times", "wie oft")
          .replace("the scaled value", "der skalierte Wert")
          .replace("the largest value written", "der größte geschriebene Wert")
          .replace("uses <code>", "verwendet <code>"))

# (case, a text of the German page, what stands there instead, the section whose table rows then
# differ from the English ones; None when the pair passes)
CASES = [
    ("FaithfulTranslation", None, None, None),
    ("InputTypeChanged", "<td>int</td><td>wie", "<td>float</td><td>wie", "inputs"),
    ("OutputTypeChanged", "<td>float</td><td>der skalierte", "<td>int</td><td>der skalierte", "outputs"),
    ("SettingTypeChanged", "<td>float</td><td>100", "<td>int</td><td>100", "settings"),
    ("InitialValueChanged", "<td>100</td>", "<td>10</td>", "settings"),
    ("InputNameChanged", "<td><code>factor</code>", "<td><code>faktor</code>", "inputs"),
]


class CompareTwinsTest(unittest.TestCase):
    def failures(self, german):
        """What the twin check finds wrong with the German page against the English one."""
        with tempfile.TemporaryDirectory() as folder:
            outlines = []
            for language, text in (("en", ENGLISH), ("de", german)):
                path = os.path.join(folder, language + ".html")
                with open(path, "w", encoding="utf-8") as file:
                    file.write(text)
                outlines.append(compare_twins.outline(path))
            found = []
            compare_twins.compare("blocks/scale.html", *outlines, lambda ok, message: ok or found.append(message))
            return found

    def test_a_translation_keeps_the_names_types_and_values_of_its_tables(self):
        for name, text, instead, section in CASES:
            with self.subTest(name):
                german = GERMAN
                if text is not None:
                    self.assertEqual(GERMAN.count(text), 1, "the case changes one text of the German page")
                    german = GERMAN.replace(text, instead)
                rows = [f for f in self.failures(german) if ": table rows " in f]
                if section is None:
                    self.assertEqual(self.failures(german), [])
                else:
                    self.assertEqual(len(rows), 1, rows)
                    self.assertIn(f"('h2', '{section}'): table rows", rows[0])


if __name__ == "__main__":
    unittest.main()
