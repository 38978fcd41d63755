#include "tyk/qt/translation/FrameworkText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <vector>

namespace tyk {
namespace qt {
namespace translation {

namespace {

const char* const Context = "tyk::qt::translation::FrameworkText";

// The framework's messages that a user of the editor meets: the faults of a transition condition
// (the box that refuses a start, the Messages window), the simulated robot's connect failures and
// the run's end and failures. The translation may put the parts in another order.
const char* const Patterns[] = {
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Transition after step \"%1\", condition \"%2\": %3"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Transition after steps %1, condition \"%2\": %3"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Transition at the start of the chart, condition \"%1\": %2"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Unknown variable \"%1\" at column %2"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Unknown variable \"%1\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Variable \"%1\" of type \"%2\" is not a truth value at column %3 (compare it, for "
                      "example \"%4 != 0\")"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Variable \"%1\" of type \"%2\" is not a number at column %3"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "The condition is empty"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Unexpected line break at column %1"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Unexpected white space at column %1"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Unexpected \"%1\" at column %2: compare with \"==\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Unexpected \"%1\" at column %2: write \"&&\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Unexpected \"%1\" at column %2: write \"||\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Unexpected \"%1\" at column %2"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Missing \")\" for the \"(\" at column %1"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Expected %1 after \"%2\" at column %3"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Expected %1 at column %2, found \"%3\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "a condition"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "a value"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "a comparison operator"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "the end of the condition"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Number \"%1\" is too large at column %2 (the largest is 4294967295)"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "No robot is known at the address \"%1\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "No answer from the robot at \"%1\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "The address \"%1\" names no world file"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "World file \"%1\": the file does not exist"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Simulation terminated"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Execution thread failed: %1"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Execution thread failed"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Unable to determine initial SFC state!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Failed to add program \"%1\" to the simulation: %2"),
    // A block the run leaves out, and why.
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Skipping actor \"%1\": %2!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "it has no output connector \"value\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "it lacks the input connector \"new_value\" or \"write_enable\""),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "there is no global variable \"%1\""),
    // What a block prints while it runs.
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Block \"%1\" says: %2"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "Block \"%1\" reports an error: %2"),
    // A block's or a device's plug-in that asks for a variable its description lacks; the kind of
    // variable is told on its own.
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to read from nonexistent %1 \"%2\" of actor \"%3\" (actors do not have configuration "
                      "variables)!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to write to nonexistent %1 \"%2\" of actor \"%3\" (actors do not have configuration "
                      "variables)!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to retrieve property \"%1\" of nonexistent %2 \"%3\" of actor \"%4\" (actors do not "
                      "have configuration variables)!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to set property \"%1\" of nonexistent %2 \"%3\" of actor \"%4\" (actors do not have "
                      "configuration variables)!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to retrieve property \"%1\" of nonexistent %2 \"%3\" of %4 \"%5\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to set property \"%1\" of nonexistent %2 \"%3\" of %4 \"%5\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to read from nonexistent %1 \"%2\" of %3 \"%4\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "Attempt to write to nonexistent %1 \"%2\" of %3 \"%4\"!"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "input connector"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "output connector"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "state variable"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "configuration variable"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "actor"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText", "device"),
    // The robot device's warnings about what the robot reports or is sent.
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The robot reported %1 values for \"%2\"; those past \"%39\" are ignored"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The stored arm position \"pos%1\" holds %2 values instead of at most nine pairs; only its "
                      "first whole pairs of at most nine are sent"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The fleet command \"%1\" has an ACTION with a blank or a control character; it is not sent"),
    QT_TRANSLATE_NOOP("tyk::qt::translation::FrameworkText",
                      "The robot reports charger %1, which has no variables; its values are ignored"),
};

/// A pattern as a whole-line expression: each %n a lazy group, the rest literal.
struct Compiled {
  QString pattern;
  QString head; // the literal text before the first part: a cheap test before the expression
  QRegularExpression expression;
  std::vector<int> order;   // the placeholder number of each group
  std::vector<bool> quoted; // whether the pattern quotes that part (a name: never translated)
};

Compiled compile(const QString& pattern) {
  static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
  Compiled compiled{pattern, pattern.left(pattern.indexOf(placeholder)), QRegularExpression(), {}, {}};
  QString expression = QStringLiteral("^");
  int from = 0;
  auto match = placeholder.globalMatch(pattern);
  while (match.hasNext()) {
    const QRegularExpressionMatch found = match.next();
    expression += QRegularExpression::escape(pattern.mid(from, found.capturedStart() - from));
    expression += QStringLiteral("(.*?)");
    compiled.order.push_back(found.captured(1).toInt());
    compiled.quoted.push_back(found.capturedStart() > 0 && pattern.at(found.capturedStart() - 1) == QLatin1Char('"'));
    from = found.capturedEnd();
  }
  expression += QRegularExpression::escape(pattern.mid(from)) + QStringLiteral("$");
  compiled.expression = QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
  return compiled;
}

/// The translation with each %n replaced by its part in one pass (a part may hold "%").
QString filled(const QString& translation, const QStringList& parts) {
  QString result;
  for (int i = 0; i < translation.size(); ++i) {
    const QChar c = translation.at(i);
    if (c == QLatin1Char('%') && i + 1 < translation.size() && translation.at(i + 1) >= QLatin1Char('1') &&
        translation.at(i + 1) <= QLatin1Char('9')) {
      const int index = translation.at(i + 1).digitValue() - 1;
      result += parts.value(index);
      ++i;
    } else {
      result += c;
    }
  }
  return result;
}

QString frameworkTranslate(const QString& pattern) {
  const QByteArray source = pattern.toUtf8();
  return QCoreApplication::translate(Context, source.constData());
}

const std::vector<Compiled>& frameworkPatterns() {
  static const std::vector<Compiled> compiled = [] {
    std::vector<Compiled> all;
    for (const char* pattern : Patterns) {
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
        // too; names (quoted) stay as the user gave them.
        const QString text = match.captured(static_cast<int>(group) + 1);
        parts[index] = compiled.quoted[group] || text.startsWith(QLatin1Char('"')) ? text : part(text);
      }
      *found = true;
      return filled(translation, parts) + (strip ? QStringLiteral(".") : QString());
    }
  }
  *found = false;
  return line;
}

} // namespace

QString FrameworkText::translated(const QString& line) {
  bool found = false;
  return translatedWith(line, frameworkPatterns(), frameworkTranslate, &found,
                        [](const QString& part) { return translated(part); });
}

QString FrameworkText::translated(const QString& line, const QStringList& patterns, const Translate& translate) {
  std::vector<Compiled> compiled;
  for (const QString& pattern : patterns) {
    compiled.push_back(compile(pattern));
  }
  // A part of a plug-in's message may be one of its own messages again (a reason), or the
  // framework's.
  std::function<QString(const QString&)> again = [&](const QString& text) {
    bool found = false;
    const QString result = translatedWith(text, compiled, translate, &found, again);
    return found ? result : translated(text);
  };
  return again(line);
}

} // namespace translation
} // namespace qt
} // namespace tyk
