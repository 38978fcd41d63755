// The file block dialogs as real windows on the X server of the Xvfb fixture, opened by the
// editor's unit dialog on blocks of a real diagram: a path typed into the value reader with the
// completer's popup shown and an entry taken from it with keys; Qt's own file and folder choosers
// driven by keys; the image reader showing the test picture of a running program. Each dialog's
// picture (and each chooser's and popup's) is grabbed from the X server, kept as a test artefact
// and checked. Every wait ends within 5 s; a chooser that stays open is closed, so the test fails
// instead of hanging.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <memory>
#include <string>

#include "ModelFixture.h"
#include "WindowTestSupport.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace filewindowtest {
namespace {

using canvo::sdf::model::ActorItemPtr;
using canvo::sdf::unitdialog::UnitDialog;

const int WaitMs = 5000;

/// What a chooser answered: whether one opened, its title, and whether it closed by itself.
struct Chooser {
  bool opened = false;
  QString title;
  bool closed = false;
};

/// The screen's pixels inside the rectangle (global coordinates).
QImage screenArea(const QRect& area) {
  QApplication::processEvents();
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage();
}

/// Every dialog window still shown goes, so that a test waiting on one ends.
void closeDialogs() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QDialog* shown = qobject_cast<QDialog*>(window);
    if (shown && shown->isVisible()) {
      shown->reject();
    }
  }
}

/// Answers the next modal file chooser as a person does with the keyboard: the path typed into
/// its file name field, the field's completion popup closed with Escape, then Return. The
/// chooser's picture is saved as `picture`. A chooser still open after 5 s is rejected.
void answerChooser(const QString& path, const QString& picture, Chooser* seen) {
  QTimer::singleShot(0, [=] {
    QFileDialog* box = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
              return box && box->isVisible();
            },
            WaitMs)) {
      closeDialogs();
      return;
    }
    QPointer<QFileDialog> guard(box);
    seen->opened = true;
    seen->title = box->windowTitle();
    static_cast<void>(QTest::qWaitForWindowExposed(box, WaitMs));
    QLineEdit* name = box->findChild<QLineEdit*>("fileNameEdit");
    if (!name) {
      box->reject();
      return;
    }
    xvfbtest::saveWindowPicture(box, picture);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, path);
    // The popup takes Return for itself: it goes first, as a person closes it before confirming.
    QCompleter* completer = name->completer();
    if (completer && completer->popup()->isVisible()) {
      QTest::keyClick(completer->popup(), Qt::Key_Escape);
    }
    // A chooser that refuses the name opens a message box of its own inside this key press.
    QTimer::singleShot(WaitMs, box, &closeDialogs);
    QTest::keyClick(name, Qt::Key_Return);
    seen->closed = QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, WaitMs);
    if (guard && guard->isVisible()) {
      guard->reject();
    }
  });
}

class FileDialogWindowTest : public modeltest::ModelFixture {
public:
  void SetUp() override {
    ModelFixture::SetUp();
    ASSERT_EQ("xcb", QGuiApplication::platformName().toStdString());
    // Qt's own choosers, whatever desktop the machine has: the test drives their widgets.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    scene = canvo::sdf::schematic::Model::create(model);
    QDir().mkpath(artefacts);
    for (const char* file : {"alpha.txt", "Beta.txt", "beta.dat"}) {
      QFile f(folder.filePath(file));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir("Alpha"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("gamma"));
  }
  void TearDown() override {
    delete dialog.data();
    if (project.execution() && project.getExecutionState() != morlin::sim::ExecutionState::TERMINATED) {
      project.terminateAction()->trigger();
      static_cast<void>(
          QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, WaitMs));
    }
    scene.reset();
    ModelFixture::TearDown();
  }

  /// The block's dialog as the diagram's tab opens it, a window of its own on the X server.
  QWidget* open(const ActorItemPtr& block) {
    dialog = new UnitDialog(QStringLiteral("UnitDialog_1"), scene, block->index(), nullptr);
    dialog->resize(560, 520);
    dialog->move(20, 40);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, WaitMs));
    dialog->raise();
    dialog->activateWindow();
    // Without a window manager the window may stay inactive; keys go to the widgets themselves.
    static_cast<void>(QTest::qWaitForWindowActive(dialog, 2000));
    EXPECT_TRUE(dialog->pluginDialog()) << "the block's plug-in dialog is embedded";
    return dialog->pluginDialog();
  }

  void click(QWidget* plugin, const char* button) {
    auto* const found = plugin->findChild<QPushButton*>(button);
    ASSERT_TRUE(found && found->isEnabled()) << button;
    QTest::mouseClick(found, Qt::LeftButton, Qt::NoModifier, found->rect().center());
  }

  std::string input(const ActorItemPtr& block, const char* name) const {
    return block->getActor()->readInput(name).toString();
  }

  QString artefact(const char* name) const { return artefacts + "/" + name + ".png"; }

  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS "/file_dialogs");
  canvo::sdf::schematic::ModelPtr scene;
  QPointer<UnitDialog> dialog;
  QTemporaryDir folder;
};

TEST_F(FileDialogWindowTest, ValueReaderPathTypedWithTheCompleterPopupShownAndAnEntryTakenByKeys) {
  const ActorItemPtr block = addBlock("TYK GmbH Value Reader", "Value Reader");
  ASSERT_TRUE(block);
  QUndoStack& stack = *project.undoStack();
  stack.clear();
  QWidget* const plugin = open(block);
  ASSERT_TRUE(plugin);
  QLineEdit* const file = plugin->findChild<QLineEdit*>("file");
  ASSERT_TRUE(file && file->completer());
  const QString typed = folder.path() + "/b";
  ASSERT_NO_FATAL_FAILURE(xvfbtest::typeInto(file, typed, false));
  EXPECT_EQ(typed.toStdString(), input(block, "file")) << "written at every key";
  EXPECT_EQ(typed.size(), stack.count()) << "one undo step per key";

  QAbstractItemView* const popup = file->completer()->popup();
  ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, WaitMs)) << "the completer's popup shows";
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->completer()->completionCount() == 2; }, WaitMs))
      << "beta.dat and Beta.txt, whatever their case";
  // The field with the popup below it, as the screen shows them.
  const QRect field(file->mapToGlobal(QPoint(0, 0)), file->size());
  const QRect shown = field.united(QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size()));
  const QImage picture = screenArea(shown);
  EXPECT_GT(xvfbtest::colourCount(picture), 8);
  EXPECT_GT(unitdialogtest::darkPixels(
                picture.copy(0, field.height(), picture.width(), picture.height() - field.height())),
            20)
      << "the popup's entries are drawn";
  EXPECT_TRUE(picture.save(artefact("valuereader_completer")));

  // The second entry (files first, names in any case: beta.dat, Beta.txt) taken with keys.
  QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, WaitMs));
  EXPECT_EQ(folder.filePath("Beta.txt").toStdString(), file->text().toStdString());
  EXPECT_EQ(folder.filePath("Beta.txt").toStdString(), input(block, "file"));
  xvfbtest::saveWindowPicture(dialog, artefact("valuereader"));
}

struct ChooserCase {
  const char* name;
  const char* type;
  const char* variant;
  const char* button;
  const char* title;
  /// The name typed into the chooser, in the test's folder.
  const char* chosen;
  /// The input written and the line showing it.
  const char* input;
  const char* field;
};

void PrintTo(const ChooserCase& c, std::ostream* out) { *out << c.name; }

class FileChooserWindowTest : public FileDialogWindowTest,
                              public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(FileChooserWindowTest, QtsOwnChooserDrivenByKeysWritesTheChoiceAsOneUndoStep) {
  const ChooserCase& row = GetParam();
  const ActorItemPtr block = addBlock(row.type, row.variant);
  ASSERT_TRUE(block);
  QUndoStack& stack = *project.undoStack();
  stack.clear();
  QWidget* const plugin = open(block);
  ASSERT_TRUE(plugin);
  const QString chosen = folder.filePath(row.chosen);
  const QString name = QString(row.name).toLower();
  const QString entries = QDir(folder.path()).entryList().join(' ');
  Chooser seen;
  answerChooser(chosen, artefact(qPrintable(name + "_chooser")), &seen);
  ASSERT_NO_FATAL_FAILURE(click(plugin, row.button));
  EXPECT_TRUE(seen.opened) << "Qt's own chooser opened";
  EXPECT_EQ(row.title, seen.title.toStdString());
  EXPECT_TRUE(seen.closed) << "Return confirmed the typed name";
  EXPECT_EQ(chosen.toStdString(), input(block, row.input));
  EXPECT_EQ(1, stack.count()) << "the choice is one undo step";
  EXPECT_EQ(chosen.toStdString(), plugin->findChild<QLineEdit*>(row.field)->text().toStdString());
  EXPECT_EQ(entries.toStdString(), QDir(folder.path()).entryList().join(' ').toStdString())
      << "choosing makes nothing";
  xvfbtest::saveWindowPicture(dialog, artefact(qPrintable(name)));
}

const ChooserCase chooserCases[] = {
    {"ValueReader", "TYK GmbH Value Reader", "Value Reader", "fileButton", "Choose file to read data",
     "alpha.txt", "file", "file"},
    // A file that does not exist yet.
    {"ValueWriter", "TYK GmbH Value Writer", "Value Writer", "fileButton", "Choose file to store data",
     "new values.txt", "file", "file"},
    {"ImageReader", "TYK GmbH Image Reader", "Image Reader", "dirButton",
     "Choose directory containing images", "Alpha", "directory", "dir"},
    {"ImageWriter", "TYK GmbH Image Writer", "Image Writer", "dirButton", "Choose directory storing images",
     "gamma", "directory", "dir"},
};

INSTANTIATE_TEST_SUITE_P(Choosers, FileChooserWindowTest, ::testing::ValuesIn(chooserCases),
                         [](const ::testing::TestParamInfo<ChooserCase>& info) {
                           return std::string(info.param.name);
                         });

/// Whether the row of the picture holds a run of at least `least` pixels near the colour.
bool hasRun(const QImage& picture, int y, QRgb colour, int least) {
  int run = 0;
  for (int x = 0; x < picture.width(); ++x) {
    const QColor c = picture.pixelColor(x, y);
    const bool near = std::abs(c.red() - qRed(colour)) < 40 && std::abs(c.green() - qGreen(colour)) < 40 &&
                      std::abs(c.blue() - qBlue(colour)) < 40;
    run = near ? run + 1 : 0;
    if (run >= least) {
      return true;
    }
  }
  return false;
}

TEST_F(FileDialogWindowTest, ImageReaderShowsTheTestPictureOfARun) {
  const ActorItemPtr block = addBlock("TYK GmbH Image Reader", "Image Reader");
  ASSERT_TRUE(block);
  QUndoStack& stack = *project.undoStack();
  stack.clear();
  QWidget* const plugin = open(block);
  ASSERT_TRUE(plugin);
  auto* const test = plugin->findChild<QCheckBox*>("test");
  ASSERT_TRUE(test);
  test->setFocus();
  QTest::keyClick(test, Qt::Key_Space);
  ASSERT_TRUE(block->getActor()->readInput("test").toBool());
  EXPECT_EQ(1, stack.count());

  project.setActiveProgram(model);
  project.startAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return project.getExecutionState() == morlin::sim::ExecutionState::RUNNING; }, WaitMs));
  auto* const view = plugin->findChild<tyk::qt::gui::widgets::ImageView*>();
  ASSERT_TRUE(view);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->imageRect().isEmpty(); }, WaitMs)) << "a picture arrives";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !plugin->findChild<QLineEdit*>("prefix")->isEnabled(); }, WaitMs))
      << "the run's settings are locked while it runs";
  EXPECT_FALSE(plugin->findChild<QLineEdit*>("dir")->isEnabled());
  EXPECT_FALSE(plugin->findChild<QPushButton*>("dirButton")->isEnabled());
  EXPECT_TRUE(test->isEnabled());
  EXPECT_TRUE(plugin->findChild<QPushButton*>("openButton")->isEnabled());

  // The picture as the X server shows it: the red dot's row (y 50 of 240), the green dot's
  // (100) and the blue dot's (150), white below the dots (220).
  const QRect image = view->imageRect();
  const QRect area(view->mapToGlobal(image.topLeft()), image.size());
  const int least = std::max(4, image.width() * 20 / 320);
  QImage picture;
  const bool dots = QTest::qWaitFor(
      [&] {
        picture = screenArea(area);
        return hasRun(picture, picture.height() * 50 / 240, qRgb(255, 0, 0), least) &&
               hasRun(picture, picture.height() * 100 / 240, qRgb(0, 255, 0), least) &&
               hasRun(picture, picture.height() * 150 / 240, qRgb(0, 0, 255), least);
      },
      WaitMs);
  EXPECT_TRUE(dots) << "the test picture's red, green and blue dots are shown";
  EXPECT_TRUE(hasRun(picture, picture.height() * 220 / 240, qRgb(255, 255, 255), picture.width() - 2))
      << "white below the dots";
  EXPECT_TRUE(picture.save(artefact("imagereader_test_picture_view")));
  xvfbtest::saveWindowPicture(dialog, artefact("imagereader_running"));

  project.terminateAction()->trigger();
  ASSERT_TRUE(
      QTest::qWaitFor([this] { return project.getMode() == canvo::project::Project::EditMode; }, WaitMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return plugin->findChild<QLineEdit*>("prefix")->isEnabled(); }, WaitMs))
      << "unlocked when the run ends";
}

} // namespace
} // namespace filewindowtest
