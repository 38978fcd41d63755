#ifndef KAVRIK_UNITS_CUSTOM_PYTHONSCRIPT_PYTHONSYNTAXHIGHLIGHTER_H
#define KAVRIK_UNITS_CUSTOM_PYTHONSCRIPT_PYTHONSYNTAXHIGHLIGHTER_H

#include <QMap>
#include <QRegExp>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QVector>

namespace kavrik {
namespace units {
namespace custom {
namespace pythonscript {

/// Colours Python text by a list of patterns (keywords, operators, braces, strings, definitions,
/// comments, numbers, white space), then triple-quoted strings over several lines.
class PythonSyntaxHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
public:
  struct HighlightingRule {
    QRegExp pattern;
    int nth;
    QTextCharFormat format;
  };

  explicit PythonSyntaxHighlighter(QTextDocument* parent);

  /// A format in the named colour; bold and italic when the style text says so.
  static QTextCharFormat getTextCharFormat(const QString& colorName, const QString& style = QString());

  const QVector<HighlightingRule>& rules() const { return _rules; }
  const QMap<QString, QTextCharFormat>& styles() const { return _basicStyles; }

protected:
  void highlightBlock(const QString& text) override;

private:
  void initializeRules();
  bool matchMultiline(const QString& text, const QRegExp& delimiter, int inState,
                      const QTextCharFormat& style);

  QStringList _keywords;
  QStringList _operators;
  QStringList _braces;
  QMap<QString, QTextCharFormat> _basicStyles;
  QRegExp _triSingleQuote;
  QRegExp _triDoubleQuote;
  QVector<HighlightingRule> _rules;
};

} // namespace pythonscript
} // namespace custom
} // namespace units
} // namespace kavrik

#endif
