/*
 * Checks how Python text is coloured, first against patterns written by hand and then against
 * Python itself. A helper runs the highlighter over a document and gives one letter per character,
 * found by matching each format with the highlighter's named styles. A second helper has the
 * system's python3 tokenize the same lines and marks comments and strings with the same letters.
 * The last test reduces both results to these two kinds before comparing them, so it needs
 * /usr/bin/python3 and a writable /tmp.
 */
#include "kavrik/units/custom/blk_custom_pythonscript_gui/PythonSyntaxHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using kavrik::units::custom::pythonscript::PythonSyntaxHighlighter;

/// The style name of each character of each line ('.' for none), as one letter: the first letter
/// of the style, except "string2" (S) and "space" (_).
std::vector<std::string> classes(const QString& text) {
  QTextDocument document;
  PythonSyntaxHighlighter highlighter(&document);
  document.setPlainText(text);
  highlighter.rehighlight();
  std::vector<std::string> lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    std::string line(static_cast<std::size_t>(block.length() - 1), '.');
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
      char c = '?';
      // A format carries no style name, so it is compared with every style. The loop doesn't stop
      // at a match: of two styles with equal formats, the later one gives the letter.
      for (auto it = highlighter.styles().begin(); it != highlighter.styles().end(); ++it) {
        if (it.value() == range.format) {
          // "string2" and "space" would otherwise share the letter s with other styles. That
          // letter is still not unique: the patterns below use it for 'a' as well as for self.
          c = it.key() == "string2" ? 'S' : it.key() == "space" ? '_' : it.key().at(0).toLatin1();
        }
      }
      for (int i = range.start; i < range.start + range.length && i < static_cast<int>(line.size()); ++i) {
        line[static_cast<std::size_t>(i)] = c;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(PythonSyntaxHighlighter, ColoursByTheRules) {
  // Later rules win: the white space of a comment takes the space style, which shows no colour.
  EXPECT_EQ(classes("# if x"), std::vector<std::string>{"c_cc_c"});
  EXPECT_EQ(classes("def step(u):"), std::vector<std::string>{"kkk_ddddb.b."});
  EXPECT_EQ(classes("x = 'a' + 1"), std::vector<std::string>{"._o_sss_o_n"});
  EXPECT_EQ(classes("if self.n >= 10:"), std::vector<std::string>{"kk_ssss.._oo_nn."});
  EXPECT_EQ(classes("'''\nabc\n'''"), (std::vector<std::string>{"SSS", "SSS", "SSS"}));
  // The triple-quoted string runs on into the second line and ends behind its closing quotes. From
  // there the usual rules apply again, so " + 1" gives "_o_n".
  EXPECT_EQ(classes("x = \"\"\"a\nb\"\"\" + 1"), (std::vector<std::string>{"._o_SSSS", "SSSS_o_n"}));
  EXPECT_EQ(classes("\tx"), std::vector<std::string>{"t."});
}

TEST(PythonSyntaxHighlighter, HasItsStylesAndRules) {
  QTextDocument document;
  PythonSyntaxHighlighter highlighter(&document);
  EXPECT_EQ(highlighter.rules().size(), 32 + 25 + 6 + 11);
  EXPECT_EQ(highlighter.rules().front().pattern.pattern(), "\\band\\b");
  EXPECT_EQ(highlighter.styles().size(), 11);
  EXPECT_EQ(highlighter.styles().value("defclass").fontWeight(), 75);
  EXPECT_TRUE(highlighter.styles().value("comment").fontItalic());
  EXPECT_EQ(highlighter.styles().value("comment").foreground().color(), QColor("darkGreen"));
  EXPECT_EQ(highlighter.styles().value("numbers").foreground().color(), QColor("brown"));
}

/// Comment and string spans by Python's own tokenizer, as texts of 'c', 's' and '.'.
std::vector<std::string> tokenizeSpans(const std::vector<std::string>& lines) {
  // mkstemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char name[] = "/tmp/highlight-lines-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    // An empty result makes the caller's size check fail, so a missing file can't pass as lines
    // without comments or strings.
    return {};
  }
  close(fd);
  {
    // The inner scope closes the stream, and so flushes it, before Python opens the file.
    std::ofstream file(name);
    for (const std::string& line : lines) {
      file << line << "\n";
    }
  }
  // The shell gets the program in single quotes, so the Python code itself may use double quotes
  // only. Each line is tokenized on its own and printed as one line of marks, which keeps the
  // order but rules out samples with strings that span lines.
  const std::string command =
      std::string("/usr/bin/python3 -c 'import sys, tokenize, io\n"
                  "for line in open(sys.argv[1]).read().splitlines():\n"
                  "  spans = [\".\"] * len(line)\n"
                  "  for t in tokenize.generate_tokens(io.StringIO(line).readline):\n"
                  "    if t.type in (tokenize.COMMENT, tokenize.STRING):\n"
                  "      for i in range(t.start[1], t.end[1]):\n"
                  "        spans[i] = \"c\" if t.type == tokenize.COMMENT else \"s\"\n"
                  "  print(\"\".join(spans))' ") +
      name;
  std::vector<std::string> result;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[1024];
    // fgets takes at most 1023 characters at a time, line break included. A sample of more than
    // 1022 characters would come back as two entries.
    while (fgets(buffer, sizeof buffer, pipe)) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') {
        line.pop_back();
      }
      result.push_back(line);
    }
    pclose(pipe);
  }
  std::remove(name);
  return result;
}

TEST(PythonSyntaxHighlighter, CommentsAndStringsWherePythonsTokenizerFindsThem) {
  const std::vector<std::string> lines = {"x = 1  # a comment", "s = 'text' + \"more\"",
                                          "print('a', \"b\")",  "# only a comment",
                                          "t = 'it\\'s'",       "u = \"q\\\"q\"  # c"};
  const std::vector<std::string> expected = tokenizeSpans(lines);
  // Stops the test if Python didn't run or gave up halfway; the loop below reads expected[i] for
  // each line.
  ASSERT_EQ(expected.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // White space is coloured by its own rule, whatever surrounds it.
    std::string found = classes(QString::fromStdString(lines[i])).front();
    std::string wanted = expected[i];
    for (std::size_t k = 0; k < found.size() && k < wanted.size(); ++k) {
      // In "# a comment" the tokenizer marks the spaces as comment and the highlighter as white
      // space. Both become '.', so they don't count as a difference.
      if (lines[i][k] == ' ') {
        found[k] = wanted[k] = '.';
      }
      // Styles other than comment and string are dropped, as the tokenizer's marks don't know
      // them. Sample lines mustn't contain self, whose style also has the letter s.
      found[k] = found[k] == 'c' || found[k] == 's' ? found[k] : '.';
    }
    EXPECT_EQ(found, wanted) << lines[i];
  }
}

} // namespace
