/*
 * Drives the value editor as a user would, with clicks and key presses on its current page, and
 * compares what it shows, stores and emits. The value it is given picks the page: a line for
 * floats and texts, a spin box for integers, a combo box for booleans. A typical test builds an
 * editor, attaches a recorder for its signals, brings the page into focus, types and then checks
 * the recorded values against getValue(). The default locale belongs to the whole process, so a
 * test that changes it puts the C locale back as its last step.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "TemporarySettings.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "tyk/core/variant/VariantMetaType.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/translation/NumberFormat.h"

namespace {

using plugin::gui::widgets::ValueEdit;
typedef tyk::core::variant::Variant Variant;

/// The values the editor emitted, in order.
struct Emitted : QObject {
  std::vector<Variant> values;
  // Names of both signals as they came in, so that a test can tell the value from the loss of
  // focus that follows it. Clearing values leaves this list as it is.
  std::vector<std::string> order;
  // The recorder is the context object of both connections, so they end with it. The tests declare
  // it after the editor, or after the window that owns the editor; it is therefore destroyed first
  // and records nothing while the editor is torn down.
  explicit Emitted(ValueEdit& edit) {
    QObject::connect(&edit, &ValueEdit::valueChanged, this, [this](const Variant& value) {
      values.push_back(value);
      order.push_back("valueChanged");
    });
    QObject::connect(&edit, &ValueEdit::lostFocus, this, [this] { order.push_back("lostFocus"); });
  }
};

// Keyboard focus needs a window that is exposed and active, hence the order of the steps; the last
// call delivers the pending focus events. A failed ASSERT leaves only this helper, not the test
// that called it.
void showAndFocus(ValueEdit& edit) {
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit, 5000));
  edit.activateWindow();
  edit.setFocus();
  QApplication::processEvents();
}

void saveScreenshot(ValueEdit& edit, const char* name) {
  QDir().mkpath(PLUGIN_GUI_TEST_ARTEFACTS);
  edit.grab().save(QString(PLUGIN_GUI_TEST_ARTEFACTS "/value_edit_%1.png").arg(name));
}

// The type name says "double", yet the page is "float", because the held value decides. 123456789
// has nine digits and is shortened to 1.234568e+08, while 0.1f, which has no exact binary form,
// rounds back to a plain 0.1.
TEST(ValueEditTest, FloatsShowSevenSignificantDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.1f, "0.1"}, {123456789.0f, "1.234568e+08"}, {-2.5f, "-2.5"}, {0.0f, "0"}};
  for (const auto& c : cases) {
    ValueEdit edit(Variant(c.value), "double", true, true, nullptr);
    EXPECT_EQ(edit.type(), "float");
    EXPECT_EQ(edit.findChild<QLineEdit*>() ? edit.currentWidget()->property("text").toString() : QString(),
              QString(c.text));
  }
}

// An integer 3 gives the integer page under "uint" and "int16" alike, and an empty value gives the
// text page even under "double". The size hint must not depend on which page is current.
TEST(ValueEditTest, TypeFollowsThePageAndTheSizeHintIsFixed) {
  const struct {
    const char* typeName;
    Variant value;
    const char* type;
  } cases[] = {{"uint", Variant(3), "int"},       {"int16", Variant(3), "int"},
               {"bool", Variant(true), "bool"},   {"string", Variant(std::string("t")), "string"},
               {"float", Variant(1.0f), "float"}, {"double", Variant(), "string"}};
  for (const auto& c : cases) {
    ValueEdit edit(c.value, c.typeName, true, false, nullptr);
    EXPECT_EQ(edit.type(), c.type) << c.typeName;
    EXPECT_EQ(edit.sizeHint(), QSize(60, 20));
  }
}

TEST(ValueEditTest, TypedFloatWithCommaEmitsOnReturnAndOnTab) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
    ValueEdit edit(Variant(0.0f), "float", true, true, nullptr);
    Emitted emitted(edit);
    showAndFocus(edit);
    auto* line = qobject_cast<QLineEdit*>(edit.currentWidget());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->hasFocus());
    emitted.values.clear(); // moving the focus into the page finished the shown value
    line->selectAll();
    QTest::keyClicks(line, "2,5");
    QTest::keyClick(line, key);
    // Return finishes the edit and also takes the focus away, which makes two occasions to emit;
    // still exactly one value may come out.
    ASSERT_EQ(emitted.values.size(), 1u) << key;
    if (key == Qt::Key_Return) {
      EXPECT_FALSE(line->hasFocus());
    }
    for (const Variant& value : emitted.values) {
      EXPECT_FLOAT_EQ(value.get<float>(), 2.5f);
    }
    EXPECT_FLOAT_EQ(edit.getValue().get<float>(), 2.5f);
    if (key == Qt::Key_Return) {
      saveScreenshot(edit, "float");
    }
  }
}

// A Constant's field on the diagram and a value in a block's dialog: the click that begins the
// edit takes the whole value, so that what is typed next replaces it ("0" typed over by "45", not
// "045"); a click during the edit places the cursor. By page: the number, the integer, the text.
TEST(ValueEditTest, TheClickThatBeginsAnEditSelectsTheWholeValueToBeTypedOver) {
  const struct {
    const char* typeName;
    Variant value;
    const char* typed;
    const char* shown;
  } cases[] = {{"float", Variant(0.0f), "45", "45"},
               {"int", Variant(0), "2", "2"},
               {"string", Variant(std::string("left")), "right", "right"}};
  for (const auto& c : cases) {
    QWidget window;
    auto* const edit = new ValueEdit(c.value, c.typeName, true, true, &window);
    auto* const other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
    // The focus starts in the other field, so that it is the click that begins the edit and not an
    // earlier focus change.
    other->setFocus();
    // The line the user clicks into: the page itself, or the spin box's line.
    QWidget* const page = edit->currentWidget();
    // The float and text pages are line edits themselves, whereas the spin box holds its line as a
    // child.
    auto* const line =
        qobject_cast<QLineEdit*>(page) ? qobject_cast<QLineEdit*>(page) : page->findChild<QLineEdit*>();
    ASSERT_TRUE(line) << c.typeName;
    // Four pixels from the right edge is behind these short texts. A click that only placed the
    // cursor would put it at the end, and typing 45 after the "0" would give "045".
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(line->width() - 4, line->height() / 2));
    ASSERT_TRUE(line->hasFocus()) << c.typeName;
    // Polled with a time limit, since the selection may arrive through the event loop after the
    // click itself has been handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->selectedText() == line->text(); }, 2000))
        << c.typeName << ": the click selected no whole value but \"" << line->selectedText().toStdString()
        << "\"";
    QTest::keyClicks(line, c.typed);
    EXPECT_EQ(line->text(), QString::fromLatin1(c.shown)) << c.typeName;
    // A click while the field is being edited places the cursor.
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(line->width() - 4, line->height() / 2));
    QApplication::processEvents();
    // The line already has the focus here. If this click selected everything again, the next key
    // would wipe out what was just typed.
    EXPECT_FALSE(line->hasSelectedText()) << c.typeName;
  }
}

// The Constant's field with German chosen: 150,5 typed is 150.5 and shows as 150,5 again; a typed
// point is taken for the comma.
TEST(ValueEditTest, GermanChosenReadsAndShowsTheDecimalComma) {
  // Set before the editor is built, because its first text is already formatted by the default
  // locale.
  QLocale::setDefault(tyk::qt::translation::NumberFormat::localeOf(QStringLiteral("de")));
  for (const char* keys : {"150,5", "150.5"}) {
    ValueEdit edit(Variant(0.0f), "float", true, true, nullptr);
    Emitted emitted(edit);
    showAndFocus(edit);
    auto* line = qobject_cast<QLineEdit*>(edit.currentWidget());
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, keys);
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_FLOAT_EQ(edit.getValue().get<float>(), 150.5f) << keys;
    // Handing the editor its own value back makes the check cover the text formatted from the
    // number, not just the keys typed: 150.5 must come back as 150,5.
    edit.update(edit.getValue(), "float", true);
    EXPECT_EQ(line->text(), QStringLiteral("150,5")) << keys;
  }
  // The largest float has more digits than are shown, so 3.4028235 is cut to 3,402823; the
  // exponent form takes the German comma as well.
  ValueEdit shown(Variant(3.4028235e+38f), "float", true, false, nullptr);
  EXPECT_EQ(shown.currentWidget()->property("text").toString(), QStringLiteral("3,402823e+38"));
  // The default locale outlives this test, and the following ones would otherwise inherit the
  // comma.
  QLocale::setDefault(QLocale::c());
}

// A number wider than its field (the Constant's body on the diagram is 60 pixels wide) shows its
// first digits, not its last: "0,6484616" cut to "484616" or 3,402823e+38 to "23e+38" reads as
// another number. So it is shown, and so again once a typed number is taken.
TEST(ValueEditTest, ANumberWiderThanItsFieldShowsItsFirstDigits) {
  QLocale::setDefault(tyk::qt::translation::NumberFormat::localeOf(QStringLiteral("de")));
  QWidget window;
  auto* const edit = new ValueEdit(Variant(3.4028235e+38f), "float", true, true, &window);
  auto* const other = new QLineEdit(&window);
  edit->setFixedWidth(60);
  other->move(0, 40);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
  auto* const line = qobject_cast<QLineEdit*>(edit->currentWidget());
  ASSERT_TRUE(line);
  // If the text fitted into the line, all of it would be visible wherever the cursor stood, and
  // the checks below would prove nothing.
  ASSERT_GT(line->fontMetrics().horizontalAdvance(line->text()), line->width()) << "the case needs a cut";
  // A line edit scrolls so that its cursor stays in view; position 0 therefore means that the
  // first digits are the visible ones.
  EXPECT_EQ(line->cursorPosition(), 0) << line->text().toStdString();
  line->setFocus();
  line->selectAll();
  QTest::keyClicks(line, "0,6484616");
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_FLOAT_EQ(edit->getValue().get<float>(), 0.6484616f);
  EXPECT_EQ(line->text(), QStringLiteral("0,6484616"));
  // Typing left the cursor behind the ninth character, so taking the number has to move it back to
  // the front.
  EXPECT_EQ(line->cursorPosition(), 0);
  saveScreenshot(*edit, "narrow_de");
  // A value set by the program has to leave the cursor in front too; here the minus sign would be
  // the first thing to be cut off.
  edit->update(Variant(-12345.678f), "float", true);
  EXPECT_EQ(line->cursorPosition(), 0) << line->text().toStdString();
  QLocale::setDefault(QLocale::c());
}

// Seven digits cannot carry every float: read back, the shown text of 0.123456789 would become
// 0.123456798. An untouched field leaves the value as it is, whichever way the editing ends.
TEST(ValueEditTest, UntouchedFloatKeepsItsValueAndEmitsNothing) {
  const float value = 0.123456789f;
  // The shown text is 0.1234568, which reads back as the neighbouring float. With a value that
  // survives the round trip, an editor that wrongly re-read its text would go unnoticed.
  ASSERT_NE(QString::number(value, 'g', 7).toFloat(), value) << "the case needs a value the text rounds";
  for (const char* ending : {"Return", "Tab", "click elsewhere"}) {
    QWidget window;
    auto* edit = new ValueEdit(Variant(value), "double", true, true, &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    Emitted emitted(*edit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
    window.activateWindow();
    auto* line = qobject_cast<QLineEdit*>(edit->currentWidget());
    ASSERT_NE(line, nullptr);
    line->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(line->hasFocus()) << ending;
    int finished = 0;
    // Counts the ends of editing, so that an empty list of emitted values cannot simply mean that
    // the editing never ended.
    QObject::connect(line, &QLineEdit::editingFinished, line, [&finished] { ++finished; });
    if (std::string(ending) == "Return") {
      QTest::keyClick(line, Qt::Key_Return);
    } else if (std::string(ending) == "Tab") {
      QTest::keyClick(line, Qt::Key_Tab);
    } else {
      QTest::mouseClick(other, Qt::LeftButton);
      // Makes sure the focus leaves the line with the mouse as its reason, whether or not the
      // simulated click has moved it already.
      other->setFocus(Qt::MouseFocusReason);
    }
    QApplication::processEvents();
    // At least one, not exactly one: a line edit reports the end of editing on Return and again
    // when it loses the focus.
    EXPECT_GE(finished, 1) << ending << ": the editing ended";
    EXPECT_TRUE(emitted.values.empty()) << ending;
    // Compared exactly on purpose. EXPECT_FLOAT_EQ accepts a distance of four float steps, and the
    // rounded text is only one step away, so it would hide the very loss this test looks for.
    EXPECT_EQ(edit->getValue().get<float>(), value) << ending;

    // A real edit still counts; typing the shown text again is no change.
    for (const char* typed : {"0,5", "0.5"}) {
      line->setFocus();
      line->selectAll();
      QTest::keyClicks(line, typed);
      QTest::keyClick(line, Qt::Key_Return);
    }
    // Two edits, one emission: "0,5" changes the stored 0.123456789 to 0.5 and is emitted, then
    // "0.5" reads as the same number and is not.
    ASSERT_EQ(emitted.values.size(), 1u) << ending;
    EXPECT_EQ(emitted.values[0].get<float>(), 0.5f) << ending;
  }
}

TEST(ValueEditTest, FloatTextThatIsNoNumberGivesZero) {
  ValueEdit edit(Variant(1.0f), "float", true, false, nullptr);
  Emitted emitted(edit);
  // setText() neither passes the validator nor ends the editing, so "abc" gets into the line
  // although it is no number, and the handler has to be called by hand.
  qobject_cast<QLineEdit*>(edit.currentWidget())->setText("abc");
  edit.on_floatInput_editingFinished();
  ASSERT_EQ(emitted.values.size(), 1u);
  EXPECT_EQ(emitted.values[0].get<float>(), 0.0f);
}

// True is entry 0 and false is entry 1, so a single Down picks false. The whole order is compared,
// which also shows that opening and focusing the box emitted nothing beforehand.
TEST(ValueEditTest, PickingFalseByKeyboardEmitsFalseThenLostFocus) {
  ValueEdit edit(Variant(true), "bool", true, true, nullptr);
  Emitted emitted(edit);
  showAndFocus(edit);
  auto* box = qobject_cast<QComboBox*>(edit.currentWidget());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentIndex(), 0);
  QTest::keyClick(box, Qt::Key_Down);
  ASSERT_EQ(emitted.values.size(), 1u);
  EXPECT_FALSE(emitted.values[0].get<bool>());
  EXPECT_EQ(emitted.order, (std::vector<std::string>{"valueChanged", "lostFocus"}));
  saveScreenshot(edit, "bool");
}

TEST(ValueEditTest, IntegerTextBeyondTheIntRangeIsRefused) {
  ValueEdit edit(Variant(7), "int", true, true, nullptr);
  Emitted emitted(edit);
  showAndFocus(edit);
  auto* box = qobject_cast<QSpinBox*>(edit.currentWidget());
  ASSERT_NE(box, nullptr);
  // Written as a subtraction because 2147483648 does not fit into an int, so its negation would
  // not be an int literal.
  EXPECT_EQ(box->minimum(), -2147483647 - 1);
  EXPECT_EQ(box->maximum(), 2147483647);
  // Whatever showing and focusing the field emitted is dropped, so that the count below covers the
  // typed number alone.
  emitted.values.clear();
  box->selectAll();
  QTest::keyClicks(box, "99999999999"); // the digit that would leave the range is refused
  QTest::keyClick(box, Qt::Key_Return);
  ASSERT_EQ(emitted.values.size(), 1u);
  // Nine nines still fit below 2147483647, a tenth would make 9999999999, so every digit after the
  // ninth is refused and 999999999 remains.
  EXPECT_EQ(emitted.values[0].get<int>(), 999999999);
  // Text beyond the range put into the field as a whole is not taken: the value is kept.
  box->findChild<QLineEdit*>()->setText("99999999999");
  edit.on_intInput_editingFinished();
  // Only the last value is checked, not the count: the handler may emit the kept value again, but
  // never one made from the text that is out of range.
  EXPECT_EQ(emitted.values.back().get<int>(), 999999999);
  EXPECT_EQ(edit.getValue().get<int>(), 999999999);
  saveScreenshot(edit, "int");
}

// An emission goes with each change of page: float to text gives the first, a second empty value
// stays on the text page and gives none, and 0.25 leads back to the float page and gives the
// second. The last argument of update() sets whether the editor is enabled.
TEST(ValueEditTest, AnEmptyValueShowsNotAvailableAndEmitsOnlyOnThePageChange) {
  ValueEdit edit(Variant(0.5f), "float", true, false, nullptr);
  Emitted emitted(edit);
  edit.update(Variant(), "float", true);
  EXPECT_EQ(edit.type(), "string");
  EXPECT_EQ(qobject_cast<QLineEdit*>(edit.currentWidget())->text(), "n/a");
  ASSERT_EQ(emitted.values.size(), 1u);
  EXPECT_EQ(emitted.values[0].get<std::string>(), "n/a");
  edit.update(Variant(), "float", true);
  EXPECT_EQ(emitted.values.size(), 1u);
  edit.update(Variant(0.25f), "float", false);
  EXPECT_EQ(emitted.values.size(), 2u);
  EXPECT_FALSE(edit.isEnabled());
  saveScreenshot(edit, "string");
}

// Connections by SIGNAL() compare text, so the parameter has to be spelt as the signal declares
// it, here tyk::core::Variant, even though the type also goes by the longer name used at the top.
TEST(ValueEditTest, ConnectsByTheSignalsText) {
  ValueEdit edit(Variant(1), "int", true, false, nullptr);
  QSignalSpy spy(&edit, SIGNAL(valueChanged(tyk::core::Variant)));
  ASSERT_TRUE(spy.isValid());
  Emitted direct(edit);
  QObject receiver;
  int received = 0;
  ASSERT_TRUE(QObject::connect(&edit, SIGNAL(valueChanged(tyk::core::Variant)), &direct,
                               SLOT(deleteLater()))); // any slot: the signal's text must resolve
  // Has to come before the first emission: the receiver lives on the stack, and a deleteLater()
  // carried out on it would free memory that was never allocated.
  QObject::disconnect(&edit, SIGNAL(valueChanged(tyk::core::Variant)), &direct, SLOT(deleteLater()));
  // A queued connection stores a copy of the argument until the event loop runs, which works only
  // if Qt knows the value's meta type.
  QObject::connect(
      &edit, &ValueEdit::valueChanged, &receiver, [&](const Variant& v) { received += v.toInt(); },
      Qt::QueuedConnection);
  edit.on_intInput_editingFinished();
  // The integer page emits when editing ends even though the value is still 1, unlike the float
  // page, which keeps silent when untouched.
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).value<Variant>().toInt(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(received, 1);
}

TEST(ValueEditTest, TextsFollowTheInterfaceLanguage) {
  tyk::qt::tests::TemporarySettings settings;
  QLocale::setDefault(QLocale(QStringLiteral("en_US")));
  auto& manager = tyk::qt::translation::Manager::singleton();
  manager.addTranslatorSearchPath(QStringLiteral(PLUGIN_GUI_TRANSLATIONS "/"));
  ASSERT_TRUE(manager.load(QFileInfo(PLUGIN_GUI_TRANSLATIONS "/translations.xml")));
  // Chosen before the editor exists, so the German text for an empty value has to be there from
  // the constructor on.
  manager.setLanguage("de");
  ValueEdit edit(Variant(), "bool", true, false, nullptr);
  EXPECT_EQ(qobject_cast<QLineEdit*>(edit.currentWidget())->text(), "k. A.");
  edit.update(Variant(true), "bool", true);
  auto* box = qobject_cast<QComboBox*>(edit.currentWidget());
  EXPECT_EQ(box->itemText(0), "wahr");
  EXPECT_EQ(box->itemText(1), "falsch");
  manager.setLanguage("en");
  // The open editor is told to fetch its texts again. The box pointer from before is reused, so
  // the entries must change in place, without a new box.
  edit.translate();
  EXPECT_EQ(box->itemText(0), "true");
  EXPECT_EQ(box->itemText(1), "false");
  QTemporaryDir none;
  // The manager is a singleton that outlives the test; the fresh directory is empty, so this names
  // a file that does not exist, and the result is not checked.
  manager.load(QFileInfo(none.filePath("none.xml")));
  QLocale::setDefault(QLocale::c());
}

} // namespace
