#include "tyk/qt/translation/FrameworkText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace tyk {
namespace qt {
namespace translation {

namespace {

const char* const Context = "tyk::qt::translation::FrameworkText";

// The framework's messages that a user of the editor meets and that are not yet made whole where
// they arise (tyk/core/Message.h; those carry their own translation): the simulated robot's connect
// failures and the run's end and failures. The translation may put the parts in another order.
const char* const Patterns[] = {
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "No robot is known at the address \"%1\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "No answer from the robot at \"%1\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "The address \"%1\" names no world file"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "World file \"%1\": the file does not exist"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Simulation terminated"),
    // A block's or a device's plug-in that asks for a variable its description lacks; the kind of
    // variable is told on its own.
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to retrieve property \"%1\" of nonexistent %2 \"%3\" of %4 \"%5\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to set property \"%1\" of nonexistent %2 \"%3\" of %4 \"%5\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to read from nonexistent %1 \"%2\" of %3 \"%4\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to write to nonexistent %1 \"%2\" of %3 \"%4\"!"),
    // The blocks' warnings while they run, and the parts of the run's own.
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The Python sub-interpreter could not be created"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "No script"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Script interrupted: the run was terminated"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "%1 connector %2 out of range"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Image Writer: cannot save \"%1\": %2"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "no image that can be saved (empty, or not 8 bits per channel)"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The unit of type \"%1\" names the UDP variable \"%2\", which no UDP device has (frame "
                      "and port are 0 "
                      "to 9); it neither reads nor writes in this run"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Value Reader: line %1 of \"%2\" is longer than %3 bytes and is skipped"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Value Writer: cannot open \"%1\": %2"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Value Writer: cannot write to \"%1\": %2"),
    // The more special form first: the other one would take its range part as a name.
    QT_TRANSLATE_NOOP(
        "tyk::qt::translation::FrameworkText",
        "Path Driver: the %1 coupling (%2 %3, %4 with fewer than two elements, min %5, max %6, %7 %8, %9 "
        "%10) "
        "breaks 0 <= min <= max <= 1, delta dphi >= 0 or 0 <= reset min <= 1; the last valid coupling stays"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Path Driver: the %1 coupling (%2 %3, %4, min %5, max %6, %7 %8, %9 %10) breaks 0 <= "
                      "min <= max <= 1, "
                      "delta dphi >= 0 or 0 <= reset min <= 1; the last valid coupling stays"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Position Driver: the movement %1 is none of 0 to 3; movement 0 starts instead"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "A laser scan of %1 ranges is drawn with its first %2 only"),
    QT_TRANSLATE_NOOP(
        "tyk::qt::translation::FrameworkText",
        "The motor debug dialog received a trace record of %1 sample times whose values cover only %2 of "
        "them; it plots those"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The stored arm position %1 values long cannot be checked against %2 axes"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The unit of type \"%1\" belongs to no robot device; it skips its steps in this run"),
    // The run's failures and their reasons: what a block, a device or the run itself threw.
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Failed to create plugin for \"%1\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "No plugins have been defined for \"%1\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Division by zero!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Modulo by zero!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The mean filter's window \"n\" of %1 is above the limit of %2"),
    QT_TRANSLATE_NOOP(
        "tyk::qt::translation::FrameworkText",
        "The unit of type \"%1\" cannot use the channel number %2 of \"%3\": the robot's channels are "
        "numbered 0 to 9"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "no delay token left on the connection"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "schedule loop too long for a firing plan"),
    // The editor's own notes and warnings in the log (a connection refused, a file not written, ...).
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Error writing to file \"%1\": %2"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Device \"%1\": a plugin transaction was left open and is closed now"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Device \"%1\": a plugin transaction was closed that was never opened"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "NetworkManager %1"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Generated XML string"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Error generating XML string: %1"),
    QT_TRANSLATE_NOOP(
        "tyk::qt::translation::FrameworkText",
        "Unable to retrieve %1 device type! Make sure the device library provides a toplevel device with the "
        "name \"%2\"!"),
    QT_TRANSLATE_NOOP(
        "tyk::qt::translation::FrameworkText",
        "The global variable \"%1\" of the type \"%2\" is used by the imported subprograms, which expect the "
        "type \"%3\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Error loading map file: %1"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Map file \"%1\" lacks a <map:imageMap> element!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Error loading overlay file \"%1\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Error parsing source coordinates \"%1\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Unknown source map key \"%1\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Error parsing destination coordinates \"%1\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Error parsing destination \"%1\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Unable to create the \"%1\" widget of actor \"%2\": %3"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Cannot find a free name for actor \"%1\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The global variable \"%1\" of actor \"%2\" does not exist!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The view layout of \"%1\" is no hexadecimal text"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Cannot connect \"%1\" and \"%2\" in \"%3\": no type conversion available"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The net into the type cast could not be put back"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "The net could not be put back"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The removed net could not be put back into \"%1\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The global variable \"%1\" does not exist; the edit is not made"),
    // The robot device's warnings about what the robot reports or is sent.
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The robot reported %1 values for \"%2\"; those past the tenth are ignored"),
    QT_TRANSLATE_NOOP(
        "tyk::qt::translation::FrameworkText",
        "The stored arm position \"pos%1\" holds %2 values instead of at most nine pairs; only its "
        "first whole pairs of at most nine are sent"),
    QT_TRANSLATE_NOOP(
        "tyk::qt::translation::FrameworkText",
        "The fleet command \"%1\" has an ACTION with a blank or a control character; it is not sent"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The robot reports charger %1, which has no variables; its values are ignored"),
};

// What a block prints while it runs: its text is read as a message of its own, never as one of
// the words below.
const char* const BlockLinePatterns[] = {
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Block \"%1\" says: %2"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Block \"%1\" reports an error: %2"),
};

// Words that a message names a kind of thing with (the kind of a missing variable, the coupling a
// block refuses): translated as a part of a message only, never as a line of their own, so that a
// block that prints "output" shows what it printed.
const char* const PartPatterns[] = {
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "input connector"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "output connector"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "state variable"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "configuration variable"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "actor"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "device"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "input"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "output"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "velocity"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "angular velocity"),
};

/// A pattern as a whole-line expression: each %n a lazy group, the rest literal.
struct Compiled {
  QString pattern;
  QString head; // the literal text before the first part: a cheap test before the expression
  QRegularExpression expression;
  std::vector<int> order;   // the placeholder number of each group
  std::vector<bool> quoted; // whether the pattern quotes that part (a name: never translated)
  bool ownText = false;     // its parts are a block's own text: whole messages only
};

Compiled compile(const QString& pattern) {
  static const QRegularExpression placeholder(QStringLiteral("%([1-9][0-9]?)"));
  Compiled compiled{pattern, pattern.left(pattern.indexOf(placeholder)), QRegularExpression(), {}, {}};
  QString expression = QStringLiteral("^");
  int from = 0;
  auto match = placeholder.globalMatch(pattern);
  while (match.hasNext()) {
    const QRegularExpressionMatch found = match.next();
    expression += QRegularExpression::escape(pattern.mid(from, found.capturedStart() - from));
    expression += QStringLiteral("(.*?)");
    compiled.order.push_back(found.captured(1).toInt());
    compiled.quoted.push_back(found.capturedStart() > 0 &&
                              pattern.at(found.capturedStart() - 1) == QLatin1Char('"'));
    from = found.capturedEnd();
  }
  expression += QRegularExpression::escape(pattern.mid(from)) + QStringLiteral("$");
  compiled.expression = QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
  return compiled;
}

/// The translation with each %n (1 to 99) replaced by its part in one pass (a part may hold "%").
QString filled(const QString& translation, const QStringList& parts) {
  QString result;
  for (int i = 0; i < translation.size(); ++i) {
    const QChar c = translation.at(i);
    if (c == QLatin1Char('%') && i + 1 < translation.size() && translation.at(i + 1) >= QLatin1Char('1') &&
        translation.at(i + 1) <= QLatin1Char('9')) {
      int number = translation.at(++i).digitValue();
      if (i + 1 < translation.size() && translation.at(i + 1).isDigit()) {
        number = number * 10 + translation.at(++i).digitValue();
      }
      result += parts.value(number - 1);
    } else {
      result += c;
    }
  }
  return result;
}

/// A list of quoted names as the framework writes it ("\"a\", \"b\" and \"c\""), in the language:
/// each name quoted as the language quotes, the last two joined by its word for "and". Any other
/// text: null.
QString translatedNames(const QString& part) {
  static const QRegularExpression list(QStringLiteral("^\"[^\"]*\"(?:, \"[^\"]*\")* and \"[^\"]*\"$"));
  if (!list.match(part).hasMatch()) {
    return QString();
  }
  static const QRegularExpression name(QStringLiteral("\"([^\"]*)\""));
  const QString quote = QCoreApplication::translate("tyk::qt::translation::FrameworkText", "\"%1\"",
                                                    "a name in a list of names");
  QStringList names;
  auto found = name.globalMatch(part);
  while (found.hasNext()) {
    names << quote.arg(found.next().captured(1));
  }
  const QString last = names.takeLast();
  return QCoreApplication::translate("tyk::qt::translation::FrameworkText", "%1 and %2",
                                     "the last two names of a list of names")
      .arg(names.join(QStringLiteral(", ")), last);
}

QString frameworkTranslate(const QString& pattern) {
  const QByteArray source = pattern.toUtf8();
  return QCoreApplication::translate(Context, source.constData());
}

const std::vector<Compiled>& frameworkPatterns() {
  static const std::vector<Compiled> compiled = [] {
    std::vector<Compiled> all;
    for (const char* pattern : BlockLinePatterns) {
      all.push_back(compile(QString::fromUtf8(pattern)));
      all.back().ownText = true;
    }
    for (const char* pattern : Patterns) {
      all.push_back(compile(QString::fromUtf8(pattern)));
    }
    return all;
  }();
  return compiled;
}

/// The patterns a part of a message is read against: the messages and the words.
const std::vector<Compiled>& partPatterns() {
  static const std::vector<Compiled> compiled = [] {
    std::vector<Compiled> all = frameworkPatterns();
    for (const char* pattern : PartPatterns) {
      all.push_back(compile(QString::fromUtf8(pattern)));
    }
    return all;
  }();
  return compiled;
}

/// The line in the first of the patterns it matches, translated. The framework ends some of its
/// messages with a full stop that the pattern leaves out: each pattern is tried on the line as it
/// is and without it, so that a pattern of its own comes before a more general one.
QString translatedWith(const QString& line, const std::vector<Compiled>& patterns,
                       const FrameworkText::Translate& translate, bool* found,
                       const FrameworkText::Translate& part) {
  const bool stop = line.endsWith(QLatin1Char('.'));
  const QString withoutStop = stop ? line.left(line.size() - 1) : line;
  for (const Compiled& compiled : patterns) {
    // Every line of the Messages window comes here: most fail at their first characters.
    if (!line.startsWith(compiled.head)) {
      continue;
    }
    for (const bool strip : {false, true}) {
      if (strip && !stop) {
        continue;
      }
      const QRegularExpressionMatch match = compiled.expression.match(strip ? withoutStop : line);
      if (!match.hasMatch()) {
        continue;
      }
      const QString translation = translate(compiled.pattern);
      if (translation.isEmpty() || translation == compiled.pattern) {
        break;
      }
      QStringList parts;
      for (std::size_t group = 0; group < compiled.order.size(); ++group) {
        const int index = compiled.order[group] - 1;
        while (parts.size() <= index) {
          parts << QString();
        }
        // A part of its own that is a message again (a fault, a reason) is told in the language
        // too; names (quoted) stay as the user gave them, a list of them is joined in the language.
        const QString text = match.captured(static_cast<int>(group) + 1);
        const QString names = compiled.quoted[group] ? QString() : translatedNames(text);
        parts[index] = !names.isNull()                                               ? names
                       : compiled.quoted[group] || text.startsWith(QLatin1Char('"')) ? text
                       : compiled.ownText          ? FrameworkText::translated(text)
                       : text.size() < line.size() ? part(text)
                                                   : text;
      }
      *found = true;
      return filled(translation, parts) + (strip ? QStringLiteral(".") : QString());
    }
  }
  *found = false;
  return line;
}

/// A part of a message in the current language: a message again, or one of the words.
QString translatedPart(const QString& part) {
  bool found = false;
  return translatedWith(part, partPatterns(), frameworkTranslate, &found, translatedPart);
}

} // namespace

QString FrameworkText::translated(const QString& line) {
  bool found = false;
  return translatedWith(line, frameworkPatterns(), frameworkTranslate, &found, translatedPart);
}

QString FrameworkText::translated(const QString& line, const QStringList& patterns,
                                  const Translate& translate) {
  std::vector<Compiled> compiled;
  for (const QString& pattern : patterns) {
    compiled.push_back(compile(pattern));
  }
  // A plug-in's patterns come in no order of their own: the one with more fixed text is tried
  // first, so that "Unable to start capturing: no buffers: %1." wins over "Unable to start
  // capturing: %1." for the line it was written for.
  std::stable_sort(compiled.begin(), compiled.end(), [](const Compiled& a, const Compiled& b) {
    return a.pattern.size() - 2 * int(a.order.size()) > b.pattern.size() - 2 * int(b.order.size());
  });
  // A part of a plug-in's message may be one of its own messages again (a reason), or the
  // framework's.
  std::function<QString(const QString&)> again = [&](const QString& text) {
    bool found = false;
    const QString result = translatedWith(text, compiled, translate, &found, again);
    return found ? result : translatedPart(text);
  };
  bool found = false;
  const QString result = translatedWith(line, compiled, translate, &found, again);
  return found ? result : translated(line);
}

} // namespace translation
} // namespace qt
} // namespace tyk
