/*
 * Checks the log document: how repeated lines collapse into dots, how old lines drop out at the
 * block limit, and how verbosity filters what is shown. Lines arrive in two ways: log() appends at
 * once, while postLog() and postEmptyLine() wait until the posted events are delivered, which the
 * tests trigger themselves. A new document already holds one empty block, which is why many
 * expected lists begin with an empty string. The last test covers the document shared by the whole
 * process, which exists between init() and done().
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "log/LogTestSupport.h"
#include "tyk/core/Log.h"
#include "tyk/qt/log/Log.h"

using namespace tyk::qt::tests;

namespace {

TEST(LogTest, RepeatsCollapseIntoDotsUpToFortyNineCharacters) {
  Log log;
  for (int i = 0; i < 60; ++i) {
    log.log(QStringLiteral("0123456789"));
  }
  // The text has 10 characters, so the first block takes the line and 39 repeats before it reaches
  // 49. The other 20 of the 60 lines become a second block with 19 dots.
  EXPECT_EQ(blocksOf(log),
            QStringList({"", "0123456789" + QString(39, '.'), "0123456789" + QString(19, '.')}));
  EXPECT_EQ(blocksOf(log)[1].size(), 49);
}

TEST(LogTest, WhatCollapses) {
  struct Case {
    bool noCollapse;
    QStringList lines;
    QStringList blocks;
  };
  const QString long48(48, 'x');
  const QString long49(49, 'y');
  // A dot is added only while the block is shorter than 49: 48 characters take one dot and the
  // next repeat opens a new block, 49 take none. An empty line repeats the empty first block, so
  // two of them give ".."; after "A" the first one opens a block and the second becomes its dot.
  // Null and empty strings count as equal.
  const Case cases[] = {
      {false, {"A", "B", "A"}, {"", "A", "B", "A"}},
      {false, {"A", "A", "B", "B", "B"}, {"", "A.", "B.."}},
      {true, {"A", "A", "A"}, {"", "A", "A", "A"}},
      {false, {long48, long48, long48}, {"", long48 + ".", long48}},
      {false, {long49, long49}, {"", long49, long49}},
      {false, {QString(), QString()}, {".."}},
      {false, {"A", QString(), QString()}, {"", "A", "."}},
      {false, {"A", "", QString()}, {"", "A", "."}},
  };
  for (const Case& c : cases) {
    Log log(false, c.noCollapse);
    log.log(c.lines);
    EXPECT_EQ(blocksOf(log), c.blocks) << c.lines.join(',').toStdString();
  }
}

TEST(LogTest, DefaultLimitDropsTheOldestLineForEachNewOne) {
  Log log;
  EXPECT_EQ(log.maximumBlockCount(), 100);
  for (int i = 0; i < 150; ++i) {
    log.log(QString::number(i));
  }
  const QStringList blocks = blocksOf(log);
  // The empty first block and 150 lines make 151 blocks; the oldest 51 go, which leaves 50 to 149.
  ASSERT_EQ(blocks.size(), 100);
  EXPECT_EQ(blocks.first(), QStringLiteral("50"));
  EXPECT_EQ(blocks.last(), QStringLiteral("149"));
  // A repeat adds a dot and no block, so it must not push out the oldest line.
  log.log(QStringLiteral("149"));
  EXPECT_EQ(log.blockCount(), 100);
  EXPECT_EQ(blocksOf(log).first(), QStringLiteral("50"));
}

TEST(LogTest, LargeLimitDropsTheOldestLinesInChunks) {
  Log log;
  log.setMaximumBlockCount(2000);
  for (int i = 0; i < 2600; ++i) {
    log.log(QString::number(i));
  }
  const QStringList blocks = blocksOf(log);
  // With a large limit the count may fall below it after a trim, but by no more than 100 here.
  EXPECT_LE(blocks.size(), 2000);
  EXPECT_GE(blocks.size(), 1900);
  EXPECT_EQ(blocks.last(), QStringLiteral("2599"));
  // What is kept is the newest lines, in order, without gaps.
  const int first = blocks.first().toInt();
  for (int i = 0; i < blocks.size(); ++i) {
    ASSERT_EQ(blocks[i], QString::number(first + i));
  }
}

TEST(LogTest, PostedLinesArriveAsEventsInOrder) {
  Log log;
  log.postLog(QStringLiteral("one"), 3);
  log.postEmptyLine();
  log.postLog(QStringLiteral("two"), 255);
  // Only the document's own empty block is there; the posted lines are still waiting.
  EXPECT_EQ(log.blockCount(), 1);
  deliverPosted();
  EXPECT_EQ(blocksOf(log), QStringList({"", "one", "", "two"}));

  // Events of other types are ignored.
  QEvent other(static_cast<QEvent::Type>(1001));
  QCoreApplication::sendEvent(&log, &other);
  Log::MessageReceivedEvent event(7, QStringLiteral("three"));
  EXPECT_EQ(event.verbosity(), 7);
  EXPECT_EQ(event.type(), static_cast<QEvent::Type>(1000));
  QCoreApplication::sendEvent(&log, &event);
  EXPECT_EQ(blocksOf(log), QStringList({"", "one", "", "two", "three"}));
}

TEST(LogTest, TheMinimumVerbosityHidesLowerLinesAndKeepsThemForLater) {
  Log log;
  log.setMinimumVerbosity(2);
  log.postLog(QStringLiteral("Debug: registered"), 0);
  log.postLog(QStringLiteral("Loading symbol"), 1);
  log.postLog(QStringLiteral("Note: connected"), 2);
  log.postLog(QStringLiteral("script output"), 255);
  deliverPosted();
  // A direct line has no verbosity argument and stays visible even at a minimum of 4.
  log.log(QStringLiteral("opened"));
  EXPECT_EQ(blocksOf(log), QStringList({"", "Note: connected", "script output", "opened"}));

  // A lower minimum shows the kept lines in the order they came, a higher one hides them again.
  log.setMinimumVerbosity(0);
  EXPECT_EQ(blocksOf(log), QStringList({"", "Debug: registered", "Loading symbol", "Note: connected",
                                        "script output", "opened"}));
  log.setMinimumVerbosity(4);
  EXPECT_EQ(blocksOf(log), QStringList({"", "script output", "opened"}));
  EXPECT_EQ(log.minimumVerbosity(), 4);
  // Changing the minimum replaces the shown lines, and that must not reset the undo setting or the
  // block limit.
  EXPECT_FALSE(log.isUndoRedoEnabled());
  EXPECT_EQ(log.maximumBlockCount(), 100);
}

TEST(LogTest, HiddenLinesAreKeptOnlyUpToTheBlockLimit) {
  Log log;
  log.setMaximumBlockCount(5);
  log.setMinimumVerbosity(3);
  for (int i = 0; i < 8; ++i) {
    log.postLog(QString::number(i), 0);
  }
  deliverPosted();
  EXPECT_EQ(blocksOf(log), QStringList({""}));
  log.setMinimumVerbosity(0);
  // Of the eight hidden lines the newest five are kept. They fill the limit by themselves, so the
  // empty first block is gone too.
  EXPECT_EQ(blocksOf(log), QStringList({"3", "4", "5", "6", "7"}));
}

TEST(LogTest, ProcessWideDocumentReceivesTheCoreLogUntilDone) {
  // The shared document must not exist yet, so a test that calls init() also has to call done()
  // before it ends.
  EXPECT_EQ(Log::singleton(), nullptr);
  Log::init(false);
  Log* log = Log::singleton();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->maximumBlockCount(), 100);
  // The newline ends the line and is not part of the text that arrives.
  tyk::core::Log::singleton() << "from the core " << 42 << '\n';
  deliverPosted();
  EXPECT_EQ(blocksOf(*log).last(), QStringLiteral("from the core 42"));

  Log::done();
  EXPECT_EQ(Log::singleton(), nullptr);
  // A line after done reaches no deleted document.
  tyk::core::Log::singleton() << "after done" << '\n';
  // Delivering events now would expose one still aimed at the deleted document; the second done()
  // checks that calling it without a document is allowed.
  deliverPosted();
  Log::done();
}

} // namespace
