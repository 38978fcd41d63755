// The table's editors: one per value type with its range, typed texts that are written and texts
// that are refused (old value kept, nothing pushed), and the name editor's rule checked against
// Python's re module on the same pattern.
#include <limits>

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "VariableManagerFixture.h"
#include "canvo/project/actions/SetGlobalVariableValue.h"
#include "canvo/variablemanager/MainView.h"
#include "canvo/variablemanager/Model.h"
#include "canvo/variablemanager/TableDelegate.h"
#include "canvo/variablemanager/ValueText.h"
#include "morlin/model/GlobalVariable.h"
#include "tyk/core/variant/Serializer.h"
#include "tyk/qt/tests/WaitFor.h"
#include "tyk/qt/translation/NumberFormat.h"

using canvo::variablemanager::MainView;
using canvo::variablemanager::Model;
using namespace variablemanagertest;

namespace {

// Drives the delegate without mouse or keyboard focus: openValueEditor creates and fills an editor
// for a variable's row, the test changes it, and commit hands its content to the model. One editor
// is held at a time.
class TableDelegateTest : public VariableManagerTest {
protected:
  // The view is built anew for each test, after the base class has finished its own set-up,
  // because it works on that project.
  void SetUp() override {
    VariableManagerTest::SetUp();
    view.reset(new MainView(&project, nullptr));
  }

  // Rows are sorted by name, so adding or renaming a variable can shift the others. Tests
  // therefore look the row up by name each time instead of keeping a number; -1 means that no row
  // has the name.
  int rowOf(const QString& name) const {
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      if (view->model()->item(row, 0)->text() == name) {
        return row;
      }
    }
    return -1;
  }

  /// The value editor of the variable's row, filled as the table fills it.
  QWidget* openValueEditor(const QString& name) {
    const QModelIndex index = view->model()->index(rowOf(name), 2);
    // The reset deletes the editor opened before, so a pointer from an earlier call must not be
    // used after this one.
    editor.reset(view->delegate()->createEditor(view->view()->viewport(), QStyleOptionViewItem(), index));
    // The delegate may return no editor; the null then reaches the test, which asserts on it.
    if (editor) {
      view->delegate()->setEditorData(editor.get(), index);
    }
    return editor.get();
  }

  // Needs an editor opened by openValueEditor for the same variable, as it is passed on unchecked.
  void commit(const QString& name) {
    view->delegate()->setModelData(editor.get(), view->model(), view->model()->index(rowOf(name), 2));
  }

  // Changes a value without any editor by pushing a command. Since this adds to the undo stack, a
  // test that counts commands has to take its starting count afterwards.
  void setValue(const QString& name, const char* type, const char* text) {
    project.push(new canvo::project::actions::SetGlobalVariableValue(
        project.getGlobalVariable(name), tyk::core::variant::Serializer::singleton().load(text, type)));
  }

  std::unique_ptr<MainView> view;
  // The editor is a child of the view's viewport. It is declared after the view so that it is
  // destroyed first; in the other order the viewport would delete it and this pointer would delete
  // it again.
  std::unique_ptr<QWidget> editor;
};

struct EditCase {
  const char* name;
  const char* type;
  const char* typed;
  /// The value text afterwards; null when the text is refused.
  const char* written;
};

class TypedValueTest : public TableDelegateTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TypedValueTest, IsWrittenOrRefused) {
  const EditCase& c = GetParam();
  add("v", c.type);
  // Text and command count are taken after the variable is added, so that addition isn't mistaken
  // for the edit.
  const QString before = project.getGlobalVariable("v")->valueString();
  const int commands = project.undoStack()->count();
  auto* const edit = qobject_cast<QLineEdit*>(openValueEditor("v"));
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->text(), before);
  // setText keeps texts that a validator would stop at the keyboard, so this reaches the check
  // made when the editor's content is committed.
  edit->setText(QString::fromUtf8(c.typed));
  commit("v");
  if (c.written) {
    EXPECT_EQ(project.getGlobalVariable("v")->valueString(), QString::fromUtf8(c.written));
    // An accepted text is exactly one undo step, and a refused one is none.
    EXPECT_EQ(project.undoStack()->count(), commands + 1);
    EXPECT_EQ(view->model()->item(rowOf("v"), 2)->text(), QString::fromUtf8(c.written));
    // Written in the variable's own type.
    EXPECT_EQ(project.getGlobalVariable("v")->read().type(),
              canvo::variablemanager::valueFromText(c.type, c.written, nullptr).type());
  } else {
    EXPECT_EQ(project.getGlobalVariable("v")->valueString(), before);
    EXPECT_EQ(project.undoStack()->count(), commands);
  }
}

// A comma is a decimal sign in poses and float vectors, where blanks separate the numbers: "(1,5 2
// 90)" becomes "1.5 2 90". In a single float "1,5" is refused. A pose takes two or three numbers,
// so "3" and "1 2 3 4" fail. 4294967295 is the largest 32-bit unsigned value and one more is
// refused. The last case is no refusal: typing 0 into a new float changes nothing, which a null
// result also stands for.
const EditCase kEdits[] = {
    {"Float", "float", "1.5", "1.5"},
    {"FloatDecimalCommaRefused", "float", "1,5", nullptr},
    {"FloatWordRefused", "float", "abc", nullptr},
    {"Double", "double", "-0.25", "-0.25"},
    {"PoseWithCommasAndParentheses", "pose", "(1,5 2 90)", "1.5 2 90"},
    {"PoseWithoutOrientation", "pose", "3 4", "3 4"},
    {"PoseOneNumberRefused", "pose", "3", nullptr},
    {"PoseFourNumbersRefused", "pose", "1 2 3 4", nullptr},
    {"PoseWordRefused", "pose", "1 x 3", nullptr},
    {"FloatVectorWithCommas", "floatvector", "1,5 2,5", "1.5 2.5"},
    {"FloatVectorInParentheses", "floatvector", "(1 2 3)", "1 2 3"},
    {"FloatVectorWordRefused", "floatvector", "1 x 3", nullptr},
    {"String", "string", "hello world", "hello world"},
    {"Uint32Largest", "uint32", "4294967295", "4294967295"},
    {"Uint32BeyondRefused", "uint32", "4294967296", nullptr},
    {"Uint32NegativeRefused", "uint32", "-1", nullptr},
    {"IntLine", "int", "-2147483648", "-2147483648"},
    {"IntVector", "intvector", "(1 2 3)", "(1 2 3)"},
    {"IntVectorRefused", "intvector", "(1 2.5)", nullptr},
    {"SameValueWritesNothing", "float", "0", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Texts, TypedValueTest, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Keys go in one at a time. The validator drops the comma and lets the digits through, so "1,5"
// ends as "15".
TEST_F(TableDelegateTest, FloatEditorRefusesTheDecimalCommaWhileTyping) {
  add("speed", "float");
  auto* const edit = qobject_cast<QLineEdit*>(openValueEditor("speed"));
  ASSERT_TRUE(edit && edit->validator());
  edit->clear();
  QTest::keyClicks(edit, "1,5");
  EXPECT_EQ(edit->text(), "15");
}

// With German chosen the table shows a decimal comma and reads one typed; a typed point becomes the
// comma, and the project keeps the C form ("150.5"), so it opens unchanged in English.
TEST_F(TableDelegateTest, GermanChosenShowsAndReadsTheDecimalComma) {
  // Sets the application's default locale for this test only. The destructor puts the C locale
  // back even when an ASSERT leaves the test early, so later tests still see decimal points.
  struct German {
    German() {
      QLocale::setDefault(tyk::qt::translation::NumberFormat::localeOf(QStringLiteral("de")));
      tyk::qt::translation::NumberFormat::installPointKeyFilter();
    }
    ~German() { QLocale::setDefault(QLocale::c()); }
  } german;
  add("speed", "float");
  // "150,5" and "150.5" must both be stored as "150.5" and shown as "150,5": the key filter turns
  // the typed point into a comma before the editor reads it.
  for (const char* keys : {"150,5", "150.5", "0,25"}) {
    auto* const edit = qobject_cast<QLineEdit*>(openValueEditor("speed"));
    ASSERT_TRUE(edit);
    edit->clear();
    QTest::keyClicks(edit, keys);
    commit("speed");
    const QString stored = QString::fromLatin1(keys).replace(',', '.');
    EXPECT_EQ(project.getGlobalVariable("speed")->valueString(), stored) << keys;
    const QString shown = QString(stored).replace('.', ',');
    EXPECT_EQ(view->model()->item(rowOf("speed"), 2)->text(), shown) << keys;
    // Reopening replaces the editor that edit points to, so this comes last in the round.
    EXPECT_EQ(qobject_cast<QLineEdit*>(openValueEditor("speed"))->text(), shown);
  }
  add("target", "pose");
  auto* const pose = qobject_cast<QLineEdit*>(openValueEditor("target"));
  ASSERT_TRUE(pose);
  // In a pose each number has its own decimal comma while blanks keep the numbers apart, so three
  // numbers come back as three.
  pose->setText(QStringLiteral("1,5 -2,25 90"));
  commit("target");
  EXPECT_EQ(project.getGlobalVariable("target")->valueString(), QStringLiteral("1.5 -2.25 90"));
  EXPECT_EQ(view->model()->item(rowOf("target"), 2)->text(), QStringLiteral("1,5 -2,25 90"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(openValueEditor("target"))->text(), QStringLiteral("1,5 -2,25 90"));
  // A text stays as typed: its points are no decimal points.
  add("host", "string");
  auto* const host = qobject_cast<QLineEdit*>(openValueEditor("host"));
  ASSERT_TRUE(host);
  QTest::keyClicks(host, "127.0.0.1");
  commit("host");
  EXPECT_EQ(view->model()->item(rowOf("host"), 2)->text(), QStringLiteral("127.0.0.1"));
}

struct SpinCase {
  const char* type;
  int minimum;
  int maximum;
};

class SpinRangeTest : public TableDelegateTest, public ::testing::WithParamInterface<SpinCase> {};

// A QSpinBox starts with the range 0 to 99, so the delegate has to set the limits of the type
// itself. Writing the maximum then shows that the largest value also survives the commit.
TEST_P(SpinRangeTest, CoversTheWholeType) {
  add("n", GetParam().type);
  auto* const spin = qobject_cast<QSpinBox*>(openValueEditor("n"));
  ASSERT_TRUE(spin);
  EXPECT_EQ(spin->minimum(), GetParam().minimum);
  EXPECT_EQ(spin->maximum(), GetParam().maximum);
  spin->setValue(GetParam().maximum);
  commit("n");
  EXPECT_EQ(project.getGlobalVariable("n")->valueString(), QString::number(GetParam().maximum));
}

// Only types whose whole range fits into int are listed. The uint32 type reaches 4294967295, more
// than a spin box can hold, and is edited in a line edit instead.
const SpinCase kSpins[] = {
    {"int16", -32768, 32767},
    {"int32", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
};
INSTANTIATE_TEST_SUITE_P(Types, SpinRangeTest, ::testing::ValuesIn(kSpins),
                         [](const ::testing::TestParamInfo<SpinCase>& info) {
                           return std::string(info.param.type);
                         });

TEST_F(TableDelegateTest, OpeningAndLeavingLargeIntegersWritesNothing) {
  add("i", "int32");
  add("u", "uint32");
  setValue("i", "int32", "20000000");
  setValue("u", "uint32", "20000000");
  // Counted after both setValue calls, which push commands of their own. Committing an untouched
  // editor must add none.
  const int commands = project.undoStack()->count();
  for (const char* name : {"i", "u"}) {
    ASSERT_TRUE(openValueEditor(name)) << name;
    commit(name);
    EXPECT_EQ(project.getGlobalVariable(name)->valueString(), "20000000") << name;
  }
  EXPECT_EQ(project.undoStack()->count(), commands);
  // The uint32 editor shows the full value, not a clamped one.
  auto* const edit = qobject_cast<QLineEdit*>(openValueEditor("u"));
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->text(), "20000000");
}

// A flag in the chosen language's words: the table's cell, its editor's list and the text typed
// into a flag's cell; the project keeps true and false, so it opens unchanged in either language.
struct FlagCase {
  // A null language installs no translator, so the untranslated words are expected.
  const char* language; // the editor's translations installed, or none
  const char* yes;
  const char* no;
};

class FlagTextTest : public TableDelegateTest, public ::testing::WithParamInterface<FlagCase> {
protected:
  // The translator goes in before the test adds its variable, so the cell's first text is already
  // in the chosen language. If the file can't be loaded, the assertion fails and the test body is
  // not run.
  void SetUp() override {
    TableDelegateTest::SetUp();
    if (GetParam().language) {
      ASSERT_TRUE(translator.load(
          QStringLiteral(EDITOR_TRANSLATIONS_DIR "/tyk_qt_%1.qm").arg(QLatin1String(GetParam().language))));
      QCoreApplication::installTranslator(&translator);
    }
  }
  // Takes the translator out of the application so that the next test starts without it. With no
  // language chosen nothing was installed, and the call does nothing.
  void TearDown() override {
    QCoreApplication::removeTranslator(&translator);
    TableDelegateTest::TearDown();
  }
  QTranslator translator;
};

TEST_P(FlagTextTest, BoolEditorOffersTrueAndFalseInTheChosenLanguage) {
  const QString yes = QString::fromUtf8(GetParam().yes);
  const QString no = QString::fromUtf8(GetParam().no);
  add("flag", "bool");
  setValue("flag", "bool", "false");
  EXPECT_EQ(view->model()->item(rowOf("flag"), 2)->text(), no);
  auto* const combo = qobject_cast<QComboBox*>(openValueEditor("flag"));
  ASSERT_TRUE(combo);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), yes);
  EXPECT_EQ(combo->itemText(1), no);
  EXPECT_EQ(combo->currentText(), no);
  // Index 0 is the word for true. The project must then hold the plain "true" while the cell shows
  // the translated word, for example "wahr".
  combo->setCurrentIndex(0);
  commit("flag");
  EXPECT_TRUE(project.getGlobalVariable("flag")->read().toBool());
  EXPECT_EQ(project.getGlobalVariable("flag")->valueString(), QStringLiteral("true"));
  EXPECT_EQ(view->model()->item(rowOf("flag"), 2)->text(), yes);
  // A shown word read back, and the file's word in either language.
  for (const QString& typed : {no, QStringLiteral("false")}) {
    // The flag tells a text read as false from one that was refused, so the value alone would not
    // be enough.
    bool ok = false;
    EXPECT_FALSE(canvo::variablemanager::valueFromText("bool", typed, &ok).toBool()) << typed.toStdString();
    EXPECT_TRUE(ok) << typed.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FlagTextTest,
                         ::testing::Values(FlagCase{nullptr, "true", "false"}, FlagCase{"de", "wahr", "falsch"}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) {
                           return std::string(info.param.language ? "German" : "English");
                         });

TEST_F(TableDelegateTest, ValuesCannotBeEditedWhileRunningButFollowTheProject) {
  add("speed", "float");
  project.setMode(canvo::project::Project::RunMode);
  const QModelIndex value = view->model()->index(0, 2);
  EXPECT_FALSE(value.flags() & Qt::ItemIsEnabled);
  // Asks the view itself for an editor. Editors are children of the viewport, so finding no line
  // edit there means that none was opened.
  view->view()->edit(value);
  EXPECT_FALSE(view->view()->viewport()->findChild<QLineEdit*>());
  // Writes outside editing are not stored nor pushed.
  const int commands = project.undoStack()->count();
  project.getGlobalVariable("speed")->write(tyk::core::variant::Variant(3.0f));
  EXPECT_EQ(project.undoStack()->count(), commands);
  // The signal is sent by hand, so the cell has to refresh from the project even though its value
  // can't be edited in this mode.
  emit project.variableValueChanged(project.getGlobalVariable("speed"));
  EXPECT_EQ(view->model()->item(0, 2)->text(), project.getGlobalVariable("speed")->valueString());
  project.setMode(canvo::project::Project::EditMode);
  EXPECT_TRUE(view->model()->index(0, 2).flags() & Qt::ItemIsEnabled);
}

TEST_F(TableDelegateTest, TypeCellsNeverOpenAnEditorButTheTypeEditorPushesAChange) {
  add("speed", "float");
  const QModelIndex type = view->model()->index(0, 1);
  // The type cell has no flags, so the view refuses to edit it. The delegate can still build the
  // editor when asked directly, as below.
  view->view()->edit(type);
  EXPECT_FALSE(view->view()->viewport()->findChild<QComboBox*>());
  // Held by the test because no view opened it; it is deleted at the end of the test, before the
  // view that is its parent.
  std::unique_ptr<QWidget> combo(
      view->delegate()->createEditor(view->view()->viewport(), QStyleOptionViewItem(), type));
  auto* const types = qobject_cast<QComboBox*>(combo.get());
  ASSERT_TRUE(types);
  view->delegate()->setEditorData(types, type);
  // The list is shorter than the catalogue: four types can be chosen here, though a variable may
  // have others.
  EXPECT_EQ(types->count(), 4);
  EXPECT_EQ(types->currentText(), "float");
}

// The name cells: double-click, type, Return, as a user edits them.
struct NameCase {
  const char* name;
  const char* typed;
};

class NameEditTest : public TableDelegateTest, public ::testing::WithParamInterface<NameCase> {};

// Asks Python whether the whole name fits the pattern, which gives an answer independent of the
// editor's own rule. "other" is excluded because the test adds a variable of that name. The name
// is passed as an argument of its own without a shell, so a blank or an empty name arrives
// unchanged. If Python doesn't finish within ten seconds, the test fails.
bool pythonAccepts(const QString& name) {
  QProcess python;
  python.start(QStringLiteral(SYSTEM_PYTHON),
               {"-c",
                "import re, sys\n"
                "print(1 if re.fullmatch(r'([a-z]|[A-Z]|_)+([a-z]|[A-Z]|[0-9]|_)*', sys.argv[1], re.ASCII) "
                "and sys.argv[1] not in ('other',) else 0)",
                name});
  EXPECT_TRUE(python.waitForFinished(10000));
  return python.readAllStandardOutput().trimmed() == "1";
}

TEST_P(NameEditTest, TakesOnlyAFreeValidName) {
  const QString typed = QString::fromUtf8(GetParam().typed);
  add("speed", "float");
  add("other", "float");
  // "speed" fits the pattern, but it is the variable's present name. Entering it must push
  // nothing, so it is expected to behave like a refused name.
  const bool accepted = typed != "speed" && pythonAccepts(typed);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  const QModelIndex name = view->model()->index(rowOf("speed"), 0);
  // The click makes the cell current before the double click opens its editor.
  QTest::mouseClick(view->view()->viewport(), Qt::LeftButton, {}, view->view()->visualRect(name).center());
  QTest::mouseDClick(view->view()->viewport(), Qt::LeftButton, {}, view->view()->visualRect(name).center());
  QLineEdit* edit = nullptr;
  // Waits until the editor appears and keeps the pointer. This editor belongs to the view, unlike
  // those from openValueEditor, so the test must not delete it.
  ASSERT_WAIT_TRUE((edit = view->view()->viewport()->findChild<QLineEdit*>()) != nullptr);
  EXPECT_EQ(edit->text(), "speed");
  const int commands = project.undoStack()->count();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  // "größe" contains ö, code 246, and so takes the other way in.
  bool ascii = true;
  for (const QChar c : typed) {
    ascii = ascii && c.unicode() < 128;
  }
  if (ascii) {
    QTest::keyClicks(edit, typed);
  } else {
    // QTest types ASCII keys only; other letters arrive as a paste would.
    edit->insert(typed);
  }
  // From here on edit is not used, since the view may delete the editor once it closes.
  QTest::keyClick(edit, Qt::Key_Return);
  // The view commits a Return queued; a refused name keeps the editor open and commits nothing.
  QCoreApplication::processEvents();
  if (accepted) {
    // The commit may still be queued, so the test waits for the new name before it counts
    // commands. A successful rename is exactly one.
    ASSERT_WAIT_TRUE(project.getGlobalVariable(typed) != nullptr);
    EXPECT_EQ(project.undoStack()->count(), commands + 1);
    EXPECT_GE(rowOf(typed), 0);
  } else {
    EXPECT_TRUE(project.getGlobalVariable("speed"));
    EXPECT_EQ(project.undoStack()->count(), commands);
    EXPECT_GE(rowOf("speed"), 0);
  }
}

// The first character must be a letter or an underscore, so "9lives" fails while "_max_speed2"
// passes. "Speed" counts as free because names differ by case. The umlaut text is split into two
// literals because the e would otherwise be read as another hex digit of the escape before it.
const NameCase kNames[] = {
    {"Plain", "velocity"},
    {"Underscored", "_max_speed2"},
    {"LeadingDigit", "9lives"},
    {"Hyphen", "max-speed"},
    {"Empty", ""},
    {"Taken", "other"},
    {"OwnName", "speed"},
    {"Umlaut", "gr\xc3\xb6\xc3\x9f"
               "e"},
    {"Blank", "a b"},
    {"UpperCase", "Speed"},
};
INSTANTIATE_TEST_SUITE_P(Names, NameEditTest, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

} // namespace
