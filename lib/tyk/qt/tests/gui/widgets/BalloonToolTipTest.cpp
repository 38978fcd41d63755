/*
 * Checks where the balloon tool tip is placed, how it fades, and how it reacts to hovering, clicks
 * and a moving target. Window opacity serves as the visible state: it climbs from 0 to 0.9, goes
 * to 1.0 under the mouse and returns to 0.9 when the mouse leaves. A closed balloon deletes
 * itself, so the tests that wait for its end hold it through a QPointer and expect that to become
 * null. Events are pumped in two ways: waitFor() for something that must happen, idle() for a span
 * in which nothing may.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMoveEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/BalloonToolTip.h"

using tyk::qt::gui::widgets::BalloonToolTip;

namespace {

// Processes events until the condition holds or five seconds pass.
bool waitFor(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the first wait, so one that already holds costs no time.
  while (!condition() && timer.elapsed() < 5000) {
    QTest::qWait(5);
  }
  // Asked once more, so a condition met during the last wait still counts as success.
  return condition();
}

// Processes events for a while; the balloon under test must not change meanwhile.
void idle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QTest::qWait(5);
  }
}

bool fadedIn(const QPointer<BalloonToolTip>& balloon) {
  // The guard comes first because the balloon may already be gone. The tolerance covers the coarse
  // opacity of a window: 0.9 of 255 is 229.5, and 229 or 230 steps give 0.898 or 0.902.
  return balloon && std::fabs(balloon->windowOpacity() - 0.9) < 0.005;
}

// Lets only the enter and leave events the test sends reach the balloon: the platform may send
// its own when windows appear, which would make the hover cases depend on the cursor.
class HoverGate : public QObject {
public:
  bool open = false;
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning true swallows the event before the balloon sees it.
    return (event->type() == QEvent::Enter || event->type() == QEvent::Leave) && !open;
  }
  void send(QWidget* widget, QEvent::Type type) {
    QEvent event(type);
    // sendEvent() delivers synchronously, so the gate is open for just this one event.
    open = true;
    QApplication::sendEvent(widget, &event);
    open = false;
  }
};

// Relies on the order of the child labels: the icon is at 0, and the title test below takes the
// title from 1.
QLabel* iconLabel(BalloonToolTip& balloon) { return balloon.findChildren<QLabel*>().at(0); }

TEST(BalloonToolTipTest, WithoutTargetSitsAboveTheAnchor) {
  const QPoint anchor(500, 400);
  QPointer<BalloonToolTip> balloon = BalloonToolTip::information(nullptr, "Title", "Some text", anchor);
  ASSERT_TRUE(balloon);
  EXPECT_EQ(balloon->orientation(), BalloonToolTip::AboveRight);
  // The arrow tip is 20 pixels from the left side on the bottom edge, so for this anchor the
  // window starts at x = 480 and ends at y = 400.
  EXPECT_EQ(balloon->pos(), QPoint(anchor.x() - 20, anchor.y() - balloon->height()));
  EXPECT_EQ(balloon->sizeHint(), QSize(300, 150));
  EXPECT_EQ(balloon->width(), 300);
  EXPECT_TRUE(balloon->testAttribute(Qt::WA_DeleteOnClose));
  delete balloon;
}

TEST(BalloonToolTipTest, NearTheRightEdgeTurnsLeftUnlessThePolicyInverts) {
  QWidget target;
  target.resize(400, 300);
  target.show();
  // The anchor is 10 pixels inside the right edge of a target 400 wide. A balloon of about 300
  // pixels that opens to the right sticks out far beyond that edge, while one that opens to the
  // left mostly fits, so the two policies must disagree.
  const QPoint anchor = target.mapToGlobal(QPoint(390, 150));
  struct Case {
    BalloonToolTip::OrientationPolicy policy;
    BalloonToolTip::Orientation expected;
  };
  const Case cases[] = {{BalloonToolTip::PreferLessOverflow, BalloonToolTip::AboveLeft},
                        {BalloonToolTip::PreferMoreOverflow, BalloonToolTip::BelowRight}};
  for (const Case& c : cases) {
    // Automatic leaves the choice to the policy; a fixed orientation, as in the next test, would
    // bypass what is checked here.
    auto* balloon = new BalloonToolTip(&target, "Title", "Text", anchor, BalloonToolTip::Warning,
                                       BalloonToolTip::Automatic, c.policy);
    balloon->show();
    EXPECT_EQ(balloon->orientation(), c.expected);
    delete balloon;
  }
}

TEST(BalloonToolTipTest, ArrowTipLandsOnTheAnchorInEveryOrientation) {
  QDir().mkpath(QStringLiteral("artefacts"));
  const QPoint anchor(600, 400);
  const double t = 20;
  struct Case {
    BalloonToolTip::Orientation orientation;
    const char* name;
    bool tipOnTheLeft;
    bool arrowAtTheBottom;
  };
  const Case cases[] = {
      {BalloonToolTip::AboveLeft, "above-left", false, true},
      {BalloonToolTip::AboveRight, "above-right", true, true},
      {BalloonToolTip::BelowLeft, "below-left", false, false},
      {BalloonToolTip::BelowRight, "below-right", true, false},
  };
  for (const Case& c : cases) {
    const auto type =
        c.orientation == BalloonToolTip::BelowLeft ? BalloonToolTip::Critical : BalloonToolTip::Information;
    auto* balloon =
        new BalloonToolTip(nullptr, "Balloon", "A text that is long enough to wrap onto a second line.",
                           anchor, type, c.orientation);
    balloon->show();
    const double w = balloon->width();
    const double h = balloon->height();
    EXPECT_EQ(balloon->orientation(), c.orientation) << c.name;
    // For a width of 300 the tip is at x = 20 or x = 280, depending on the side.
    const double tipX = c.tipOnTheLeft ? t : w - t;
    // The mirrored spot on the same edge has no arrow, so the shape must be empty there.
    const double besideX = c.tipOnTheLeft ? w - t : t;
    const double tipY = c.arrowAtTheBottom ? h : 0;
    // Two pixels in from the tip's edge, where the arrow is still narrow and the body has not
    // begun.
    const double nearTipY = c.arrowAtTheBottom ? h - 2 : 2;
    EXPECT_EQ(balloon->pos() + QPointF(tipX, tipY).toPoint(), anchor) << c.name;
    // The probe moves one pixel towards the middle so that it does not fall on the outline of the
    // arrow.
    const double inward = c.tipOnTheLeft ? 1 : -1;
    EXPECT_TRUE(balloon->shape().contains(QPointF(tipX + inward, nearTipY))) << c.name;
    EXPECT_FALSE(balloon->shape().contains(QPointF(besideX, nearTipY))) << c.name;
    EXPECT_FALSE(balloon->mask().isEmpty()) << c.name;
    EXPECT_TRUE(balloon->grab().save(QStringLiteral("artefacts/balloon-%1.png").arg(c.name)));
    delete balloon;
  }
}

TEST(BalloonToolTipTest, FadesInBySteps) {
  QPointer<BalloonToolTip> balloon =
      new BalloonToolTip(nullptr, "Title", "Text", QPoint(300, 300), BalloonToolTip::Information);
  HoverGate gate;
  // Installed before show(), because an enter event from the platform would lift the opacity to
  // 1.0 and break the steps.
  balloon->installEventFilter(&gate);
  balloon->show();
  std::set<int> seen;
  ASSERT_TRUE(waitFor([&] {
    if (balloon) {
      // Stored in thousandths, so repeated readings of the same step collapse into one entry.
      seen.insert(int(std::lround(balloon->windowOpacity() * 1000)));
    }
    return fadedIn(balloon);
  }));
  for (int value : seen) {
    // 0, 0.09, 0.18 … 0.9, kept by the window in steps of 1/255.
    const double steps = value / 90.0;
    // One step is 90 thousandths. The window's grid of 1/255 can shift a reading by up to 4 of
    // them, and 4 / 90 is 0.044, just within the limit; a reading of 180 gives exactly 2.
    EXPECT_NEAR(steps, std::round(steps), 0.05) << value;
  }
  delete balloon;
}

TEST(BalloonToolTipTest, HoverHoldsAndLeavingStartsTheCountdown) {
  QPointer<BalloonToolTip> balloon =
      new BalloonToolTip(nullptr, "Title", "Text", QPoint(300, 300), BalloonToolTip::Information);
  HoverGate gate;
  balloon->installEventFilter(&gate);
  // Long enough that a loaded machine still sees the faded-in balloon before the countdown ends.
  balloon->setAutoHideTime(500);
  balloon->show();
  ASSERT_TRUE(waitFor([&] { return fadedIn(balloon); }));
  gate.send(balloon, QEvent::Enter);
  EXPECT_DOUBLE_EQ(balloon->windowOpacity(), 1.0);
  // Longer than the 500 ms countdown, so a balloon that survives shows that hovering holds it.
  idle(800);
  ASSERT_TRUE(balloon);
  EXPECT_DOUBLE_EQ(balloon->windowOpacity(), 1.0);
  gate.send(balloon, QEvent::Leave);
  EXPECT_NEAR(balloon->windowOpacity(), 0.9, 0.005);
  // Leaving must start the countdown again; nothing else in the test would close the balloon.
  EXPECT_TRUE(waitFor([&] { return balloon.isNull(); }));
}

TEST(BalloonToolTipTest, ClickWithoutHideOnClickStopsTheCountdownForGood) {
  QPointer<BalloonToolTip> balloon =
      new BalloonToolTip(nullptr, "Title", "Text", QPoint(300, 300), BalloonToolTip::Information);
  balloon->setAutoHideTime(30);
  balloon->setHideOnClick(false);
  QSignalSpy clicked(balloon.data(), &BalloonToolTip::clicked);
  balloon->show();
  QTest::mouseClick(balloon, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_FALSE(balloon->autoHide());
  // Far longer than the 30 ms set above, so a countdown that was merely paused or restarted would
  // have ended by now.
  idle(400);
  ASSERT_TRUE(balloon);
  EXPECT_TRUE(balloon->isVisible());
  delete balloon;
}

TEST(BalloonToolTipTest, ClickWithHideOnClickFadesOutAndDeletes) {
  QPointer<BalloonToolTip> balloon = BalloonToolTip::warning(nullptr, "Title", "Text", QPoint(300, 300));
  QSignalSpy clicked(balloon.data(), &BalloonToolTip::clicked);
  QTest::mouseClick(balloon, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
  EXPECT_EQ(clicked.count(), 1);
  // The click only starts the fade, so the deletion has to be waited for.
  EXPECT_TRUE(waitFor([&] { return balloon.isNull(); }));
}

TEST(BalloonToolTipTest, OnlyABalloonWithoutBuiltInIconTakesAnotherOne) {
  QPixmap red(8, 8);
  red.fill(Qt::red);
  BalloonToolTip information(nullptr, "Title", "Text", QPoint(), BalloonToolTip::Information);
  // The cache key identifies the content of a pixmap, so an unchanged key means that the icon was
  // not replaced.
  const qint64 before = iconLabel(information)->pixmap(Qt::ReturnByValue).cacheKey();
  information.setIcon(red);
  EXPECT_EQ(iconLabel(information)->pixmap(Qt::ReturnByValue).cacheKey(), before);
  BalloonToolTip custom(nullptr, "Title", "Text", QPoint(), BalloonToolTip::NoIcon);
  custom.setIcon(red);
  const QPixmap shown = iconLabel(custom)->pixmap(Qt::ReturnByValue);
  ASSERT_FALSE(shown.isNull());
  // Copies of a QPixmap share their data and therefore the key, which makes this a check for the
  // very same picture.
  EXPECT_EQ(shown.cacheKey(), red.cacheKey());
}

TEST(BalloonToolTipTest, TitleIsEscapedAndColouredByKind) {
  BalloonToolTip critical(nullptr, "<b>Stop</b>", "Text", QPoint(), BalloonToolTip::Critical);
  const QString title = critical.findChildren<QLabel*>().at(1)->text();
  // The markup in the title is escaped and appears literally; only the colour tag around it is
  // real.
  EXPECT_EQ(title.toStdString(), "<font color='#a50000'>&lt;b&gt;Stop&lt;/b&gt;</font>");
  BalloonToolTip warning(nullptr, "Note", "Text", QPoint(), BalloonToolTip::Warning);
  EXPECT_EQ(warning.findChildren<QLabel*>().at(1)->text().toStdString(), "<font color='#005096'>Note</font>");
}

TEST(BalloonToolTipTest, FollowsItsTargetWhenItMoves) {
  QWidget target;
  target.resize(400, 300);
  auto* balloon = new BalloonToolTip(&target, "Title", "Text", QPoint(100, 200), BalloonToolTip::Information,
                                     BalloonToolTip::AboveRight);
  balloon->show();
  const QPoint before = balloon->pos();
  // The new position comes first and the old one second, so the shift is (40, 20). The target
  // itself stays put, which means the balloon must follow the difference in the event.
  QMoveEvent move(QPoint(50, 30), QPoint(10, 10));
  EXPECT_TRUE(QApplication::sendEvent(&target, &move));
  EXPECT_EQ(balloon->pos(), before + QPoint(40, 20));
  // A change of size alone must leave the balloon where it is.
  target.resize(500, 300);
  EXPECT_EQ(target.width(), 500);
  EXPECT_EQ(balloon->pos(), before + QPoint(40, 20));
}

TEST(BalloonToolTipTest, CloseButtonCanBeHidden) {
  // This balloon lives on the stack, so it must not be closed here: closing would make it delete
  // itself.
  BalloonToolTip balloon(nullptr, "Title", "Text", QPoint(), BalloonToolTip::Information);
  // A child counts as visible only once its window is shown, so the check of the button needs this
  // call.
  balloon.show();
  QWidget* button = balloon.findChild<QToolButton*>();
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isVisible());
  balloon.setShowCloseButton(false);
  EXPECT_FALSE(balloon.showCloseButton());
  EXPECT_FALSE(button->isVisible());
}

} // namespace
