/*
 * Drives the channel menus of the scope view and compares the entries and check marks shown, the
 * state of the channels afterwards and the signals the view emits. A menu is reached either by
 * right-clicking the view through withContextMenu() or by building a ChannelMenu on the view
 * directly, where index -1 stands for all channels. Indices count from 0 and entry texts from 1,
 * so "Channel 2" is index 1.
 */
#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include "../QtPrinters.h"
#include "ScopeTestSupport.h"
#include "tyk/qt/scope/ChannelMenu.h"
#include "tyk/qt/scope/View.h"

using tyk::qt::scope::ChannelMenu;
using tyk::qt::scope::View;
using tyk::qt::scope::tests::findAction;
using tyk::qt::scope::tests::ViewSpies;
using tyk::qt::scope::tests::withContextMenu;

namespace {

// Collects the entry texts in menu order without the separators; with checkedOnly an empty result
// means that nothing is checked.
QStringList texts(const QMenu* menu, bool checkedOnly = false) {
  QStringList result;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && (!checkedOnly || action->isChecked())) {
      result << action->text();
    }
  }
  return result;
}

TEST(ScopeChannelMenuTest, ContextMenuListsChannelsAndCopies) {
  View view;
  view.resize(400, 300);
  view.show();
  // For a disabled channel the context menu has the plain entry "Enable Channel 3" in place of the
  // submenu "Channel 3".
  view.setChannelEnabled(2, false);
  ViewSpies spies(view);
  QStringList top;
  ASSERT_TRUE(withContextMenu(view, QPoint(200, 150), [&](QMenu* menu) {
    // The texts are copied while the menu is open, since withContextMenu() closes it before they
    // are compared.
    top = texts(menu);
    findAction(menu, {QStringLiteral("Enable Channel 3")})->trigger();
  }));
  EXPECT_EQ(top, (QStringList{"All channels", "Channel 1", "Channel 2", "Enable Channel 3", "Channel 4",
                              "Copy as Image", "Copy as Data", "Clear"}));
  // An assertion rather than an expectation: at(0) on a spy without signals would be out of range.
  ASSERT_EQ(spies.enabled.count(), 1);
  EXPECT_EQ(spies.enabled.at(0).at(0).toInt(), 2);
  EXPECT_TRUE(spies.enabled.at(0).at(1).toBool());
  EXPECT_TRUE(view.channels()[2].enabled);
}

TEST(ScopeChannelMenuTest, SingleChannelEntriesAndChecks) {
  View view;
  view.setYScale(1, 0.5);
  view.setTrigger(1, tyk::qt::scope::TriggerFallingEdge);
  ChannelMenu menu(1, &view);
  EXPECT_EQ(menu.title(), QStringLiteral("Channel 2"));
  EXPECT_EQ(texts(&menu), (QStringList{"Disable", "Time", "Amplification", "Trigger", "Set color"}));
  QMenu* time = findAction(&menu, {"Time"})->menu();
  EXPECT_EQ(texts(time), (QStringList{"1 ms", "2 ms", "5 ms", "10 ms", "20 ms", "50 ms", "100 ms", "200 ms",
                                      "500 ms", "1000 ms", "2000 ms", "5000 ms", "10000 ms"}));
  // Nothing set this time scale: 100 ms is the default of a channel.
  EXPECT_EQ(texts(time, true), QStringList{"100 ms"});
  QMenu* amplification = findAction(&menu, {"Amplification"})->menu();
  EXPECT_EQ(texts(amplification).first(), QStringLiteral("Automatic"));
  EXPECT_EQ(texts(amplification).at(1), QStringLiteral("0.1 / Div"));
  EXPECT_EQ(texts(amplification).last(), QStringLiteral("1000 / Div"));
  EXPECT_EQ(texts(amplification, true), QStringList{"0.5 / Div"});
  QMenu* trigger = findAction(&menu, {"Trigger"})->menu();
  // The other channels are offered as trigger sources; channel 2 itself is left out.
  EXPECT_EQ(texts(trigger),
            (QStringList{"Off", "Rising edge", "Falling edge", "Channel 1", "Channel 3", "Channel 4"}));
  EXPECT_EQ(texts(trigger, true), QStringList{"Falling edge"});
}

TEST(ScopeChannelMenuTest, ChoicesApplyAndReport) {
  View view;
  view.resize(400, 300);
  view.show();
  ViewSpies spies(view);
  ASSERT_TRUE(withContextMenu(view, QPoint(200, 150), [](QMenu* menu) {
    findAction(menu, {"Channel 2", "Trigger", "Channel 1"})->trigger();
    findAction(menu, {"Channel 2", "Amplification", "2 / Div"})->trigger();
    findAction(menu, {"All channels", "Time", "20 ms"})->trigger();
  }));
  // A source channel is stored by its index in the same field that holds the edge modes, so
  // "Channel 1" gives 0.
  EXPECT_EQ(view.channels()[1].trigger, 0);
  ASSERT_EQ(spies.trigger.count(), 1);
  EXPECT_EQ(spies.trigger.at(0).at(1).toInt(), 0);
  EXPECT_DOUBLE_EQ(view.channels()[1].yScale, 2.0);
  ASSERT_EQ(spies.yscale.count(), 1);
  EXPECT_DOUBLE_EQ(spies.yscale.at(0).at(1).toDouble(), 2.0);
  // One choice for all channels reports once for each of the 4 channels in use, in index order.
  ASSERT_EQ(spies.xscale.count(), 4);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(view.channels()[c].xScale, 20.0);
    EXPECT_EQ(spies.xscale.at(c).at(0).toInt(), c);
  }

  // The all-channels menu checks a time only when every channel has it, never a trigger.
  ChannelMenu all(-1, &view);
  EXPECT_EQ(all.title(), QStringLiteral("All channels"));
  EXPECT_EQ(texts(&all).first(), QStringLiteral("Enable"));
  EXPECT_FALSE(texts(&all).contains(QStringLiteral("Set color")));
  EXPECT_EQ(texts(findAction(&all, {"Time"})->menu(), true), QStringList{"20 ms"});
  // Channel 2 is at 2 / Div and the others are at the default 1, so there is no common value to
  // check.
  EXPECT_TRUE(texts(findAction(&all, {"Amplification"})->menu(), true).isEmpty());
  EXPECT_TRUE(texts(findAction(&all, {"Trigger"})->menu(), true).isEmpty());
  // Off and the two edges, then all 4 channels, as this menu has no channel of its own to leave
  // out.
  EXPECT_EQ(texts(findAction(&all, {"Trigger"})->menu()).size(), 3 + 4);

  // Disables and reports the 4 channels in use; index 4 is not in use and stays enabled.
  all.on_disable_channel();
  EXPECT_EQ(spies.enabled.count(), 4);
  for (int c = 0; c < 4; ++c) {
    EXPECT_FALSE(view.channels()[c].enabled);
  }
  EXPECT_TRUE(view.channels()[4].enabled);
}

// "Automatic" in Amplification turns the automatic scale on and says so; a fixed amplification
// chosen afterwards ends it. The checks show which of the two a channel has.
TEST(ScopeChannelMenuTest, AutomaticAmplificationIsChosenAndEndedFromTheMenu) {
  View view;
  view.resize(400, 300);
  view.show();
  QSignalSpy automatic(&view, &View::autoScaleChanged);
  ASSERT_TRUE(withContextMenu(view, QPoint(200, 150), [](QMenu* menu) {
    findAction(menu, {"All channels", "Amplification", "Automatic"})->trigger();
  }));
  ASSERT_EQ(automatic.count(), 4);
  for (int c = 0; c < 4; ++c) {
    EXPECT_TRUE(view.autoScale(c)) << c;
    EXPECT_EQ(automatic.at(c).at(0).toInt(), c);
    EXPECT_TRUE(automatic.at(c).at(1).toBool());
  }
  EXPECT_FALSE(view.autoScale(4)) << "a channel not in use is left alone";
  {
    ChannelMenu menu(1, &view);
    EXPECT_EQ(texts(findAction(&menu, {"Amplification"})->menu(), true), QStringList{"Automatic"})
        << "no fixed amplification is checked while the scale is automatic";
  }

  // Created only now, so that the count below covers just the fixed amplification chosen next.
  ViewSpies spies(view);
  ASSERT_TRUE(withContextMenu(view, QPoint(200, 150), [](QMenu* menu) {
    findAction(menu, {"Channel 2", "Amplification", "5 / Div"})->trigger();
  }));
  EXPECT_FALSE(view.autoScale(1));
  EXPECT_DOUBLE_EQ(view.channels()[1].yScale, 5.0);
  ASSERT_EQ(spies.yscale.count(), 1);
  ChannelMenu menu(1, &view);
  EXPECT_EQ(texts(findAction(&menu, {"Amplification"})->menu(), true), QStringList{"5 / Div"});
  // Channel 2 is fixed while the other three are still automatic, so neither kind of entry is
  // checked here.
  ChannelMenu all(-1, &view);
  EXPECT_TRUE(texts(findAction(&all, {"Amplification"})->menu(), true).isEmpty()) << "not every channel";
}

TEST(ScopeChannelMenuTest, SetColorTakesAPickedColourAndIgnoresACancel) {
  View view;
  ViewSpies spies(view);
  ChannelMenu menu(2, &view);
  // on_color() does not return until its modal dialog is closed, so the answer is queued before
  // the call and runs in the dialog's event loop. The colour is set in both cases, so a cancel has
  // a changed colour to discard.
  const auto answer = [](bool accept) {
    QTimer::singleShot(0, [accept] {
      if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
        dialog->setCurrentColor(QColor(10, 20, 30));
        accept ? dialog->accept() : dialog->reject();
      }
    });
  };
  // Bounds the wait should the dialog not be found.
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
    }
  });
  guard.start(5000);
  answer(false);
  menu.on_color();
  // Blue is the default colour of index 2, which the cancel must leave in place.
  EXPECT_EQ(view.channels()[2].color, QColor(Qt::blue));
  EXPECT_EQ(spies.color.count(), 0);
  answer(true);
  menu.on_color();
  EXPECT_EQ(view.channels()[2].color, QColor(10, 20, 30));
  ASSERT_EQ(spies.color.count(), 1);
  EXPECT_EQ(spies.color.at(0).at(0).toInt(), 2);
  // The signal carries the colour as an unsigned rgb() value.
  EXPECT_EQ(spies.color.at(0).at(1).toUInt(), QColor(10, 20, 30).rgb());
}

} // namespace
