// The task log list: newest entry on top with its kind's icon, the turning cog of a running step
// and the progress dots of `append`.
#include <QIcon>
#include <QImage>
#include <QListWidgetItem>

#include <gtest/gtest.h>

#include "tyk/qt/tests/WaitFor.h"
#include "vantel/LogList.h"

namespace {

using vantel::LogEntry;
using vantel::LogList;

// QIcon has no comparison of its own, so icons are compared by the image they give at 16 by 16
// pixels.
QImage picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

bool shows(const QListWidgetItem* item, const QIcon& icon) { return picture(item->icon()) == picture(icon); }

TEST(LogListTest, AnEmptyListHasNoTextAndIgnoresAppend) {
  LogList list;
  EXPECT_EQ(list.currentText(), QString());
  list.append(QStringLiteral("."));
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.sizeHint(), QSize(300, 150));
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::NoSelection);
  EXPECT_TRUE(list.wordWrap());
}

TEST(LogListTest, ThePicturesAreSixteenPixelsAndDistinct) {
  const QIcon* const icons[] = {&LogList::iconFine(),  &LogList::iconInfo(),     &LogList::iconWarning(),
                                &LogList::iconError(), &LogList::iconRunning(0), &LogList::iconRunning(1)};
  for (const QIcon* icon : icons) {
    ASSERT_FALSE(icon->isNull());
    // value(0) gives an invalid size for an icon without any sizes, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(icon->availableSizes().value(0), QSize(16, 16));
  }
  // Compares each of the 15 pairs once, among them the two frames of the cog, which must differ
  // for the turning to be seen.
  for (size_t i = 0; i < 6; ++i) {
    for (size_t j = i + 1; j < 6; ++j) {
      EXPECT_NE(picture(*icons[i]), picture(*icons[j])) << i << " and " << j;
    }
  }
}

TEST(LogListTest, NewestEntryOnTopWithItsKindsIcon) {
  LogList list;
  const struct {
    LogEntry::Type type;
    const QIcon& icon;
  } kinds[] = {{LogEntry::Fine, LogList::iconFine()},
               {LogEntry::Info, LogList::iconInfo()},
               {LogEntry::Warning, LogList::iconWarning()},
               {LogEntry::Error, LogList::iconError()},
               {LogEntry::Running, LogList::iconRunning(0)}};
  int n = 0;
  for (const auto& kind : kinds) {
    // The text takes the old value of n and the count is compared with the new one: "step 0" goes
    // with a count of 1.
    const QString text = QStringLiteral("step %1").arg(n++);
    list.addLogEntry(LogEntry(kind.type, text));
    ASSERT_EQ(list.count(), n);
    EXPECT_EQ(list.item(0)->text(), text);
    EXPECT_EQ(list.currentText(), text);
    EXPECT_TRUE(shows(list.item(0), kind.icon)) << text.toStdString();
    EXPECT_FALSE(list.item(0)->flags() & Qt::ItemIsSelectable);
  }
  EXPECT_EQ(list.item(n - 1)->text(), QStringLiteral("step 0"));
}

TEST(LogListTest, ARunningEntryTurnsItsCogUntilTheNextEntry) {
  LogList list;
  list.addLogEntry(LogEntry(LogEntry::Running, QStringLiteral("Loading")));
  // The pointer stays good when a newer entry is put on top: the item only moves from row 0 to row
  // 1.
  QListWidgetItem* const running = list.item(0);
  EXPECT_TRUE(list.isRunning());
  // Frame 1 and then frame 0 again shows that the timer runs and that the animation wraps round.
  ASSERT_WAIT_TRUE(shows(running, LogList::iconRunning(1)));
  ASSERT_WAIT_TRUE(shows(running, LogList::iconRunning(0)));
  list.addLogEntry(LogEntry(LogEntry::Fine, QStringLiteral("Done")));
  EXPECT_FALSE(list.isRunning());
  EXPECT_TRUE(shows(list.item(0), LogList::iconFine()));
  const QImage kept = picture(running->icon());
  // Calls the timer's slot by hand, as a late tick would, to show that the older line keeps its
  // picture.
  list.on_runningTimer_timeout();
  EXPECT_EQ(picture(running->icon()), kept) << "only the newest line turns";
}

TEST(LogListTest, TheAnimationRestartsFromTheFirstFrameAndStopsFromOutside) {
  LogList list;
  list.addLogEntry(LogEntry(LogEntry::Running, QStringLiteral("a")));
  // A direct call moves the frame from 0 to 1 without waiting. No events are processed in this
  // test, so the real timer cannot tick in between.
  list.on_runningTimer_timeout();
  EXPECT_EQ(list.frame(), 1);
  list.addLogEntry(LogEntry(LogEntry::Running, QStringLiteral("b")));
  EXPECT_EQ(list.frame(), 0);
  EXPECT_TRUE(shows(list.item(0), LogList::iconRunning(0)));
  list.stopRunningTimer();
  EXPECT_FALSE(list.isRunning());
}

TEST(LogListTest, ClearingForgetsTheNewestLine) {
  LogList list;
  list.addLogEntry(LogEntry(LogEntry::Running, QStringLiteral("a")));
  list.clear();
  EXPECT_EQ(list.currentText(), QString());
  // The running line was deleted by clear(), so neither append nor a tick may still reach for it.
  list.append(QStringLiteral("."));
  list.on_runningTimer_timeout();
  EXPECT_EQ(list.count(), 0);
  list.addLogEntry(LogEntry(LogEntry::Info, QStringLiteral("b")));
  list.addLogEntry(LogEntry(LogEntry::Info, QStringLiteral("c")));
  // takeItem hands the item to the caller, who must delete it. Afterwards the newest line is gone,
  // and the text is empty rather than that of "b", which is still in the list.
  delete list.takeItem(0);
  EXPECT_EQ(list.currentText(), QString());
}

struct AppendCase {
  const char* name;
  QString line;
  QString expected;
};

class LogListAppendTest : public ::testing::TestWithParam<AppendCase> {};

TEST_P(LogListAppendTest, ExtendsOrDropsTheDots) {
  LogList list;
  list.addLogEntry(LogEntry(LogEntry::Fine, QStringLiteral("older")));
  // The running line is the newest, so the dot must go there; the older line in row 1 must stay as
  // it is.
  list.addLogEntry(LogEntry(LogEntry::Running, GetParam().line));
  list.append(QStringLiteral("."));
  EXPECT_EQ(list.currentText(), GetParam().expected);
  EXPECT_EQ(list.item(1)->text(), QStringLiteral("older"));
}

// Below 100 characters the dot is added; from 100 on, runs of four dots are removed instead and
// nothing is added. 92 letters and 8 dots make 100, so both runs go and 92 letters remain, while
// 91 and 8 make 99 and grow to 9 dots. With only three dots a long line stays unchanged. Five dots
// at the end lose four and keep one.
INSTANTIATE_TEST_SUITE_P(
    Lines, LogListAppendTest,
    ::testing::Values(
        AppendCase{"Short", QStringLiteral("Loading "), QStringLiteral("Loading .")},
        AppendCase{"HundredEndingInEightDots", QString(92, QLatin1Char('x')) + QString(8, QLatin1Char('.')),
                   QString(92, QLatin1Char('x'))},
        AppendCase{"NinetyNineStillGrows", QString(91, QLatin1Char('x')) + QString(8, QLatin1Char('.')),
                   QString(91, QLatin1Char('x')) + QString(9, QLatin1Char('.'))},
        AppendCase{"LongWithoutFourDotsStays", QString(120, QLatin1Char('y')) + QStringLiteral("..."),
                   QString(120, QLatin1Char('y')) + QStringLiteral("...")},
        AppendCase{"LongLosesEveryRunOfFour",
                   QStringLiteral("a....b") + QString(100, QLatin1Char('z')) + QStringLiteral("....."),
                   QStringLiteral("ab") + QString(100, QLatin1Char('z')) + QStringLiteral(".")}),
    [](const ::testing::TestParamInfo<AppendCase>& info) { return std::string(info.param.name); });

} // namespace
