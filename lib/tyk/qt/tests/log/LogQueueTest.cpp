#include <QApplication>
#include <QScrollBar>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "log/LogTestSupport.h"
#include "tyk/qt/log/View.h"

using namespace tyk::qt::tests;
using tyk::qt::log::View;

namespace {

/// A document set-up, lines already in it, then a burst of posted lines.
struct FloodCase {
  std::string name;
  bool noCollapse;
  int limit;
  QStringList before;
  QStringList flood;
};

void PrintTo(const FloodCase& c, std::ostream* out) { *out << c.name; }

QStringList numbered(int count, const QString& prefix = QStringLiteral("line ")) {
  QStringList lines;
  for (int i = 0; i < count; ++i) {
    lines << prefix + QString::number(i);
  }
  return lines;
}

// Pairs of equal lines: every second line collapses into a dot.
QStringList pairs(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i) {
    lines << QString::number(i / 2);
  }
  return lines;
}

QStringList repeated(int count, const QString& text) {
  QStringList lines;
  for (int i = 0; i < count; ++i) {
    lines << text;
  }
  return lines;
}

std::vector<FloodCase> floodCases() {
  return {
      {"FewLines", false, 100, {"start"}, {"a", "b", "c"}},
      {"MoreLinesThanTheLimit", false, 100, numbered(40, "old "), numbered(1000)},
      {"ExactlyTheLimit", false, 100, numbered(3, "old "), numbered(100)},
      {"RepeatsOfTheLastShownLine", false, 100, {"same"}, repeated(60, "same")},
      {"PairsAcrossTheTrimmedPart", false, 100, {}, pairs(450)},
      {"RepeatsWithoutCollapsing", true, 100, {"x"}, repeated(300, "x")},
      {"EmptyLines", false, 100, {"a"}, {"", "", QString(), "b", ""}},
      {"LinesWithLineBreaks", false, 100, {}, numbered(150, "first\nsecond ")},
      {"NoLimit", false, 0, numbered(10, "old "), numbered(500)},
      {"LargeLimitInChunks", false, 2000, numbered(1500, "old "), numbered(2600)},
  };
}

class LogQueueTest : public testing::TestWithParam<FloodCase> {};

// Posted lines, however many and however they collapse, leave the document as
// the same lines logged one at a time.
TEST_P(LogQueueTest, AFloodLeavesTheDocumentOfLinesLoggedOneByOne) {
  const FloodCase& c = GetParam();
  Log reference(false, c.noCollapse);
  Log queued(false, c.noCollapse);
  for (Log* log : {&reference, &queued}) {
    log->setMaximumBlockCount(c.limit);
    for (const QString& line : c.before) {
      log->log(line);
    }
  }
  const QStringList beforeDelivery = blocksOf(queued);
  for (const QString& line : c.flood) {
    reference.log(line);
    queued.postLog(line, 255);
  }
  // Nothing is appended until the document's thread takes the queue.
  EXPECT_EQ(blocksOf(queued), beforeDelivery);
  int edits = 0;
  QObject::connect(&queued, &QTextDocument::contentsChanged, [&edits] { ++edits; });
  deliverPosted();
  EXPECT_EQ(blocksOf(queued), blocksOf(reference));
  EXPECT_EQ(queued.toPlainText(), reference.toPlainText());
  // One edit for the batch, and one more where the document trims itself to its limit.
  EXPECT_GE(edits, 1);
  EXPECT_LE(edits, 2);
}

INSTANTIATE_TEST_SUITE_P(Floods, LogQueueTest, testing::ValuesIn(floodCases()),
                         [](const testing::TestParamInfo<FloodCase>& info) { return info.param.name; });

TEST(LogQueueOrderTest, QueuedLinesWaitForTheirEventAndComeBeforeASentLine) {
  Log log;
  log.postLog(QStringLiteral("one"), 1);
  log.postLog(QStringLiteral("two"), 2);
  EXPECT_EQ(blocksOf(log), QStringList({""}));
  // A line handed over directly follows the lines queued before it.
  Log::MessageReceivedEvent event(3, QStringLiteral("three"));
  QCoreApplication::sendEvent(&log, &event);
  EXPECT_EQ(blocksOf(log), QStringList({"", "one", "two", "three"}));
  // The event of the drained queue finds nothing left to add.
  deliverPosted();
  EXPECT_EQ(blocksOf(log), QStringList({"", "one", "two", "three"}));
}

TEST(LogQueueOrderTest, LinesPostedAfterADeliveryStillArriveBehindDirectLines) {
  Log log;
  log.postLog(QStringLiteral("a"), 255);
  log.postEmptyLine();
  deliverPosted();
  EXPECT_EQ(blocksOf(log), QStringList({"", "a", ""}));
  log.postLog(QStringLiteral("b"), 255);
  log.log(QStringLiteral("direct"));
  // A direct line is appended at once, the posted one when its event comes.
  EXPECT_EQ(blocksOf(log), QStringList({"", "a", "", "direct"}));
  deliverPosted();
  EXPECT_EQ(blocksOf(log), QStringList({"", "a", "", "direct", "b"}));
}

TEST(LogQueueViewTest, AViewScrollsOncePerBatchToWhereLinesOneByOneTakeIt) {
  Log reference;
  Log queued;
  View referenceView;
  View view;
  referenceView.setDocument(&reference);
  view.setDocument(&queued);
  for (View* v : {&referenceView, &view}) {
    v->resize(200, 80);
    v->show();
  }
  int changes = 0;
  QObject::connect(&view, &QTextEdit::textChanged, [&changes] { ++changes; });
  for (const QString& line : numbered(500)) {
    reference.log(line);
    queued.postLog(line, 255);
  }
  deliverPosted();
  QApplication::processEvents();
  EXPECT_LE(changes, 2);
  EXPECT_EQ(view.toPlainText(), referenceView.toPlainText());
  EXPECT_GT(view.verticalScrollBar()->value(), 0);
  EXPECT_EQ(view.verticalScrollBar()->value(), referenceView.verticalScrollBar()->value());
  EXPECT_EQ(view.verticalScrollBar()->maximum(), referenceView.verticalScrollBar()->maximum());
  EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect()));
}

} // namespace
