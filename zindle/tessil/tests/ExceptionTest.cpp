/*
 * Checks the exception types for their exact message texts, their stored fields and their use
 * through base classes. A table pairs each way of building an exception with the full text
 * expected from what(), so a change to punctuation, quoting or line breaks shows up. The other
 * tests cover a replaced message, copies, catching as std::exception and writing to a stream.
 */
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tessil/CMakeException.h"
#include "tessil/DirectoryNotFoundException.h"
#include "tessil/ErrorCreatingDirectory.h"
#include "tessil/ErrorFetchingAttributeException.h"
#include "tessil/ErrorFetchingChildElementException.h"
#include "tessil/ErrorFetchingElementContentsException.h"
#include "tessil/ErrorInitializingXmlParserException.h"
#include "tessil/ErrorLoadingXmlFileException.h"
#include "tessil/ErrorSavingXmlFileException.h"
#include "tessil/ErrorWritingToFile.h"
#include "tessil/Printable.h"

namespace {

// make returns the base type by value, so the derived object is cut down to util::Exception on
// return. The text can then match only if the constructor stored it in the base part.
struct MessageCase {
  const char* name;
  std::function<util::Exception()> make;
  std::string expected;
};

TEST(Exceptions, MessagesAreExact) {
  // Directory and write messages stream the path in quotes and put & before an inner quote or
  // ampersand, so /tmp/a"b&c appears as "/tmp/a&"b&&c". The load message inserts the path
  // unescaped. An empty reason drops the colon but keeps the final period, while in the load
  // message it leaves an empty line.
  const std::vector<MessageCase> cases = {
      {"missing directory", [] { return util::DirectoryNotFoundException("/tmp/a"); },
       "Directory '\"/tmp/a\"' does not exist!"},
      {"create, no reason", [] { return util::ErrorCreatingDirectory("/tmp/out", ""); },
       "Error creating directory \"/tmp/out\"."},
      {"create, reason",
       [] {
         return util::ErrorCreatingDirectory("/tmp/out", "item already exists, but is not a directory!");
       },
       "Error creating directory \"/tmp/out\": item already exists, but is not a directory!."},
      {"create, quote and ampersand", [] { return util::ErrorCreatingDirectory("/tmp/a\"b&c", ""); },
       "Error creating directory \"/tmp/a&\"b&&c\"."},
      {"write, no reason", [] { return util::ErrorWritingToFile("/tmp/f.c", ""); },
       "Error writing to file \"/tmp/f.c\"."},
      {"write, reason", [] { return util::ErrorWritingToFile("/tmp/f.c", "disk full"); },
       "Error writing to file \"/tmp/f.c\": disk full."},
      {"load", [] { return util::ErrorLoadingXmlFileException("/tmp/a\"b.xml", "bad"); },
       "Failed to load file \"/tmp/a\"b.xml\".\nbad\n"},
      {"load, empty reason", [] { return util::ErrorLoadingXmlFileException("x.xml", ""); },
       "Failed to load file \"x.xml\".\n\n"},
      {"save", [] { return util::ErrorSavingXmlFileException("/tmp/x.xml", "why"); },
       "Failed to save \"/tmp/x.xml\".\nwhy\n"},
      {"parser", [] { return util::ErrorInitializingXmlParserException("no memory"); },
       "Error initializing xml parser: \nno memory\n"},
      {"attribute", [] { return util::ErrorFetchingAttributeException("id"); },
       "Error fetching attribute 'id'."},
      {"child", [] { return util::ErrorFetchingChildElementException("md:model"); },
       "Error fetching child element 'md:model'."},
      {"contents, empty name", [] { return util::ErrorFetchingElementContentsException(""); },
       "Error fetching element contents ''."},
      {"cmake", [] { return util::CMakeException("as given"); }, "as given"},
  };
  for (const MessageCase& c : cases) {
    const util::Exception e = c.make();
    // The expected side is a std::string, so this compares characters and not pointers.
    EXPECT_EQ(c.expected, e.what()) << c.name;
  }
}

TEST(Exceptions, BaseMessageCanBeReplaced) {
  util::Exception e;
  // Without a message, what() gives an empty string and not null.
  EXPECT_STREQ("", e.what());
  e.setMessage("changed");
  EXPECT_STREQ("changed", e.what());
}

// The path, directory and reason must survive a copy along with the text, because a handler may
// hold a copy of the thrown object.
TEST(Exceptions, CopiesKeepMessageAndFields) {
  const util::ErrorLoadingXmlFileException original("/a/b.xml", "reason");
  const util::ErrorLoadingXmlFileException copy(original);
  EXPECT_STREQ(original.what(), copy.what());
  EXPECT_EQ("/a/b.xml", copy.getPath().string());
  EXPECT_EQ("reason", copy.getReason());

  const util::DirectoryNotFoundException missing("/nowhere");
  const util::DirectoryNotFoundException missingCopy(missing);
  EXPECT_EQ("/nowhere", missingCopy.getDirectory().string());
  EXPECT_STREQ(missing.what(), missingCopy.what());
}

TEST(Exceptions, CaughtAsStdException) {
  try {
    throw util::ErrorFetchingAttributeException("n");
  } catch (const std::exception& e) {
    // Here the static type is only std::exception, so the derived text has to be reached through
    // the base reference.
    std::ostringstream out;
    out << e;
    EXPECT_EQ("Error fetching attribute 'n'.", out.str());
  }
}

// A subclass supplies printOn alone; the stream operator for Printable does the rest.
class Pair : public util::Printable {
public:
  void printOn(std::ostream& out) const override { out << "a=b"; }
};

TEST(Exceptions, PrintableWritesItself) {
  std::ostringstream out;
  out << Pair();
  EXPECT_EQ("a=b", out.str());
}

} // namespace
