#!/usr/bin/env python3
"""The run-time messages that the editor shows, each with its German text.

The run-time side (zindle/morlin), the blocks and the editor's own log lines (lib/canvo) make their
messages whole where they arise (TYK_MESSAGE, German in the .ts files; scripts/translations.py
checks those): an English line written there has no German. Some devices (zindle/kavrik) still
write English lines that their dialog reads back against the English patterns it knows ("%1" ...
for the variable parts) and shows the German one (a device dialog's LogPane::setTranslation list
with the device description's German texts).

    scripts/message_translations.py check [FOLDER ...]
        Collects the messages from their call sites in the FOLDERs (the message folders below when
        none is named) and fails on each that matches no pattern with a German text.
    scripts/message_translations.py list [FOLDER ...]
        Prints every message found, with its place and whether it has German.

The call sites read: a log statement (tessil::Log::singleton() << level << ... ;) at level Note,
Warning, Error or Severe; a call of one of MESSAGE_CALLS, whose last argument is the message. A
message is made of the literals of the statement or argument, each other part a "%n"; a part
quoted(x) reads "\"%n\"". An argument that is a variable is looked up where the same function sets
it (`name = ...;`), each branch of a "?:" a message of its own. A statement that has no literal
text of its own hands on a message made elsewhere and is skipped."""

import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(SOURCE, "zindle", "kavrik"))
import translations as kavrik  # noqa: E402  (the device descriptions' German texts)

# The folders whose messages reach the editor while a program runs or a device is used: the program
# model a run takes the project in with, the run, the devices and the blocks; and the editor's own
# lines in the log. The code generator
# (zindle/morlin/gen, sdf/gen, sfc/gen) and the interpreter's console write for tools, in English.
MESSAGE_FOLDERS = [
    "zindle/morlin/model",
    "zindle/morlin/sim",
    "zindle/morlin/sdf/model",
    "zindle/morlin/sdf/sim",
    "zindle/morlin/sdf/plugin",
    "zindle/morlin/sfc/model",
    "zindle/morlin/sfc/sim",
    "zindle/morlin/device/sim",
    "zindle/morlin/device/model",
    "zindle/kavrik/devices",
    "zindle/kavrik/units",
    "lib/canvo",
    "vantel2/src",
]
FRAMEWORK_TEXT = "lib/tyk/qt/translation/FrameworkText.cpp"
FRAMEWORK_TS = "lib/tyk/qt/translations/tyk_qt_de.ts"
FRAMEWORK_CONTEXT = "tyk::qt::translation::FrameworkText"
# Functions whose last argument is a message that the editor shows: a device's log line, its state
# text, the reason of a failed connect, a skipped block's reason, a block's error.
MESSAGE_CALLS = ("info", "log", "postText", "connectFailed", "reportSkipped", "failed", "error", "fail")
# Where a thrown exception's text is a reason the Messages window shows: the run and the
# run-time sides of the blocks and devices.
THROWN_WHERE = re.compile(r"/sim/|/kavrik/")
SHOWN_LEVELS = ("Note", "Warning", "Error", "Severe")

C_STRING = r'"((?:[^"\\\n]|\\.)*)"'
PLACE = re.compile(r"%\d+")


def unescape(text):
    return kavrik.c_unescape(text)


def strip_comments(code):
    return re.sub(r"//[^\n]*|/\*.*?\*/", "", code, flags=re.S)


def split_top(expression, separator):
    """The parts of `expression` between the separators outside brackets and string literals."""
    parts, depth, current, i = [], 0, "", 0
    while i < len(expression):
        c = expression[i]
        if c == '"':
            m = re.compile(C_STRING).match(expression, i)
            if m:
                current += m.group(0)
                i = m.end()
                continue
        if c == "'":
            m = re.compile(r"'(?:[^'\\]|\\.)*'").match(expression, i)
            if m:
                current += m.group(0)
                i = m.end()
                continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        # "::" is no branch separator of "?:".
        scope = separator == ":" and (expression.startswith("::", i) or expression[i - 1:i] == ":")
        if depth == 0 and expression.startswith(separator, i) and not scope:
            parts.append(current.strip())
            current = ""
            i += len(separator)
            continue
        current += c
        i += 1
    parts.append(current.strip())
    return parts


def literal_of(part):
    """The text of a part that is only string literals (possibly wrapped), else None."""
    m = re.fullmatch(r"(?:QStringLiteral|QString|std::string|QLatin1String|QString::fromLatin1|"
                     r"QString::fromUtf8|Variant)?\(?\s*((?:" + C_STRING + r"\s*)+)\)?", part, re.S)
    if not m:
        return None
    return unescape("".join(re.findall(C_STRING, m.group(1))))


def arg_literal(part):
    """QStringLiteral("... %1 ...").arg(...): the literal with its place markers."""
    m = re.match(r"(?:QStringLiteral|QString)\(\s*((?:" + C_STRING + r"\s*)+)\)\s*(?:\.arg\(|$)", part, re.S)
    return unescape("".join(re.findall(C_STRING, m.group(1)))) if m else None


def pattern_of(parts):
    """The message of parts that follow each other (operands of << or +)."""
    text, number = "", 0
    for part in parts:
        if not part or part in ("'\\n'", '"\\n"', "std::endl"):
            continue
        if re.fullmatch(r"(?:tessil::)?Log::\w+", part) or re.match(r"(?:tessil::)?Log::logFile\(", part):
            continue
        literal = literal_of(part)
        if literal is None:
            literal = arg_literal(part)
            if literal is not None:
                number += len(set(PLACE.findall(literal)))
        if literal is not None:
            text += literal.rstrip("\n") if part is parts[-1] or literal.endswith("\n") else literal
            continue
        number += 1
        if re.match(r"quoted\(", part):
            text += '"%%%d"' % number
        else:
            text += "%%%d" % number
    return text


def has_words(pattern):
    return re.search(r"[A-Za-z]{2,}", PLACE.sub("", pattern)) is not None


def alternatives(expression):
    """The branches of a top-level "c ? a : b" (nested on the right), else the expression."""
    question = split_top(expression, "?")
    if len(question) < 2:
        return [expression]
    rest = "?".join(question[1:])
    branches = split_top(rest, ":")
    if len(branches) < 2:
        return [expression]
    return alternatives(branches[0]) + alternatives(":".join(branches[1:]))


def expression_messages(expression, code, at):
    """The messages an argument expression may hold: literals and concatenations directly, a
    variable by the assignments of it before `at`."""
    expression = expression.strip()
    found = []
    for branch in alternatives(expression):
        branch = branch.strip()
        while branch.startswith("(") and branch.endswith(")") and split_top(branch[1:-1], ",") == [branch[1:-1]]:
            branch = branch[1:-1].strip()
        m = re.fullmatch(r"(?:[\w:]+\()?\s*([A-Za-z_]\w*)\s*\)?(?:\.(?:toStdString|c_str|toUtf8)\(\))?", branch)
        if m and not re.fullmatch(r"(?:QStringLiteral|QString|std::string)", m.group(1)):
            name = m.group(1)
            # Within the function the call is in: from the last closing brace at a line's start.
            start = code.rfind("\n}", 0, at) + 1
            assigned = list(re.finditer(r"(?<![\w.>])" + name + r"\s*=(?!=)\s*(.*?);", code[start:at], re.S))
            for assignment in assigned[-3:]:
                found += expression_messages(assignment.group(1), code, start + assignment.start())
            continue
        parts = split_top(branch, "+")
        # A text that starts with a part its callers hand in is composed by them (see statement_messages).
        if literal_of(parts[0]) is None and arg_literal(parts[0]) is None and len(parts) > 1:
            continue
        pattern = pattern_of(parts)
        if has_words(pattern):
            found.append(pattern)
    return found


def statement_end(code, at):
    """Where the statement that goes on at `at` ends: its ";" outside literals."""
    literal = re.compile(C_STRING + "|'(?:[^'\\\\]|\\\\.)*'")
    while at < len(code) and code[at] != ";":
        m = literal.match(code, at)
        at = m.end() if m else at + 1
    return at


def constants(code):
    """The file's named text constants (const char* const start = "Block \\"";)."""
    named = {}
    for m in re.finditer(r"const\s+char\s*\*\s*const\s+(\w+)\s*=\s*((?:" + C_STRING + r"\s*)+);", code):
        named[m.group(1)] = '"%s"' % "".join(re.findall(C_STRING, m.group(2)))
    return named


def statement_messages(parts, code):
    """The messages of a log statement's operands: a named constant as its text, each branch of a
    "?:" a message of its own. A statement that starts with a part made elsewhere (a lead text its
    callers hand in) is composed by them: it is skipped, its forms are given to FrameworkText whole."""
    named = constants(code)
    shown = [p for p in parts if p and p not in ("'\\n'", '"\\n"', "std::endl")
             and not re.search(r"Log::(?:%s|Verbose|Debug)\b" % "|".join(SHOWN_LEVELS), p)
             and not re.match(r"(?:tessil::)?Log::logFile\(", p)]
    if not shown:
        return []
    variants = [[]]
    for part in shown:
        inner = part[1:-1] if part.startswith("(") and part.endswith(")") else part
        branches = [named.get(b.strip(), b.strip()) for b in alternatives(inner)]
        # A choice between texts is a message each way; a choice with a value made elsewhere
        # ("name ? name : \"\"") is one variable part.
        if len(branches) < 2 or any(literal_of(b) is None for b in branches):
            branches = [named.get(part, part)]
        variants = [v + [b] for v in variants for b in branches]
    messages = []
    for variant in variants:
        if literal_of(variant[0]) is None and arg_literal(variant[0]) is None:
            continue
        pattern = pattern_of(variant)
        if has_words(pattern) and pattern not in messages:
            messages.append(pattern)
    return messages


def line_of(code, at):
    return code.count("\n", 0, at) + 1


def file_messages(path, calls=MESSAGE_CALLS):
    """(line, message) of every call site in the file; only those of `calls` when they are not all."""
    with open(path, encoding="utf-8") as f:
        code = strip_comments(f.read())
    found = []
    everything = calls == MESSAGE_CALLS
    for m in re.finditer(r"Log::singleton\(\)\s*<<", code) if everything else []:
        statement = code[m.end():statement_end(code, m.end())]
        levels = re.findall(r"Log::(\w+)", statement)
        if not any(level in SHOWN_LEVELS for level in levels):
            continue
        for pattern in statement_messages(split_top(statement, "<<"), code):
            found.append((line_of(code, m.start()), pattern))
    call = re.compile(r"(?<![\w:.>])(?:emit\s+)?(" + "|".join(calls) + r")\(")
    for m in call.finditer(code):
        # Declarations and definitions of the functions themselves carry no message.
        before = code[max(0, m.start() - 40):m.start()]
        if re.search(r"(?:void|QString|std::string|bool|int)\s*(?:[\w:]+::)?$", before):
            continue
        # Nor does a variable made with arguments (const QFileInfo info(path)).
        if re.search(r"[\w>&*]\s+$", before) and not re.search(r"\b(?:return|else)\s+$", before):
            continue
        depth, i = 1, m.end()
        while i < len(code) and depth:
            if code[i] == '"':
                s = re.compile(C_STRING).match(code, i)
                if s:
                    i = s.end()
                    continue
            depth += {"(": 1, ")": -1}.get(code[i], 0)
            i += 1
        arguments = split_top(code[m.end():i - 1], ",")
        if not arguments or not arguments[-1]:
            continue
        for pattern in expression_messages(arguments[-1], code, m.start()):
            found.append((line_of(code, m.start()), pattern))
    # An exception thrown while a program runs ends in a line of the run's failure (its reason).
    thrown = re.compile(r"\bthrow\s+[\w:]+\(")
    for m in thrown.finditer(code) if everything and THROWN_WHERE.search(path) else []:
        depth, i = 1, m.end()
        while i < len(code) and depth:
            if code[i] == '"':
                s = re.compile(C_STRING).match(code, i)
                if s:
                    i = s.end()
                    continue
            depth += {"(": 1, ")": -1}.get(code[i], 0)
            i += 1
        argument = re.sub(r"\s*\.c_str\(\)$", "", code[m.end():i - 1].strip())
        while argument.startswith("(") and argument.endswith(")"):
            argument = argument[1:-1].strip()
        for pattern in expression_messages(argument, code, m.start()):
            found.append((line_of(code, m.start()), pattern))
    state = re.compile(r'writeStateVariable\(\s*"(?:infoMessage|log)"\s*,\s*Variant\((.*?)\)\s*\);', re.S)
    for m in state.finditer(code) if everything else []:
        for pattern in expression_messages(m.group(1), code, m.start()):
            found.append((line_of(code, m.start()), pattern))
    return found


def sources(folders):
    files = []
    for folder in folders:
        root = os.path.join(SOURCE, folder)
        if not os.path.isdir(root):
            sys.exit("message_translations.py: no folder %s" % folder)
        for path in sorted(glob.glob(os.path.join(root, "**", "*.cpp"), recursive=True)):
            relative = path[len(root):]
            if "/tests/" not in relative and "/bench/" not in relative:
                files.append(path)
    return files


# --- the German patterns ---------------------------------------------------------------------


def framework_patterns():
    """The framework's patterns that have a finished German text."""
    with open(os.path.join(SOURCE, FRAMEWORK_TEXT), encoding="utf-8") as f:
        code = strip_comments(f.read())
    listed = [unescape("".join(re.findall(C_STRING, m.group(1))))
              for m in re.finditer(r'QT_TRANSLATE_NOOP\(\s*"[^"]*"\s*,\s*((?:' + C_STRING + r'\s*)+)\)', code)]
    german = set()
    for context in ET.parse(os.path.join(SOURCE, FRAMEWORK_TS)).getroot().iter("context"):
        if context.findtext("name") != FRAMEWORK_CONTEXT:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.text and translation.get("type") not in ("unfinished",
                                                                                                "obsolete"):
                german.add(message.findtext("source"))
    return [p for p in listed if p in german]


def device_patterns():
    """The devices' own messages with a German text in their description: the keys that a device
    dialog's log (its setTranslation list) and the Messages window (a failed connect's reason) read
    a line against. That each key is a text its device shows, zindle/kavrik/translations.py checks."""
    patterns = []
    for path in kavrik.descriptions("devices", []):
        patterns += list(kavrik.translations_of(path))
    return patterns


def normal(pattern):
    """The pattern with its place markers numbered away and the full stop that the framework's
    lines may end with left out."""
    text = PLACE.sub("%", pattern)
    return text[:-1] if text.endswith(".") else text


def messages(folders):
    german = set(normal(p) for p in framework_patterns() + device_patterns())
    result = []
    for path in sources(folders):
        for line, pattern in file_messages(path):
            where = os.path.relpath(path, SOURCE) if path.startswith(SOURCE + os.sep) else path
            result.append((where, line, pattern, normal(pattern) in german))
    return result


def main(argv):
    if len(argv) < 2 or argv[1] not in ("check", "list"):
        print(__doc__)
        return 2
    found = messages(argv[2:] or MESSAGE_FOLDERS)
    missing = 0
    for path, line, pattern, translated in found:
        if argv[1] == "list" or not translated:
            print('%s:%d: %s"%s"' % (path, line, "" if translated else "no German text for ", pattern))
        missing += 0 if translated else 1
    print("%d messages, %d without German" % (len(found), missing))
    return 1 if argv[1] == "check" and missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
