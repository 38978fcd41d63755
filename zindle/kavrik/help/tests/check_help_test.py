#!/usr/bin/env python3
"""The help check's readings of a German page's text, on small texts and descriptions of its own: the
quotes that give an interface text in English where the interface has a German one, the numbers
written with a decimal point, and the types called by their English names."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_help  # noqa: E402

TS = """<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="de_DE">
<context><name>Texts</name>
<message><source>No robot is known at the address &quot;%1&quot;</source>
<translation>Unter der Adresse „%1“ ist kein Roboter bekannt</translation></message>
<message><source>&amp;Open...</source><translation>Ö&amp;ffnen...</translation></message>
<message><source>Simulation</source><translation>Simulation</translation></message>
<message><source>%1</source><translation>%1</translation></message>
<message><source>Pending</source><translation type="unfinished"></translation></message>
</context>
</TS>
"""

UNIT = """<?xml version="1.0" encoding="UTF-8"?>
<unit:units xmlns:unit="http://vantel.invalid/schema/unit" xmlns:tr="http://vantel.invalid/schema/translation">
  <unit:unittype unit:id="TYK GmbH Marker Position">
    <unit:guiinfo><unit:description><unit:name>Marker Position</unit:name></unit:description></unit:guiinfo>
  </unit:unittype>
  <unit:unittype unit:id="TYK GmbH Motor">
    <unit:guiinfo><unit:description><unit:name>Motor</unit:name></unit:description></unit:guiinfo>
  </unit:unittype>
  <unit:translations>
    <tr:item tr:key="Marker Position"><tr:translation tr:lang="de">Markerposition</tr:translation></tr:item>
    <tr:item tr:key="Motor"><tr:translation tr:lang="de">Motor</tr:translation></tr:item>
    <tr:item tr:key="auto"><tr:translation tr:lang="de">automatisch</tr:translation></tr:item>
  </unit:translations>
</unit:units>
"""

# (case, German text, the faults the check finds)
QUOTES = [
    ("EnglishMessageWithItsArgument", "scheitert mit „No robot is known at the address …“ im Protokoll",
     ["„No robot is known at the address …“"]),
    ("GermanMessageQuoted", "scheitert mit „Unter der Adresse ‚sim2‘ ist kein Roboter bekannt“.", []),
    ("MenuEntryWithoutItsShortcutMark", "wählen Sie „Open…“ im Menü", ["„Open…“"]),
    ("TextTheSameInBothLanguages", "der Reiter „Simulation“", []),
    ("UnfinishedTranslationIsNoGermanText", "steht auf „Pending“", []),
    ("WordOfTheBlocksOwnDescription", "angezeigt als „auto“", ["„auto“"]),
    ("ChannelNameTheUserTypes", "der Kanal „speed“", []),
]

NUMBERS = [
    ("PointInRunningText", "24 ergibt true, 21.5 false", ["21.5"]),
    ("NegativeNumber", "-4.5 wird zu 4,5", ["-4.5"]),
    ("DecimalComma", "21,5 Volt; (1,5; -0,25)", []),
    ("Address", "mit 127.0.0.1 und 10.0.0.9:9080", []),
    ("VersionLikeTriple", "Version 1.2.3", []),
]


class CheckHelpTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        units = os.path.join(cls.folder.name, "units", "a.unit")
        os.makedirs(units)
        os.makedirs(os.path.join(cls.folder.name, "devices"))
        cls.ts = os.path.join(cls.folder.name, "texts_de.ts")
        cls.unit = os.path.join(units, "unit.xml")
        for path, text in ((cls.ts, TS), (cls.unit, UNIT)):
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_quotes_of_the_interface_in_english(self):
        interface = check_help.interface_texts(self.ts) + check_help.interface_texts(self.unit)
        for name, text, faults in QUOTES:
            with self.subTest(name):
                found = [fault.split(" (")[0] for fault in check_help.english_quotes(text, interface)]
                self.assertEqual(found, faults)

    def test_numbers_with_a_decimal_point(self):
        for name, text, points in NUMBERS:
            with self.subTest(name):
                self.assertEqual(check_help.decimal_points(text), points)

    def test_types_called_by_their_english_names(self):
        names = check_help.type_names(os.path.join(self.folder.name, "units"),
                                      os.path.join(self.folder.name, "devices"))
        self.assertEqual([(english, german) for _, english, german in names], [("Marker Position", "Markerposition")])
        pattern = names[0][0]
        self.assertTrue(pattern.search("Marker Position liefert Abstände"))
        self.assertFalse(pattern.search("der Block „Markerposition“ liefert Abstände"))

    def test_truth_values_in_english_words(self):
        # A page's text as the check reads it, without the texts set as code: a flag is „wahr“ or
        # „falsch“ in German prose; `true` as code stays.
        glossary = check_help.read_glossary(os.path.join(
            os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "lib", "tyk", "qt", "translations",
            "glossary.tsv"))
        for text, faults in [("Solange restart true ist, beginnt er neu.", ['"true" (English)']),
                             ("(false nach true)", ['"false" (English)', '"true" (English)']),
                             ("Solange restart wahr ist, beginnt er neu; sonst falsch.", []),
                             ("Schreibt true an Q.", ['"true" (English)'])]:
            with self.subTest(text):
                self.assertEqual(check_help.glossary_faults(text, glossary), faults)


if __name__ == "__main__":
    unittest.main()
