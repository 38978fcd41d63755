/*
 * Checks which characters of a Lua text get which colour. A helper runs the highlighter over a
 * document and turns the formats found in each line's layout into a string of letters, one per
 * character, which the first test compares with patterns written by hand. The second test looks at
 * the rules and formats directly, so a changed order or style shows up there even if the sample
 * texts miss it.
 */
#include "tyk/lua/qt/LuaHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tyk::lua::qt::LuaHighlighter;

/// One letter per character of each line: k keyword, f function, q quotation, c comment (red),
/// . none.
std::vector<std::string> classes(const QString& text) {
  QTextDocument document;
  // Declared after the document it is attached to, so it is destroyed first. A document that owns
  // it as a QObject child would otherwise try to delete an object on the stack.
  LuaHighlighter highlighter(&document);
  document.setPlainText(text);
  highlighter.rehighlight();
  std::vector<std::string> lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // A block's length includes its closing separator, hence the minus one: "d ]] e" has length 7
    // and gives six letters.
    std::string line(static_cast<std::size_t>(block.length() - 1), '.');
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
      // A format that fits none of the known styles stays '?', so it fails the comparison and
      // doesn't pass for uncoloured text.
      char c = '?';
      const QColor colour = range.format.foreground().color();
      if (colour == QColor(Qt::darkBlue) && range.format.fontWeight() == QFont::Bold) {
        c = 'k';
      } else if (colour == QColor(Qt::blue) && range.format.fontItalic()) {
        c = 'f';
      } else if (colour == QColor(Qt::darkGreen)) {
        c = 'q';
      } else if (colour == QColor(Qt::red)) {
        c = 'c';
      }
      for (int i = range.start; i < range.start + range.length && i < static_cast<int>(line.size()); ++i) {
        line[static_cast<std::size_t>(i)] = c;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(LuaHighlighter, ColoursKeywordsFunctionsStringsAndComments) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  // "endx" stays plain because keywords match whole words only. A comment opened and closed within
  // one line is red to the line's end, as in "y --[[ x ]] y", while one that spans lines stops
  // right behind its "]]".
  for (const Case& c : std::vector<Case>{
           {"local x = nil", {"kkkkk.....kkk"}},
           {"endx = print(\"a\")", {".......fffff.qqq."}},
           {"-- if then", {"cccccccccc"}},
           // Two dashes inside a quoted string start a comment all the same.
           {"x = \"a -- b\"", {"....qqqccccc"}},
           {"a --[[ b\nc end\nd ]] e", {"..cccccc", "ccccc", "cccc.."}},
           {"y --[[ x ]] y", {"..ccccccccccc"}},
           {"while true do", {"kkkkk.kkkk.kk"}},
       }) {
    EXPECT_EQ(classes(c.text), c.expected) << c.text;
  }
}

TEST(LuaHighlighter, HasItsFormatsAndRules) {
  QTextDocument document;
  LuaHighlighter highlighter(&document);
  EXPECT_EQ(highlighter.rules().size(), 24);
  EXPECT_EQ(highlighter.rules().front().pattern.pattern(), "\\band\\b");
  // The lookahead asks for an opening parenthesis without taking it in, so in "print(" just the
  // five letters are coloured.
  EXPECT_EQ(highlighter.rules().at(21).pattern.pattern(), "\\b[A-Za-z0-9_]+(?=\\()");
  EXPECT_EQ(highlighter.keywordFormat().fontWeight(), 75);
  EXPECT_TRUE(highlighter.functionFormat().fontItalic());
  EXPECT_EQ(highlighter.quotationFormat().foreground().color(), QColor(Qt::darkGreen));
  EXPECT_EQ(highlighter.multiLineCommentFormat().foreground().color(), QColor(Qt::red));
}

} // namespace
