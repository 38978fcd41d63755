/*
 * Colours a document block by block with a list of patterns built once in the constructor.
 * highlightBlock applies the rules in list order, so a later rule paints over an earlier one, and
 * block comments are painted last. The block state carries an open comment onward: 1 means the
 * block ends inside one, 0 that it does not.
 */
#include "tyk/lua/qt/LuaHighlighter.h"

#include <QFont>

namespace tyk {
namespace lua {
namespace qt {

LuaHighlighter::LuaHighlighter(QTextDocument* parent)
    : QSyntaxHighlighter(parent), _commentStartExpression("--\\[\\["), _commentEndExpression("\\]\\]") {
  _keywordFormat.setForeground(Qt::darkBlue);
  _keywordFormat.setFontWeight(QFont::Bold);
  // The word boundaries keep "in" from matching inside "print".
  for (const char* keyword :
       {"and",   "break", "do",  "else", "elseif", "end",    "false", "for",  "function", "if",   "in",
        "local", "nil",   "not", "or",   "repeat", "return", "then",  "true", "until",    "while"}) {
    _rules.append({QRegExp(QString("\\b%1\\b").arg(keyword)), _keywordFormat});
  }
  _functionFormat.setForeground(Qt::blue);
  _functionFormat.setFontItalic(true);
  // The lookahead requires the parenthesis but leaves it out of the match, so "print(" colours
  // five characters.
  _rules.append({QRegExp("\\b[A-Za-z0-9_]+(?=\\()"), _functionFormat});
  _quotationFormat.setForeground(Qt::darkGreen);
  _rules.append({QRegExp("\"[^\"]*\""), _quotationFormat});
  _singleLineCommentFormat.setForeground(Qt::red);
  _rules.append({QRegExp("--[^\n]*"), _singleLineCommentFormat});
  _multiLineCommentFormat.setForeground(Qt::red);
  for (HighlightingRule& rule : _rules) {
    rule.pattern.setCaseSensitivity(Qt::CaseSensitive);
  }
}

void LuaHighlighter::highlightBlock(const QString& text) {
  for (const HighlightingRule& rule : _rules) {
    QRegExp expression(rule.pattern);
    int index = expression.indexIn(text);
    while (index >= 0) {
      const int length = expression.matchedLength();
      setFormat(index, length, rule.format);
      // An empty match would find itself again.
      index = expression.indexIn(text, index + (length > 0 ? length : 1));
    }
  }
  setCurrentBlockState(0);
  // After a block that ended inside a comment, the comment goes on from column 0; otherwise an
  // opening mark is searched for.
  int start = previousBlockState() == 1 ? 0 : _commentStartExpression.indexIn(text);
  while (start >= 0) {
    QRegExp end(_commentEndExpression);
    const int endIndex = end.indexIn(text, start);
    int length = 0;
    if (endIndex == -1) {
      setCurrentBlockState(1);
      length = text.length() - start;
    } else {
      // In "a --[[b]] c" start is 2 and endIndex 7, so the length is 7 - 2 + 2 = 7, closing
      // brackets included.
      length = endIndex - start + end.matchedLength();
    }
    setFormat(start, length, _multiLineCommentFormat);
    start = _commentStartExpression.indexIn(text, start + length);
  }
}

} // namespace qt
} // namespace lua
} // namespace tyk
