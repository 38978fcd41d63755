/*
 * Checks that text written to a redirected stream arrives as lines in the log document, and that
 * the stream gets its own buffer back when the redirector goes out of scope. Lines are posted as
 * events, so they must be delivered before the blocks are read.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "log/LogTestSupport.h"
#include "tyk/qt/log/OStreamRedirector.h"

using namespace tyk::qt::tests;
using tyk::qt::log::OStreamRedirector;

namespace {

TEST(OStreamRedirectorTest, PostsWholeLinesAndThePartialLineAtTheEnd) {
  Log log;
  std::ostringstream stream;
  std::streambuf* original = stream.rdbuf();
  {
    OStreamRedirector redirector(stream, log);
    stream << "abc";
    stream << "def\nghi";
    deliverPosted();
    // "ghi" has no newline yet, so it is held back until the redirector is destroyed.
    EXPECT_EQ(blocksOf(log), QStringList({"", "abcdef"}));
  }
  EXPECT_EQ(stream.rdbuf(), original);
  deliverPosted();
  EXPECT_EQ(blocksOf(log), QStringList({"", "abcdef", "ghi"}));
  stream << "not redirected";
  EXPECT_EQ(stream.str(), "not redirected");
}

TEST(OStreamRedirectorTest, SingleCharactersAndSeveralLinesAtOnce) {
  Log log;
  std::ostringstream stream;
  {
    OStreamRedirector redirector(stream, log);
    // The two bytes C3 A4 are one "ä" in UTF-8, so the text must not be decoded byte by byte.
    stream.put('x').put('\n').put('\xC3').put('\xA4').put('\n');
    stream << "one\n\ntwo\n" << std::flush;
    EXPECT_TRUE(stream.good());
  }
  deliverPosted();
  EXPECT_EQ(blocksOf(log), QStringList({"", "x", QString::fromUtf8("ä"), "one", "", "two"}));
}

} // namespace
