// The joystick dialog on a fake editor, offscreen: the list asked once a second and rebuilt only
// when it changed, the stored joystick kept while it is away and connected again when it is back,
// a user's pick written and connected, the counts shown, no run-time side, and the real device on
// a folder of FIFOs.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include "DialogTestHost.h"
#include "Dialog.h"
#include "tyk/core/StringList.h"
#include "tyk/core/variant/VariantText.h"
#include "tyk/qt/translation/MessageText.h"
#include "tyk/joystick/Io.h"

namespace devicedialogtest {
namespace {

using joystickdialog::Dialog;
using tyk::core::StringList;

// Gives the texts in display order, with the "none" entry first.
std::vector<std::string> entries(const QComboBox* box) {
  std::vector<std::string> texts;
  for (int i = 0; i < box->count(); ++i) {
    texts.push_back(box->itemText(i).toStdString());
  }
  return texts;
}

class JoystickDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The answer is built from `present` at the moment of each request, so a later plug() shows up
    // at the next tick without setting the script again.
    host.gui.script = [this](const Variant&, const Variant&) { return Variant(present); };
  }
  // The constructor leaves the two captions empty; translate() fills them, so it has to run before
  // a test looks at the texts.
  std::unique_ptr<Dialog> make() {
    auto dialog = std::make_unique<Dialog>(host.delegate);
    dialog->translate();
    return dialog;
  }
  // Replaces the whole list rather than adding to it. The dialog notices nothing until it asks
  // again.
  void plug(const std::vector<std::string>& names) {
    present = StringList();
    for (const std::string& name : names) {
      present.append(name);
    }
  }
  // Finds the box by the object name the constructor gives it, so renaming it there makes this
  // return null.
  static QComboBox* choice(Dialog& d) { return d.findChild<QComboBox*>("deviceSelector"); }
  // Calls the slot directly, so the tests need neither an event loop nor a second of waiting.
  static void tick(Dialog& d) { d.on_devListTimer_timeout(); }

  StringList present;
  DialogHost host;
};

TEST_F(JoystickDialogTest, ShowsNoneThenTheJoysticksAndTheStoredOneWithoutWritingOrConnecting) {
  plug({"/dev/input/js0", "/dev/input/js1"});
  host.setConfig("name", Variant(std::string("/dev/input/js1")));
  host.setState("numAxes", Variant(6));
  host.setState("numButtons", Variant(12));
  auto dialog = make();
  EXPECT_EQ(entries(choice(*dialog)), (std::vector<std::string>{"none", "/dev/input/js0", "/dev/input/js1"}));
  // Index 2, because "none" takes entry 0 and js0 entry 1.
  EXPECT_EQ(choice(*dialog)->currentIndex(), 2);
  EXPECT_EQ(dialog->findChild<QLabel*>("axesCaption")->text(), "Number of axes: ");
  EXPECT_EQ(dialog->findChild<QLabel*>("buttonsCaption")->text(), "Number of buttons: ");
  EXPECT_EQ(dialog->findChild<QLabel*>("axesValue")->text(), "6");
  EXPECT_EQ(dialog->findChild<QLabel*>("buttonsValue")->text(), "12");
  // The first fill selects js1 with signals blocked and _reconnect still false, so neither a write
  // nor a connect may result.
  EXPECT_TRUE(host.writes().empty());
  EXPECT_EQ(host.sim.connects, 0);
  // Exactly one request: the constructor asks once itself, and the timer has had no event loop to
  // fire in.
  EXPECT_EQ(host.requests(), (std::vector<std::string>{"empty"}))
      << "the list is asked with an empty request";
  EXPECT_TRUE(host.delegate.stateVariableDepths().empty()) << "nothing is registered";
  QTimer* const timer = dialog->findChild<QTimer*>("devListTimer");
  ASSERT_TRUE(timer);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
  dialog->resize(320, 120);
  dialog->show();
  EXPECT_TRUE(screenshot(*dialog, DIALOG_ARTEFACTS, "joystick"));
}

TEST_F(JoystickDialogTest, AUsersPickWritesTheNameAndConnects) {
  plug({"/dev/input/js0", "/dev/input/js1"});
  auto dialog = make();
  dialog->show();
  EXPECT_EQ(choice(*dialog)->currentIndex(), 0);
  // A key press goes through the box's own signal, the path of a real pick, which a refresh
  // blocks. It moves from "none" at 0 to js0 at 1.
  QTest::keyClick(choice(*dialog), Qt::Key_Down);
  EXPECT_EQ(host.writes(), (std::vector<std::string>{"writeConfigVariable(name,/dev/input/js0)"}));
  EXPECT_EQ(host.sim.connects, 1);
  host.forget();
  QTest::keyClick(choice(*dialog), Qt::Key_Up);
  EXPECT_EQ(host.writes(), (std::vector<std::string>{"writeConfigVariable(name,)"}))
      << "none stores the empty text";
  // The count is 2 because forget() clears the recorded writes but not the connects, and picking
  // "none" connects as well.
  EXPECT_EQ(host.sim.connects, 2);
}

TEST_F(JoystickDialogTest, AnUnchangedListChangesNothing) {
  plug({"/dev/input/js0"});
  host.setConfig("name", Variant(std::string("/dev/input/js0")));
  auto dialog = make();
  host.forget();
  tick(*dialog);
  tick(*dialog);
  EXPECT_TRUE(host.writes().empty());
  EXPECT_EQ(host.sim.connects, 0);
  // Each tick asks the device even when nothing has changed; only the rebuild is skipped. The
  // constructor's own request was dropped by forget().
  EXPECT_EQ(host.requests().size(), 2u);
}

TEST_F(JoystickDialogTest, ASecondJoystickRebuildsTheListAndConnectsAgainWithTheStoredOne) {
  plug({"/dev/input/js0"});
  host.setConfig("name", Variant(std::string("/dev/input/js0")));
  auto dialog = make();
  plug({"/dev/input/js0", "/dev/input/js1"});
  tick(*dialog);
  EXPECT_EQ(entries(choice(*dialog)), (std::vector<std::string>{"none", "/dev/input/js0", "/dev/input/js1"}));
  EXPECT_EQ(choice(*dialog)->currentIndex(), 1);
  // The stored js0 was present all along. The connect comes from the changed list together with
  // the stored name being found in it, at index 1.
  EXPECT_EQ(host.sim.connects, 1);
  EXPECT_TRUE(host.writes().empty()) << "a refresh never writes the name";
}

TEST_F(JoystickDialogTest, TheStoredJoystickStaysStoredWhileAwayAndIsConnectedWhenItComesBack) {
  plug({"/dev/input/js0", "/dev/input/js1"});
  host.setConfig("name", Variant(std::string("/dev/input/js1")));
  auto dialog = make();
  plug({"/dev/input/js0"});
  tick(*dialog);
  // With js1 gone the lookup gives -1, so the box falls back to "none". The blocked signal keeps
  // that from storing an empty name, and since nothing was found no connect follows.
  EXPECT_EQ(choice(*dialog)->currentIndex(), 0);
  EXPECT_TRUE(host.writes().empty());
  EXPECT_EQ(host.config("name").toString(), "/dev/input/js1");
  EXPECT_EQ(host.sim.connects, 0) << "the connection is left alone";

  plug({"/dev/input/js0", "/dev/input/js1"});
  tick(*dialog);
  // The name was still in the configuration, so the rebuilt list finds it at index 2, and being
  // above 0 this connects.
  EXPECT_EQ(choice(*dialog)->currentIndex(), 2);
  EXPECT_EQ(host.sim.connects, 1);
  EXPECT_TRUE(host.writes().empty());
}

TEST_F(JoystickDialogTest, ARefreshShowsTheCountsInDecimal) {
  auto dialog = make();
  // The axes history holds two values, 2 and then 16, and the label must show the last one.
  host.refreshState({{"numAxes", {Variant(2), Variant(16)}}, {"numButtons", {Variant(11)}}});
  EXPECT_EQ(dialog->findChild<QLabel*>("axesValue")->text(), "16");
  EXPECT_EQ(dialog->findChild<QLabel*>("buttonsValue")->text(), "11");
  EXPECT_TRUE(host.writes().empty());
}

TEST_F(JoystickDialogTest, WithoutARunTimeSideOnlyNoneIsShownAndNothingHappens) {
  // With no script the request yields an empty list. It equals the dialog's initial list, so
  // updateList() is not reached and the stored name is never looked up; "none" is the entry the
  // constructor added.
  host.gui.script = nullptr;
  host.setConfig("name", Variant(std::string("/dev/input/js0")));
  auto dialog = make();
  EXPECT_EQ(entries(choice(*dialog)), (std::vector<std::string>{"none"}));
  tick(*dialog);
  EXPECT_EQ(entries(choice(*dialog)), (std::vector<std::string>{"none"}));
  EXPECT_EQ(dialog->findChild<QLabel*>("axesValue")->text(), "0");
  EXPECT_TRUE(host.writes().empty());
  EXPECT_EQ(host.sim.connects, 0);
}

// ---------------------------------------------------------------------------------------------
// The real device on a temporary folder whose FIFOs stand in for joystick device files.

class JoystickDialogDeviceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp() writes the final name into this buffer, so it has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/joystick_dialog_XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    folder = pattern;
    ASSERT_EQ(::mkfifo((folder + "/js0").c_str(), 0600), 0);
    // Must come before the device is made, so that its joystick works on the temporary folder and
    // not on the machine's own devices.
    _before = tyk::joystick::Io::install(std::make_shared<tyk::joystick::LinuxIo>(folder));
    device = std::make_unique<AttachedDevice>(host, "dev_joystick_sim", "TYK GmbH Joystick");
    ASSERT_TRUE(device->get());
  }
  void TearDown() override {
    // The device goes first, while the folder and the Io it was made with are still in place. Both
    // FIFOs are then unlinked, whether or not the test made js1, because rmdir() removes only an
    // empty folder.
    device.reset();
    tyk::joystick::Io::install(_before);
    ::unlink((folder + "/js0").c_str());
    ::unlink((folder + "/js1").c_str());
    ::rmdir(folder.c_str());
  }

  std::string folder;
  DialogHost host;
  std::unique_ptr<AttachedDevice> device;

private:
  std::shared_ptr<tyk::joystick::Io> _before;
};

// A controller that is not attached or answers as none: the device hands its reason over whole,
// which reads in English word for word and, where German is chosen (the editor's Messages window),
// in German.
TEST_F(JoystickDialogDeviceTest, AFailedConnectsReasonReadsInBothLanguages) {
  // The two cases reach different branches of open(): js7 is not in the folder, so its index is
  // -1, while js1 is listed but is a mere FIFO that reports no axes and no buttons.
  ASSERT_EQ(::mkfifo((folder + "/js1").c_str(), 0600), 0);
  const struct {
    std::string name;
    std::string english;
    std::string german;
  } cases[] = {
      {folder + "/js7", "No joystick \"" + folder + "/js7\" is attached",
       "Kein Joystick „" + folder + "/js7“ ist angeschlossen"},
      {folder + "/js1", "\"" + folder + "/js1\" answers as no joystick",
       "„" + folder + "/js1“ antwortet nicht als Joystick"},
  };
  QTranslator catalogue;
  ASSERT_TRUE(catalogue.load(QStringLiteral(JOYSTICK_TRANSLATIONS_DIR "/dev_joystick_sim_de.qm")));
  for (const auto& c : cases) {
    host.setConfig("name", Variant(c.name));
    // Drops whatever was posted before, so that the one message counted below is from this open().
    host.sim.takeMessages();
    (*device)->open();
    const auto messages = host.sim.takeMessages();
    ASSERT_EQ(messages.size(), 1u) << c.name;
    const tyk::core::Message reason = tyk::core::variant::variantMessage(messages[0].second);
    // One and the same message object is shown twice, in English and then with the catalogue
    // installed. That works only because the device passes on the text and its arguments unjoined,
    // leaving the translation to the moment of display.
    EXPECT_EQ(tyk::qt::translation::MessageText::shown(reason).toStdString(), c.english);
    QCoreApplication::installTranslator(&catalogue);
    EXPECT_EQ(tyk::qt::translation::MessageText::shown(reason).toStdString(), c.german);
    // Taken out inside the loop, or the next case's English check would read German.
    QCoreApplication::removeTranslator(&catalogue);
  }
}

TEST_F(JoystickDialogDeviceTest, AJoystickMadeAndRemovedShowsUpAndGoesWithinOneTick) {
  const std::string js1 = folder + "/js1";
  // The stored name is set before its FIFO exists, so the dialog starts on "none" with a joystick
  // that is away.
  host.setConfig("name", Variant(js1));
  Dialog dialog(host.delegate);
  dialog.translate();
  QComboBox* const choice = dialog.findChild<QComboBox*>("deviceSelector");
  EXPECT_EQ(entries(choice), (std::vector<std::string>{"none", folder + "/js0"}));
  EXPECT_EQ(choice->currentIndex(), 0);

  ASSERT_EQ(::mkfifo(js1.c_str(), 0600), 0);
  // Here the dialog's own timer does the work, as qWaitFor() processes events. 1500 ms leaves room
  // for one interval of 1000 ms, and 3 entries are "none", js0 and js1.
  EXPECT_TRUE(QTest::qWaitFor([&] { return choice->count() == 3; }, 1500));
  EXPECT_EQ(choice->currentText().toStdString(), js1) << "the stored joystick is selected again";
  EXPECT_EQ(host.sim.connects, 1);

  ::unlink(js1.c_str());
  // The same wait for the way back: the list shrinks to "none" and js0, while the stored name has
  // to survive.
  EXPECT_TRUE(QTest::qWaitFor([&] { return choice->count() == 2; }, 1500));
  EXPECT_EQ(choice->currentIndex(), 0);
  EXPECT_EQ(host.config("name").toString(), js1);
  EXPECT_TRUE(host.writes().empty());
}

} // namespace
} // namespace devicedialogtest
