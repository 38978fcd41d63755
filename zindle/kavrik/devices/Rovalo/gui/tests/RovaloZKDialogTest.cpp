// The arm edition view on a fake editor (offscreen): its log from the answer at construction and
// from messages, its help, and the run-time robot device's answer.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QLayout>

#include <gtest/gtest.h>

#include "DialogTestHost.h"
#include "RovaloZKDialog.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"

namespace devicedialogtest {
namespace {

using rovalogui::RovaloZKDialog;

// One answer the fake editor gives to the request made at construction, with the log lines
// expected from it; empty `lines` means the log must stay empty.
struct AnswerCase {
  const char* name;
  Variant answer;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnswerCase; without it a failing case would print as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class RovaloZKDialogTest : public ::testing::TestWithParam<AnswerCase> {
protected:
  // Outlives the dialog, which is a local of the test body and holds on to nothing newer than this
  // host's delegate.
  DialogHost host;
};

TEST_P(RovaloZKDialogTest, OnlyATextAnswerBecomesTheFirstLogLine) {
  const Variant answer = GetParam().answer;
  // Set before the dialog is built, because the request goes out during construction; a later
  // script would miss it.
  host.gui.script = [answer](const Variant&, const Variant&) { return answer; };
  RovaloZKDialog dialog(host.delegate, nullptr);
  EXPECT_EQ(host.requests(), (std::vector<std::string>{"1012"}));
  EXPECT_EQ(logLines(dialog.logDocument()), GetParam().lines);
}

// The case name becomes the test's suffix, so it must be unique and made of letters and digits.
// Only a non-empty QString yields a line: the std::string case holds text too, yet logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, RovaloZKDialogTest,
    ::testing::Values(AnswerCase{"Text", Variant(QStringLiteral("Kyra arm 3.1")), {"Kyra arm 3.1"}},
                      AnswerCase{"EmptyText", Variant(QString()), {}}, AnswerCase{"Zero", Variant(0), {}},
                      AnswerCase{"Empty", Variant(), {}},
                      AnswerCase{"EightBitString", Variant(std::string("not a Qt text")), {}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

class RovaloZKDialogLogTest : public ::testing::Test {
protected:
  // Hands the value straight to the delegate under a raw role number, so a test can also send
  // roles the dialog ignores.
  void post(int role, const Variant& value) {
    host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(role), value);
  }
  DialogHost host;
};

TEST_F(RovaloZKDialogLogTest, ArmEditionMessagesAreAppendedAndOtherRolesIgnored) {
  host.gui.script = [](const Variant&, const Variant&) { return Variant(QStringLiteral("first")); };
  RovaloZKDialog dialog(host.delegate, nullptr);
  post(1011, Variant(QStringLiteral("valve 1 open")));
  post(1001, Variant(QStringLiteral("arm position stored")));
  post(1000, Variant(QStringLiteral("robot")));
  // Unlike a non-text answer at construction, a non-text message still adds a line, an empty one.
  post(1011, Variant(7));
  post(1011, Variant(QString(5000, 'k')));
  const std::vector<std::string> lines = logLines(dialog.logDocument());
  // One line from the answer plus three from role 1011; the posts under 1001 and 1000 add none.
  // The assertion stops the test before the indexing below could run past the end.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], "valve 1 open");
  EXPECT_EQ(lines[2], "") << "a value that is no Qt text reads as empty";
  EXPECT_EQ(lines[3].substr(0, 10), "kkkkkkkkkk");
  // None of these four calls may make the dialog write anything or leave state variables or inputs
  // registered with the delegate.
  dialog.translate();
  host.refreshState({{"kyra_compressors", {Variant(true)}}});
  dialog.connected();
  dialog.disconnected();
  EXPECT_TRUE(host.writes().empty());
  EXPECT_TRUE(host.delegate.stateVariableDepths().empty());
  EXPECT_TRUE(host.delegate.inputDepths().empty());
}

TEST_F(RovaloZKDialogLogTest, TheLogAloneFillsTheDialogAndItsHelpIsKyra) {
  RovaloZKDialog dialog(host.delegate, nullptr);
  // The log looks its help context up when its menu opens (the editor's help action is shared).
  dialog.findChild<tyk::qt::log::View*>("log")->helpAction();
  std::vector<std::string> contexts;
  // The recorded calls can include other operations, so only the help lookups are picked out;
  // exactly one is expected.
  for (const plugin_test::Call& call : host.gui.calls) {
    if (call.operation == "helpAction") {
      contexts.push_back(call.arguments.at(0));
    }
  }
  EXPECT_EQ(contexts, (std::vector<std::string>{"kyra"}));
  ASSERT_EQ(dialog.layout()->count(), 1);
  EXPECT_EQ(dialog.layout()->itemAt(0)->widget(), dialog.findChild<tyk::qt::log::View*>("log"));
  post(1011, Variant(QStringLiteral("compressor on")));
  logLines(dialog.logDocument());
  dialog.resize(300, 200);
  EXPECT_TRUE(screenshot(dialog, DIALOG_ARTEFACTS, "arm_edition_view"));
}

TEST_F(RovaloZKDialogLogTest, TheRunTimeDevicesAnswerLogsNothing) {
  // Attached before the dialog exists, so that the device is there when the constructor asks; no
  // script is set here.
  AttachedDevice device(host, "dev_rovalo_sim", "TYK GmbH Rovalo");
  ASSERT_TRUE(device.get());
  RovaloZKDialog dialog(host.delegate, nullptr);
  EXPECT_TRUE(logLines(dialog.logDocument()).empty());
}

} // namespace
} // namespace devicedialogtest
