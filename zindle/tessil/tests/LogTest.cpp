/*
 * Tests the process-wide log, which collects streamed pieces into one message and hands it to the
 * registered receivers when a newline character arrives. Markers streamed into a message set its
 * verbosity and may add a prefix; receivers can ask for a minimum verbosity. LogCapture registers
 * a receiver for as long as it lives and records what it gets. All tests share the one log, so
 * each message has to be ended before the next check. Receiver numbering, throwing receivers and
 * writing from two threads are covered too.
 */
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "LogCapture.h"
#include "TestSupport.h"
#include "tessil/Log.h"

namespace {

using tessil::Log;
using tessiltest::LogCapture;

Log& log() { return Log::singleton(); }

// Pairs a marker with the text it is expected to write; name only labels failures and serves as
// message text.
struct Marker {
  const char* name;
  Log::LogMessageVerbosityDescriptor descriptor;
  std::string prefix;
};

// Verbose and Always set a verbosity but write no prefix.
const std::vector<Marker> Markers = {{"Debug", Log::Debug, "Debug: "}, {"Verbose", Log::Verbose, ""},
                                     {"Note", Log::Note, "Note: "},    {"Warning", Log::Warning, "Warning: "},
                                     {"Error", Log::Error, "Error: "}, {"Severe", Log::Severe, "Severe: "},
                                     {"Always", Log::Always, ""}};

TEST(Log, PrefixesAndDeliveredVerbosity) {
  LogCapture all;
  for (const Marker& marker : Markers) {
    // The newline ends the message and is not part of the delivered text, so the receiver sees
    // "text 7" after the prefix.
    log() << marker.descriptor << "text " << 7 << '\n';
  }
  log() << "unmarked" << '\n';
  const std::vector<LogCapture::Message> got = all.messages();
  ASSERT_EQ(Markers.size() + 1, got.size());
  for (std::size_t i = 0; i < Markers.size(); ++i) {
    EXPECT_EQ(Markers[i].prefix + "text 7", got[i].second) << Markers[i].name;
    EXPECT_EQ(static_cast<int>(Markers[i].descriptor.verbosity), got[i].first) << Markers[i].name;
  }
  // A message without a marker is delivered with verbosity 255.
  EXPECT_EQ(LogCapture::Message(255, "unmarked"), got.back());
}

TEST(Log, ReceiversGetWhatReachesTheirMinimum) {
  // Rows: receiver minimum; columns: Debug, Verbose, Note, Warning, Error, Severe, Always, unmarked.
  struct Row {
    Log::LogMessageVerbosity minimum;
    std::vector<bool> receives;
  };
  // A minimum works as a threshold, except VerbosityAlways, which lets everything through.
  // Messages marked Always and unmarked ones reach receivers at every minimum listed.
  const std::vector<Row> rows = {
      {Log::VerbosityDebug, {true, true, true, true, true, true, true, true}},
      {Log::VerbosityNote, {false, false, true, true, true, true, true, true}},
      {Log::VerbosityWarning, {false, false, false, true, true, true, true, true}},
      {Log::VerbositySevere, {false, false, false, false, false, true, true, true}},
      {Log::VerbosityAlways, {true, true, true, true, true, true, true, true}},
  };
  for (const Row& row : rows) {
    // Lives for one row only, so the receiver of one minimum is gone before the next row writes.
    LogCapture receiver(row.minimum);
    for (const Marker& marker : Markers) {
      log() << marker.descriptor << marker.name << '\n';
    }
    log() << "unmarked" << '\n';
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < Markers.size(); ++i) {
      if (row.receives[i]) {
        expected.push_back(Markers[i].prefix + Markers[i].name);
      }
    }
    // The last column stands for the unmarked message, which has no entry in Markers.
    if (row.receives.back()) {
      expected.push_back("unmarked");
    }
    EXPECT_EQ(expected, receiver.texts()) << "minimum " << row.minimum;
  }
}

TEST(Log, FirstMarkerWritesThePrefixLastOneDecides) {
  LogCapture all;
  LogCapture warnings(Log::VerbosityWarning);
  LogCapture errors(Log::VerbosityError);
  // Error writes its prefix where it stands, after "before ". Warning then adds no second prefix
  // but sets the final verbosity to 3, so the Warning receiver gets the message and the Error
  // receiver does not.
  log() << "before " << Log::Error << "x" << Log::Warning << '\n';
  EXPECT_EQ(std::vector<LogCapture::Message>{LogCapture::Message(3, "before Error: x")}, all.messages());
  EXPECT_EQ(1u, warnings.messages().size());
  EXPECT_TRUE(errors.messages().empty());

  // A lone newline still delivers an empty message, and with 255, so the marker of the previous
  // message does not carry over.
  log() << '\n';
  EXPECT_EQ(LogCapture::Message(255, ""), all.messages().back());
}

TEST(Log, LocationsOfFilesAndElements) {
  LogCapture all;
  util::XmlSerializer serializer;
  const tessiltest::Document document = tessiltest::parseRoot("<a><b><c/></b></a>");
  xercesc::DOMNode* c = document->getElementsByTagName(u"c")->item(0);
  const Log::LogMessageFileDescriptor location = Log::logFile(c);
  // The path runs from the document element down to the node, and it starts with root because
  // parseRoot wraps the given text in that element.
  EXPECT_EQ("root -> a -> b -> c", location.elementPath);

  const Log::LogMessageFileDescriptor none = Log::logFile(nullptr);
  // A null node and the document node itself both give an empty location, not an error.
  const Log::LogMessageFileDescriptor ofDocument = Log::logFile(document.get());
  for (const Log::LogMessageFileDescriptor& empty : {none, ofDocument}) {
    EXPECT_EQ("", empty.fileName);
    EXPECT_EQ("", empty.elementPath);
  }

  Log::LogMessageFileDescriptor both;
  both.fileName = "f.xml";
  both.elementPath = "a -> b -> c";
  Log::LogMessageFileDescriptor elementOnly;
  elementOnly.elementPath = "a";
  log() << Log::Warning << both << "text" << '\n';
  // An empty location writes nothing, not even a separator, so only the element part precedes the
  // text.
  log() << elementOnly << none << "text" << '\n';
  EXPECT_EQ((std::vector<std::string>{"Warning: in file \"f.xml\": in element a -> b -> c: text",
                                      "in element a: text"}),
            all.texts());

  const tessiltest::Document loaded(serializer.load(tessiltest::fixture("docs/items.xml"), true));
  const Log::LogMessageFileDescriptor fromFile = Log::logFile(loaded->getDocumentElement());
  // Only the end part of the name is searched for, since the leading directories depend on where
  // the fixtures are.
  EXPECT_NE(std::string::npos, fromFile.fileName.find("docs/items.xml")) << fromFile.fileName;
  EXPECT_EQ("items", fromFile.elementPath);
}

TEST(Log, ReceiverIdsAreNeverReused) {
  LogCapture first;
  // Kept outside the block so that the id can still be tried after its receiver is gone.
  tessil::Log::ReceiverId second = 0;
  {
    LogCapture removed;
    second = removed.id();
    // Ids count up by one, so these checks hold only while nothing else registers a receiver in
    // between.
    EXPECT_EQ(first.id() + 1, second);
  }
  LogCapture third;
  EXPECT_EQ(second + 1, third.id());

  Log::LogMessageVerbosity level = Log::VerbosityDebug;
  // The query returns false for a removed id as well as for a null output pointer.
  EXPECT_FALSE(Log::getFilterLevel(second, &level));
  EXPECT_FALSE(Log::getFilterLevel(third.id(), nullptr));
  ASSERT_TRUE(Log::getFilterLevel(third.id(), &level));
  EXPECT_EQ(Log::VerbosityAlways, level);
  Log::setFilterLevel(third.id(), Log::VerbosityError);
  // Changing the level of a removed id has no effect; the receiver that followed it keeps its own
  // level.
  Log::setFilterLevel(second, Log::VerbosityError);
  ASSERT_TRUE(Log::getFilterLevel(third.id(), &level));
  EXPECT_EQ(Log::VerbosityError, level);
  log() << Log::Warning << "dropped" << '\n';
  EXPECT_TRUE(third.messages().empty());
  // Removing the same id a second time is accepted.
  Log::unregisterReceiver(second);
}

TEST(Log, FirstReceiverIdIsOne) {
  // In this style GoogleTest runs the test program again for the statement instead of continuing
  // from a fork, so ids start afresh. The result travels back as the exit code: 0 if the first id
  // was 1.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fresh process, in which no receiver was registered yet.
  EXPECT_EXIT(std::exit(Log::registerReceiver(Log::Callback(), Log::VerbosityAlways) == 1 ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

TEST(Log, ThrowingReceiverNeverReachesTheWriterAndIsReportedOnce) {
  LogCapture before;
  // Registered between two captures, to show that a receiver behind the failing one still gets its
  // messages.
  const Log::ReceiverId thrower = Log::registerReceiver(
      [](Log::LogMessageVerbosity, const std::string&) { throw std::runtime_error("receiver failed"); },
      Log::VerbosityAlways);
  LogCapture after;
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(log() << Log::Error << "first" << '\n');
  EXPECT_NO_THROW(log() << "second" << '\n');
  const std::string reported = ::testing::internal::GetCapturedStderr();
  // No LogCapture owns this receiver, so it must be removed by hand or it would go on throwing in
  // later tests.
  Log::unregisterReceiver(thrower);
  log() << "third" << '\n';
  const std::vector<LogCapture::Message> expected = {{4, "Error: first"}, {255, "second"}, {255, "third"}};
  EXPECT_EQ(expected, before.messages());
  EXPECT_EQ(expected, after.messages());
  // The receiver failed on both messages, but standard error holds a single line, for the first
  // failure.
  EXPECT_EQ("Log receiver " + std::to_string(thrower) +
                " failed and is no longer reported: receiver failed\n",
            reported);
}

TEST(Log, ThreadsDeliverTheirOwnCompleteMessages) {
  LogCapture all;
  const int messages = 200;
  const int pieces = 10;
  // The two constants can be used without a capture because they are initialised with constant
  // expressions. The yield after each piece invites the other thread to write in the middle of a
  // message.
  auto writer = [](char letter) {
    for (int m = 0; m < messages; ++m) {
      Log& target = Log::singleton();
      // Each thread uses its own marker, so the verbosity of a delivered message tells which
      // thread wrote it.
      target << (letter == 'A' ? Log::Warning : Log::Note);
      for (int p = 0; p < pieces; ++p) {
        target << std::string(1, letter) << p;
        std::this_thread::yield();
      }
      target << '\n';
    }
  };
  std::thread a(writer, 'A');
  std::thread b(writer, 'B');
  // Both threads must have finished before the captured messages are read and counted.
  a.join();
  b.join();

  std::string expectedA = "Warning: ", expectedB = "Note: ";
  for (int p = 0; p < pieces; ++p) {
    expectedA += "A" + std::to_string(p);
    expectedB += "B" + std::to_string(p);
  }
  int countA = 0, countB = 0;
  for (const LogCapture::Message& message : all.messages()) {
    // Warning arrives as 3 and Note as 2. A piece from the other thread would break the exact
    // text, which for A is "Warning: A0A1" and so on up to A9.
    if (message.first == 3) {
      EXPECT_EQ(expectedA, message.second);
      ++countA;
    } else {
      EXPECT_EQ(2, message.first);
      EXPECT_EQ(expectedB, message.second);
      ++countB;
    }
  }
  // Exactly 200 messages per thread means that none was lost, split or joined.
  EXPECT_EQ(messages, countA);
  EXPECT_EQ(messages, countB);
}

} // namespace
