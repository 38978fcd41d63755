#ifndef TYK_LUA_QT_LUAHIGHLIGHTER_H
#define TYK_LUA_QT_LUAHIGHLIGHTER_H

#include <QRegExp>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QVector>

namespace tyk {
namespace lua {
namespace qt {

/// Colours Lua text: keywords, names called as functions, double-quoted strings, comments to the
/// end of the line and block comments "--[[" … "]]" over several lines.
class LuaHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
public:
  struct HighlightingRule {
    QRegExp pattern;
    QTextCharFormat format;
  };

  explicit LuaHighlighter(QTextDocument* parent);

  const QVector<HighlightingRule>& rules() const { return _rules; }
  const QTextCharFormat& keywordFormat() const { return _keywordFormat; }
  const QTextCharFormat& singleLineCommentFormat() const { return _singleLineCommentFormat; }
  const QTextCharFormat& multiLineCommentFormat() const { return _multiLineCommentFormat; }
  const QTextCharFormat& quotationFormat() const { return _quotationFormat; }
  const QTextCharFormat& functionFormat() const { return _functionFormat; }

protected:
  void highlightBlock(const QString& text) override;

private:
  QVector<HighlightingRule> _rules;
  QRegExp _commentStartExpression;
  QRegExp _commentEndExpression;
  QTextCharFormat _keywordFormat;
  QTextCharFormat _singleLineCommentFormat;
  QTextCharFormat _multiLineCommentFormat;
  QTextCharFormat _quotationFormat;
  QTextCharFormat _functionFormat;
};

} // namespace qt
} // namespace lua
} // namespace tyk

#endif
