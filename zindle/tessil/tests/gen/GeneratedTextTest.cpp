/*
 * Checks the text buffer that indents generated code with tabs. The manipulators only change the
 * current depth; the tabs are added when the first character of a line is written, so a change in
 * mid-line shows from the next line on.
 */
#include "tessil/gen/GeneratedText.h"
#include "tessil/gen/TextGenerator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using tessil::gen::GeneratedText;

TEST(GeneratedTextTest, LinesBetweenIndentAndRevIndentGetOneTab) {
  auto text = GeneratedText::create();
  *text << "first\n" << util::indent << "second\n" << util::rev_indent << "third\n";
  EXPECT_EQ("first\n\tsecond\nthird\n", text->content());
}

TEST(GeneratedTextTest, IndentationTable) {
  struct Row {
    int levels;
    std::string written;
    std::string expected;
  };
  // Empty lines get no tabs at any depth, so no trailing whitespace arises: at two levels
  // "a\n\nb\n" keeps its middle line bare.
  const Row table[] = {
      {2, "a\n\nb\n", "\t\ta\n\n\t\tb\n"},
      {20, "x\n", std::string(20, '\t') + "x\n"},
      {16, "x\n", std::string(16, '\t') + "x\n"},
      {3, "\n", "\n"},
  };
  for (const auto& row : table) {
    auto text = GeneratedText::create();
    for (int i = 0; i < row.levels; ++i) {
      *text << util::indent;
    }
    *text << row.written;
    EXPECT_EQ(row.expected, text->content()) << row.levels;
  }
}

TEST(GeneratedTextTest, ChangeTakesEffectAtTheNextLine) {
  auto text = GeneratedText::create();
  *text << "open {" << util::indent << std::endl
        << "body;" << std::endl
        << util::rev_indent << "}" << std::endl;
  EXPECT_EQ("open {\n\tbody;\n}\n", text->content());
}

TEST(GeneratedTextTest, RevIndentStopsAtZeroAndManipulatorsLeaveOtherStreamsAlone) {
  auto text = GeneratedText::create();
  *text << util::rev_indent << "a\n" << util::indent << "b\n";
  EXPECT_EQ("a\n\tb\n", text->content());

  std::ostringstream plain;
  plain << util::indent << "c\n";
  // A stream that copied the indenting stream's format is still a plain one.
  plain.copyfmt(*text);
  plain << util::indent << "d\n";
  EXPECT_EQ("c\nd\n", plain.str());
  *text << "e\n";
  // One tab, as before: the indents sent to the plain stream did not reach this text, even after
  // copyfmt() had carried over the stream's stored extra data.
  EXPECT_EQ("a\n\tb\n\te\n", text->content());
}

TEST(GeneratedTextTest, ClearBufferEmptiesTheText) {
  tessil::gen::TextGenerator generator;
  generator.buffer() << "line\n";
  EXPECT_EQ("line\n", generator.generatedText());
  generator.buffer().clearBuffer();
  EXPECT_EQ("", generator.generatedText());
}

} // namespace
