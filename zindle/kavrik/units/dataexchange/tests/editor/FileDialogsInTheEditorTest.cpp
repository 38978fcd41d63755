// The file block dialogs on blocks of a real diagram in the editor's model, wired as the editor
// wires them: every write a key or click makes is one undo step; undo gives back the saved project
// from before the write and the dialog shows the old value without writing it again (Redo stays
// offered); redo gives back the saved project from after it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>

#include "ModelFixture.h"
#include "kavrik/units/dataexchange/blk_dataexchange_imagereader_gui/ImageReader.h"
#include "kavrik/units/dataexchange/blk_dataexchange_imagewriter_gui/ImageWriter.h"
#include "kavrik/units/dataexchange/blk_dataexchange_valuereader_gui/ValueReader.h"
#include "kavrik/units/dataexchange/blk_dataexchange_valuewriter_gui/ValueWriter.h"
// Last: its namespace morlin::sdf::plugin would hide the contract's for headers after it.
#include "morlin/sdf/plugin/UnitDelegateImpl.h"

namespace fileeditortest {
namespace {

using canvo::sdf::model::ActorItemPtr;
namespace dialog = kavrik::units::dataexchange::dialog;
typedef std::function<plugin::gui::UnitWidget*(plugin::gui::UnitDelegate&)> Maker;

template <class Dialog> Maker make() {
  return [](plugin::gui::UnitDelegate& delegate) { return new Dialog(delegate); };
}

/// A key pressed in the named child of the dialog, which takes the focus first.
std::function<void(QWidget&)> key(const char* child, Qt::Key pressed) {
  return [=](QWidget& dialog) {
    QWidget* target = dialog.findChild<QWidget*>(child);
    ASSERT_TRUE(target) << child;
    target->setFocus();
    QTest::keyClick(target, pressed);
  };
}

/// One character typed at the end of the named line, then `finish` (none: Qt::Key_unknown).
std::function<void(QWidget&)> typeAtEnd(const char* child, const char* text,
                                        Qt::Key finish = Qt::Key_unknown) {
  return [=](QWidget& dialog) {
    QLineEdit* line = dialog.findChild<QLineEdit*>(child);
    ASSERT_TRUE(line) << child;
    line->setFocus();
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, text);
    if (finish != Qt::Key_unknown) {
      QTest::keyClick(line, finish);
    }
  };
}

/// What the dialog shows in the named control: a line's text, a box's check state, a spin box's
/// value or a combo box's row.
std::string shown(QWidget& dialog, const char* child) {
  QWidget* widget = dialog.findChild<QWidget*>(child);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    return line->text().toStdString();
  }
  if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    return box->isChecked() ? "checked" : "unchecked";
  }
  if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    return std::to_string(spin->value());
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    return std::to_string(combo->currentIndex());
  }
  return "(no control " + std::string(child) + ")";
}

struct EditCase {
  const char* name;
  const char* type;
  const char* variant;
  Maker make;
  /// The control the user edits and the input that edit writes.
  const char* control;
  const char* input;
  std::function<void(QWidget&)> act;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

const EditCase editCases[] = {
    {"ValueReaderFileTyped", "TYK GmbH Value Reader", "Value Reader", make<dialog::ValueReader>(), "file",
     "file", typeAtEnd("file", "x")},
    {"ValueWriterFileTyped", "TYK GmbH Value Writer", "Value Writer", make<dialog::ValueWriter>(), "file",
     "file", typeAtEnd("file", "x")},
    {"ValueWriterAppendToggled", "TYK GmbH Value Writer", "Value Writer", make<dialog::ValueWriter>(),
     "append", "append", key("append", Qt::Key_Space)},
    {"ImageReaderPrefixConfirmed", "TYK GmbH Image Reader", "Image Reader", make<dialog::ImageReader>(),
     "prefix", "prefix", typeAtEnd("prefix", "img", Qt::Key_Return)},
    {"ImageReaderFolderLeftWithTab", "TYK GmbH Image Reader", "Image Reader", make<dialog::ImageReader>(),
     "dir", "directory", typeAtEnd("dir", "/no/such/folder", Qt::Key_Tab)},
    {"ImageReaderTestToggled", "TYK GmbH Image Reader", "Image Reader", make<dialog::ImageReader>(), "test",
     "test", key("test", Qt::Key_Space)},
    {"ImageWriterFolderTyped", "TYK GmbH Image Writer", "Image Writer", make<dialog::ImageWriter>(), "dir",
     "directory", typeAtEnd("dir", "d")},
    {"ImageWriterPrefixTyped", "TYK GmbH Image Writer", "Image Writer", make<dialog::ImageWriter>(), "prefix",
     "prefix", typeAtEnd("prefix", "c")},
    {"ImageWriterZerosStepped", "TYK GmbH Image Writer", "Image Writer", make<dialog::ImageWriter>(),
     "numzeros", "numzeros", key("numzeros", Qt::Key_Up)},
    {"ImageWriterFormatPicked", "TYK GmbH Image Writer", "Image Writer", make<dialog::ImageWriter>(),
     "format", "format", key("format", Qt::Key_Down)},
};

class FileDialogsInTheEditorTest : public modeltest::ModelFixture,
                                   public ::testing::WithParamInterface<EditCase> {};

TEST_P(FileDialogsInTheEditorTest, AWriteIsOneUndoStepThatUndoAndRedoTakeBackAndBringAgain) {
  const EditCase& row = GetParam();
  const ActorItemPtr block = addBlock(row.type, row.variant);
  ASSERT_TRUE(block);
  QUndoStack& stack = *project.undoStack();
  stack.clear();

  // The editor's wiring: model changes reach the dialog at once, its writes are the block
  // item's undoable edits.
  morlin::sdf::plugin::UnitDelegateImpl delegate(block->getActor());
  delegate.setGuiCallback(block.get());
  std::unique_ptr<plugin::gui::UnitWidget> made(row.make(delegate));
  made->translate();
  made->resize(520, 420);
  made->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(made.get(), 5000));
  made->activateWindow();
  QApplication::setActiveWindow(made.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(made.get(), 5000));
  EXPECT_EQ(0, stack.count()) << "opening the dialog records nothing";
  const QByteArray before = project.saveToMem();
  const std::string shownBefore = shown(*made, row.control);

  row.act(*made);
  QApplication::processEvents();
  ASSERT_EQ(1, stack.count()) << "one undo step";
  EXPECT_TRUE(stack.text(0).contains(QString("\"%1\"").arg(row.input))) << stack.text(0).toStdString();
  const QByteArray after = project.saveToMem();
  EXPECT_NE(before, after) << "the write reached the block";
  const std::string shownAfter = shown(*made, row.control);
  EXPECT_NE(shownBefore, shownAfter);

  stack.undo();
  QApplication::processEvents();
  EXPECT_EQ(before, project.saveToMem()) << "undo restores the project";
  EXPECT_EQ(shownBefore, shown(*made, row.control)) << "the dialog shows the value undo brought back";
  EXPECT_EQ(1, stack.count()) << "the value shown again is not written again";
  EXPECT_TRUE(stack.canRedo()) << "Redo is still offered";

  stack.redo();
  QApplication::processEvents();
  EXPECT_EQ(after, project.saveToMem()) << "redo makes the edit again";
  EXPECT_EQ(shownAfter, shown(*made, row.control));
  EXPECT_EQ(1, stack.count());
  EXPECT_EQ(1, stack.index());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogsInTheEditorTest, ::testing::ValuesIn(editCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
} // namespace fileeditortest
