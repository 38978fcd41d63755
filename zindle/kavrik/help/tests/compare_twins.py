#!/usr/bin/python3
"""Compares every page of the German help set (de/) with its English twin (en/): each English page
has its German page and each German page its English one; both have the same headings with the same
anchors in the same order, the same anchors on the page, the same links in each section, the same
rows of the port and settings tables (name, type and initial value; the meaning in the page's
language) and the same texts set as code in each section, so that an example, a value or a port
name cannot be dropped, added or changed in the translation.

  compare_twins.py --help-dir DIR

Prints "N passed, M failed" at the end; exits 1 when a comparison failed.
"""

import argparse
import html.parser
import os
import sys

LANGUAGE, ENGLISH = "de", "en"
# The leading columns of each table that are the same in both languages: the port tables' name and
# type, the state and settings tables' name, type and initial value.
KEPT_COLUMNS = {"inputs-table": 2, "outputs-table": 2, "state-table": 3, "settings": 3}


class Outline(html.parser.HTMLParser):
    """What a page and its twin share: headings, anchors, and per section its links, code and table rows."""

    def __init__(self):
        super().__init__()
        self.headings = []  # (tag, id) of every h1, h2 and h3
        self.ids = []
        self.sections = [{"links": [], "codes": [], "rows": []}]  # one per h2 or h3, the first before any
        self.lang = None
        self._code = None
        self._row = None
        self._cell = None
        self._table = None
        self._heads = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.lang = attrs.get("lang")
        if "id" in attrs:
            self.ids.append(attrs["id"])
        if tag in ("h1", "h2", "h3"):
            self.headings.append((tag, attrs.get("id")))
            if tag != "h1":
                self.sections.append({"links": [], "codes": [], "rows": []})
        for name in ("href", "src"):
            if name in attrs:
                self.sections[-1]["links"].append(attrs[name])
        if tag == "table":
            self._table = attrs.get("id") or attrs.get("class")
        if tag == "code":
            self._code = []
        elif tag == "tr":
            self._row, self._heads = [], False
        elif tag in ("td", "th") and self._row is not None:
            self._cell = []
            self._heads = self._heads or tag == "th"

    def handle_endtag(self, tag):
        if tag == "code" and self._code is not None:
            self.sections[-1]["codes"].append("".join(self._code))
            self._code = None
        elif tag in ("td", "th") and self._cell is not None:
            self._row.append(" ".join("".join(self._cell).split()))
            self._cell = None
        elif tag == "tr" and self._row is not None:
            if not self._heads:
                self.sections[-1]["rows"].append((self._table, self._row))
            self._row = None

    def handle_data(self, data):
        if self._code is not None:
            self._code.append(data)
        if self._cell is not None:
            self._cell.append(data)


def outline(path):
    parsed = Outline()
    with open(path, encoding="utf-8") as file:
        parsed.feed(file.read())
    return parsed


def pages_of(folder):
    found = set()
    for root, _, files in os.walk(folder):
        found.update(os.path.relpath(os.path.join(root, f), folder) for f in files if f.endswith(".html"))
    return found


def compare(page, en, de, check):
    """Checks the German page's outline against its English twin's: `check(ok, message)` for each
    comparison."""
    check(de.lang == LANGUAGE, f"{page}: the German page says it is in {de.lang!r}")
    if not check(en.headings == de.headings, f"{page}: headings {de.headings}, in English {en.headings}"):
        return
    check(en.ids == de.ids, f"{page}: anchors {de.ids}, in English {en.ids}")
    for number, (one, other) in enumerate(zip(en.sections, de.sections)):
        where = f"{page}, section {number} {en.headings[number] if number < len(en.headings) else ''}"
        check(sorted(one["links"]) == sorted(other["links"]),
              f"{where}: links {other['links']}, in English {one['links']}")
        # German word order may put the code of one sentence in another order.
        check(sorted(one["codes"]) == sorted(other["codes"]),
              f"{where}: code {sorted(other['codes'])}, in English {sorted(one['codes'])}")
        # The table rows: the same rows, equal but for the words of the language (a meaning, what an
        # unconnected input does); names, types and initial values are the code's.
        ours = [(t, r[:KEPT_COLUMNS.get(t, 0)]) for t, r in one["rows"]]
        theirs = [(t, r[:KEPT_COLUMNS.get(t, 0)]) for t, r in other["rows"]]
        check(ours == theirs, f"{where}: table rows {theirs}, in English {ours}")
        check([r[-1] == "\u2014" for _, r in one["rows"]] == [r[-1] == "\u2014" for _, r in other["rows"]],
              f"{where}: a row says nothing in one language only")


def main():
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--help-dir", "--help", dest="help_dir", required=True)
    args = parser.parse_args()
    failures = []
    passed = 0

    def check(ok, message):
        nonlocal passed
        if ok:
            passed += 1
        else:
            failures.append(message)
        return ok

    english = pages_of(os.path.join(args.help_dir, ENGLISH))
    german = pages_of(os.path.join(args.help_dir, LANGUAGE))
    check(len(english) > 200, f"only {len(english)} English pages")
    for page in sorted(english - german):
        check(False, f"{page} has no German page")
    for page in sorted(german - english):
        check(False, f"{page} has no English page")
    for page in sorted(english & german):
        compare(page, outline(os.path.join(args.help_dir, ENGLISH, page)),
                outline(os.path.join(args.help_dir, LANGUAGE, page)), check)
    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(english)} English and {len(german)} German pages compared")
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
