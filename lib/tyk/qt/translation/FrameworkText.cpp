#include "tyk/qt/translation/FrameworkText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace tyk {
namespace qt {
namespace translation {

namespace {

/// A pattern as a whole-line expression: each %n a lazy group, the rest literal.
struct Compiled {
  QString pattern;
  QString head; // the literal text before the first part: a cheap test before the expression
  QRegularExpression expression;
  std::vector<int> order;   // the placeholder number of each group
  std::vector<bool> quoted; // whether the pattern quotes that part (a name: never translated)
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
                       : text.size() < line.size()                                   ? part(text)
                                                                                     : text;
      }
      *found = true;
      return filled(translation, parts) + (strip ? QStringLiteral(".") : QString());
    }
  }
  *found = false;
  return line;
}

} // namespace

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
  // A part of a plug-in's message may be one of its own messages again (a reason).
  std::function<QString(const QString&)> again = [&](const QString& text) {
    bool found = false;
    return translatedWith(text, compiled, translate, &found, again);
  };
  bool found = false;
  return translatedWith(line, compiled, translate, &found, again);
}

} // namespace translation
} // namespace qt
} // namespace tyk
