#include <string>

#include <gtest/gtest.h>

#include "tyk/core/StringList.h"

using tyk::core::StringList;

namespace {

StringList strings(std::initializer_list<const char*> values) {
  StringList l;
  for (const char* v : values) {
    l.append(v);
  }
  return l;
}

} // namespace

TEST(StringListTest, TextFormIsExact) {
  struct Case {
    StringList list;
    const char* text;
  };
  const Case cases[] = {
      {StringList(), "()"},
      {strings({"a"}), "(\"a\")"},
      {strings({""}), "(\"\")"},
      {strings({"cam 0", "with \"quote\"", "back\\slash", ""}),
       "(\"cam 0\" \"with \\\"quote\\\"\" \"back\\\\slash\" \"\")"},
      {strings({"(", ")", " "}), "(\"(\" \")\" \" \")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, StringList::toString(c.list));
    bool ok = false;
    EXPECT_TRUE(StringList::fromString(c.text, &ok) == c.list);
    EXPECT_TRUE(ok);
  }
  bool ok = false;
  EXPECT_TRUE(StringList::fromString(" ( \"a\"   \"b\" ) \n", &ok) == strings({"a", "b"}));
  EXPECT_TRUE(ok) << "blanks around elements and the list are allowed";
}

TEST(StringListTest, RefusesTrailingTextAndUnclosedQuotes) {
  const char* refused[] = {
      "(\"a\") x", // trailing text
      "(\"a\"))",  // a second closing parenthesis
      "() ()",     // a second list
      "(\"a\"",    // no closing parenthesis
      "(\"a",      // unclosed quote
      "(\"a\\\")", // the quote is escaped, so it never closes
      "(\"a\\",    // backslash at the end
      "(a)",       // element without quotes
      "\"a\"",     // no list
      "",          // nothing
      "x(\"a\")",  // leading text
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    bool ok = true;
    EXPECT_TRUE(StringList::fromString(text, &ok).isEmpty());
    EXPECT_FALSE(ok);
  }
}
