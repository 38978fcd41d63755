/*
 * Colours a script one text block at a time. The constructor fills the word lists and named
 * styles, and initializeRules turns them into an ordered list of patterns. For each block
 * highlightBlock applies every rule in that order, a later format replacing an earlier one, and
 * then lets matchMultiline colour triple-quoted strings. The block state carries an open string
 * from one line to the next.
 */
#include "PythonSyntaxHighlighter.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace kavrik {
namespace units {
namespace custom {
namespace pythonscript {

PythonSyntaxHighlighter::PythonSyntaxHighlighter(QTextDocument* parent)
    : QSyntaxHighlighter(parent), _triSingleQuote("'''"), _triDoubleQuote("\"\"\"") {
  _keywords << "and"
            << "assert"
            << "break"
            << "class"
            << "continue"
            << "def"
            << "del"
            << "elif"
            << "else"
            << "except"
            << "exec"
            << "finally"
            << "for"
            << "from"
            << "global"
            << "if"
            << "import"
            << "in"
            << "is"
            << "lambda"
            << "not"
            << "or"
            << "pass"
            << "print"
            << "raise"
            << "return"
            << "try"
            << "while"
            << "yield"
            << "None"
            << "True"
            << "False";
  // These entries are used as regular expressions, so characters with a special meaning there,
  // such as + * ^ and |, are escaped.
  _operators << "="
             << "=="
             << "!="
             << "<"
             << "<="
             << ">"
             << ">="
             << "\\+"
             << "-"
             << "\\*"
             << "/"
             << "//"
             << "%"
             << "\\*\\*"
             << "\\+="
             << "-="
             << "\\*="
             << "/="
             << "%="
             << "\\^"
             << "\\|"
             << "&"
             << "~"
             << ">>"
             << "<<";
  _braces << "{"
          << "}"
          << "\\("
          << "\\)"
          << "\\["
          << "]";
  _basicStyles.insert("keyword", getTextCharFormat("blue"));
  _basicStyles.insert("operator", getTextCharFormat("red"));
  _basicStyles.insert("brace", getTextCharFormat("darkGray"));
  _basicStyles.insert("defclass", getTextCharFormat("black", "bold"));
  _basicStyles.insert("string", getTextCharFormat("magenta"));
  _basicStyles.insert("string2", getTextCharFormat("darkMagenta"));
  _basicStyles.insert("comment", getTextCharFormat("darkGreen", "italic"));
  _basicStyles.insert("self", getTextCharFormat("black", "italic"));
  _basicStyles.insert("numbers", getTextCharFormat("brown"));
  _basicStyles.insert("tab", getTextCharFormat("lightgray"));
  _basicStyles.insert("space", getTextCharFormat("salmon"));
  // Needs the lists and styles filled before: each rule takes a copy of its format, so a style
  // changed later would not reach the rules.
  initializeRules();
}

// The style is searched for both words regardless of case, so "bold italic" sets both and the
// empty default sets neither.
QTextCharFormat PythonSyntaxHighlighter::getTextCharFormat(const QString& colorName, const QString& style) {
  QTextCharFormat format;
  format.setForeground(QBrush(QColor(colorName), Qt::SolidPattern));
  if (style.contains("bold", Qt::CaseInsensitive)) {
    format.setFontWeight(QFont::Bold);
  }
  if (style.contains("italic", Qt::CaseInsensitive)) {
    format.setFontItalic(true);
  }
  return format;
}

// The order of the rules is their priority, since a later one overwrites the colours of an earlier
// one. In "a+b" with its quotes, the plus first turns red as an operator, then the string rule
// paints the whole literal magenta.
void PythonSyntaxHighlighter::initializeRules() {
  const auto add = [this](const QString& pattern, int nth, const QString& style) {
    _rules.append({QRegExp(pattern, Qt::CaseSensitive), nth, _basicStyles.value(style)});
  };
  for (const QString& keyword : _keywords) {
    add(QString("\\b%1\\b").arg(keyword), 0, "keyword");
  }
  for (const QString& op : _operators) {
    add(op, 0, "operator");
  }
  for (const QString& brace : _braces) {
    add(brace, 0, "brace");
  }
  add("\\bself\\b", 0, "self");
  // An escaped quote does not end the string: a backslash is consumed together with the character
  // after it.
  add("\"[^\"\\\\]*(\\\\.[^\"\\\\]*)*\"", 0, "string");
  add("'[^'\\\\]*(\\\\.[^'\\\\]*)*'", 0, "string");
  // Group 1 limits the format to the name: in "def run" only "run" turns bold, while "def" keeps
  // its keyword colour.
  add("\\bdef\\b\\s*(\\w+)", 1, "defclass");
  add("\\bclass\\b\\s*(\\w+)", 1, "defclass");
  add("#[^\\n]*", 0, "comment");
  add("\\b[+-]?[0-9]+[lL]?\\b", 0, "numbers");
  // The integer rule does not match 0x1F, because no word boundary lies between 0 and x; this
  // pattern takes it whole.
  add("\\b[+-]?0[xX][0-9A-Fa-f]+[lL]?\\b", 0, "numbers");
  add("\\b[+-]?[0-9]+(?:\\.[0-9]+)?(?:[eE][+-]?[0-9]+)?\\b", 0, "numbers");
  add("\\s", 0, "space");
  // Must follow the space rule, whose \s matches tabs too.
  add("\\t", 0, "tab");
}

void PythonSyntaxHighlighter::highlightBlock(const QString& text) {
  for (const HighlightingRule& rule : _rules) {
    QRegExp expression(rule.pattern);
    int index = expression.indexIn(text, 0);
    while (index >= 0) {
      // Position of the group to colour, -1 if it took no part in the match. For "def run" with
      // group 1 this is 4 with length 3, and the search goes on at 7.
      const int position = expression.pos(rule.nth);
      const int length = expression.cap(rule.nth).length();
      if (position >= 0) {
        setFormat(position, length, rule.format);
      }
      // A group that matched nothing would find itself again: go on behind the whole match.
      const int next =
          position >= 0 && length > 0 ? position + length : index + qMax(1, expression.matchedLength());
      index = expression.indexIn(text, next);
    }
  }
  // States: 0 ends outside a triple-quoted string, 1 inside one with single quotes, 2 inside one
  // with double quotes. Qt highlights the following block again when this value changes.
  setCurrentBlockState(0);
  // A line that ends inside a single-quoted one skips the second search, which could overwrite
  // state 1.
  if (!matchMultiline(text, _triSingleQuote, 1, _basicStyles.value("string2"))) {
    matchMultiline(text, _triDoubleQuote, 2, _basicStyles.value("string2"));
  }
}

// Returns whether the block ends inside a string of this delimiter. When the previous block left
// one open, the search starts at 0 with nothing to skip: "ab''' + 1" finds the end at 2 and
// colours 2 + 3 = 5 characters. An empty line inside a string still enters the loop and so hands
// the state on.
bool PythonSyntaxHighlighter::matchMultiline(const QString& text, const QRegExp& delimiterPattern,
                                             int inState, const QTextCharFormat& style) {
  QRegExp delimiter(delimiterPattern);
  int start = 0;
  int add = 0;
  if (previousBlockState() != inState) {
    start = delimiter.indexIn(text);
    add = delimiter.matchedLength();
  }
  while (start >= 0) {
    const int end = delimiter.indexIn(text, start + add);
    int length = 0;
    // The search returns -1 without a further delimiter, and a hit lies at start + add or later,
    // so this tests whether one was found.
    if (end >= add) {
      length = end - start + add + delimiter.matchedLength();
      setCurrentBlockState(0);
    } else {
      setCurrentBlockState(inState);
      length = text.length() - start + add;
    }
    setFormat(start, length, style);
    start = delimiter.indexIn(text, start + length);
  }
  return currentBlockState() == inState;
}

} // namespace pythonscript
} // namespace custom
} // namespace units
} // namespace kavrik
