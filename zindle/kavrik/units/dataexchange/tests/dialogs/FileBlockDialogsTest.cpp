// The file block dialogs on a fake editor: what they read, register and show when built, what
// the user's keys, clicks and choices in the file dialogs write, that values arriving through the
// histories are shown without being written back, and which controls a run disables. A PNG of
// each dialog goes to the test artefacts. Runs on the offscreen platform.
#include <dlfcn.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImageWriter>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "kavrik/units/dataexchange/blk_dataexchange_imagereader_gui/ImageReader.h"
#include "kavrik/units/dataexchange/blk_dataexchange_imagewriter_gui/ImageWriter.h"
#include "kavrik/units/dataexchange/blk_dataexchange_valuereader_gui/ValueReader.h"
#include "kavrik/units/dataexchange/blk_dataexchange_valuewriter_gui/ValueWriter.h"
#include "plugin/gui/Interface.h"
#include "tyk/core/Color.h"
#include "tyk/core/StringList.h"
#include "tyk/core/image/Painter.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace {

using blocktest::DialogHarness;
typedef tyk::core::variant::Variant Variant;
namespace dialog = kavrik::units::dataexchange::dialog;
using tyk::qt::gui::widgets::ImageView;

/// Records the URLs the dialogs ask the desktop to open.
class UrlRecorder : public QObject {
  Q_OBJECT
public slots:
  // The desktop services call this through the meta-object system by the name given to
  // setUrlHandler, so it must remain a slot called "open" that takes a QUrl.
  void open(const QUrl& url) { urls.push_back(url); }

public:
  std::vector<QUrl> urls;
};

// The registered names as a set, so that tests compare them without regard to order. On the way
// each is checked to have been registered with depth 1.
std::set<std::string> keys(const plugin::gui::Delegate::DepthMap& depths) {
  std::set<std::string> names;
  for (const auto& depth : depths) {
    EXPECT_EQ(depth.second, 1u) << depth.first;
    names.insert(depth.first);
  }
  return names;
}

// Brings a dialog to a fixed size and waits until it is exposed and active, since the key tests
// depend on focus. A failed ASSERT leaves only this function; the calling test goes on.
void show(QWidget& widget, const char* name) {
  widget.resize(520, 420);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
  // Focus moves between fields only in the active window.
  widget.activateWindow();
  QApplication::setActiveWindow(&widget);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&widget, 5000));
  EXPECT_TRUE(DialogHarness::screenshot(widget, BLOCK_DIALOG_ARTEFACTS, name));
}

// Finds a control by its object name, which makes those names part of what the dialogs must keep.
// A missing one is reported but still returned as null, because ASSERT cannot be used in a
// function that returns a value.
template <class T> T* child(QWidget& parent, const char* name) {
  T* found = parent.findChild<T*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Texts come in the order of findChildren, so the expected lists also fix the order in which a
// dialog creates its labels.
std::vector<std::string> labels(QWidget& widget) {
  std::vector<std::string> texts;
  for (QLabel* label : widget.findChildren<QLabel*>()) {
    texts.push_back(label->text().toStdString());
  }
  return texts;
}

/// Answers the next modal file dialog: checks its title, then types `path` into its file name
/// field and presses Return, or presses Escape for an empty path.
void answerFileDialog(const QString& title, const QString& path, bool* seen) {
  // The call has to come before the click that opens the dialog: that click does not return until
  // the dialog is closed, and the zero timer fires inside the dialog's own event loop. Everything
  // is captured by value because the lambda runs after this function has returned; `seen` must
  // point to something that outlives the dialog.
  QTimer::singleShot(0, [=] {
    QFileDialog* box = nullptr;
    // The condition assigns as it tests: box stays null until the active modal widget is a file
    // dialog.
    if (!QTest::qWaitFor(
            [&] { return (box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); }, 5000)) {
      ADD_FAILURE() << "no file dialog";
      // Whatever modal window there is goes, so that the test ends.
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (QDialog* other = qobject_cast<QDialog*>(window)) {
          other->reject();
        }
      }
      return;
    }
    *seen = box->windowTitle() == title;
    // With no path the dialog is cancelled, but its title has been checked by then.
    if (path.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Escape);
      return;
    }
    // This is the object name inside Qt's own file dialog. When it is absent the dialog is
    // rejected, and the caller notices through the input that was not written.
    QLineEdit* name = box->findChild<QLineEdit*>("fileNameEdit");
    if (!name) {
      box->reject();
      return;
    }
    name->setFocus();
    // Typing replaces whatever name the dialog proposed.
    name->selectAll();
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
  });
}

// One plugin library: its file name without "lib" and ".so", the unit type it serves and the name
// its interface reports.
struct Library {
  const char* name;
  const char* typeId;
  const char* pluginName;
};

class FileBlockGuiLibraryTest : public testing::TestWithParam<Library> {};

TEST_P(FileBlockGuiLibraryTest, ServesItsDialogOnlyAndAnswersProbes) {
  const std::string path = std::string(VANTEL_BIN_DIR) + "/lib" + GetParam().name + ".so";
  // RTLD_NOW makes an unresolved symbol fail here instead of at its first call, and RTLD_LOCAL
  // keeps the library's symbols from being used to resolve those of libraries loaded later. The
  // handle is left open, so the interface's code stays mapped.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // dlsym returns an untyped address, so nothing checks this signature against the library; the
  // two have to be kept equal by hand.
  typedef void (*Entry)(plugin::gui::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(library, "pluginGuiInterface"));
  ASSERT_NE(entry, nullptr);
  // Starts as null so that an entry function that sets nothing is noticed below.
  plugin::gui::Interface* interface = nullptr;
  entry(interface);
  ASSERT_NE(interface, nullptr);
  EXPECT_STREQ(interface->info().vendor(), "TYK GmbH");
  EXPECT_STREQ(interface->info().name(), GetParam().pluginName);
  DialogHarness harness;
  plugin::gui::UnitWidget* widget =
      interface->loadUnitWidget(GetParam().typeId, "dialog", harness.delegate(), false);
  ASSERT_NE(widget, nullptr);
  EXPECT_NE(dynamic_cast<plugin::gui::UnitDialog*>(widget), nullptr);
  // The caller owns the widget and deletes it while the harness whose delegate it was given is
  // still alive.
  delete widget;
  // A harness of its own, so that the calls recorded for the real dialog above do not hide what
  // the probe does.
  DialogHarness probe;
  // With the last argument true the library is only asked whether it has such a widget. The answer
  // is compared with null and not used as a widget.
  EXPECT_NE(interface->loadUnitWidget(GetParam().typeId, "dialog", probe.delegate(), true), nullptr);
  EXPECT_TRUE(probe.host().calls.empty()) << "a probe makes nothing";
  // Null is the answer both for a known type with another kind of widget and for a type that
  // belongs to another library.
  EXPECT_EQ(interface->loadUnitWidget(GetParam().typeId, "schematic", harness.delegate(), false), nullptr);
  EXPECT_EQ(interface->loadUnitWidget("TYK GmbH Basic Addition", "dialog", harness.delegate(), false),
            nullptr);
}

const Library libraries[] = {
    {"blk_dataexchange_valuereader_gui", "TYK GmbH Value Reader", "Value Reader"},
    {"blk_dataexchange_valuewriter_gui", "TYK GmbH Value Writer", "Value Writer"},
    {"blk_dataexchange_imagereader_gui", "TYK GmbH Image Reader", "Image Reader"},
    {"blk_dataexchange_imagewriter_gui", "TYK GmbH Image Writer", "Image Writer"},
};

INSTANTIATE_TEST_SUITE_P(Libraries, FileBlockGuiLibraryTest, testing::ValuesIn(libraries),
                         [](const testing::TestParamInfo<Library>& info) {
                           // Test names may hold only letters, digits and underscores. The library
                           // names fit that; the type ids with their spaces would not.
                           return std::string(info.param.name);
                         });

/// A folder holding "Beta.txt", "alpha.txt", "beta.dat" and the folders "Alpha" and "gamma".
class FileBlockDialogTest : public testing::Test {
protected:
  void SetUp() override {
    // The mixed case is deliberate: sorted by character code "Beta.txt" would come before
    // "alpha.txt", so the expected order shows that case is ignored.
    for (const char* file : {"Beta.txt", "alpha.txt", "beta.dat"}) {
      QFile f(folder.filePath(file));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir("Alpha"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("gamma"));
    // From here on file URLs go to the recorder, so no test opens a real file manager.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
  }
  // The recorder dies with the fixture, so the handler is removed while the object still exists.
  void TearDown() override { QDesktopServices::unsetUrlHandler("file"); }

  /// The completions the line edit's completer offers for `typed`, as the user sees them.
  QStringList completions(QLineEdit* edit, const QString& typed) {
    edit->setFocus();
    edit->selectAll();
    // Real key events are needed: a QCompleter reacts to typed text, not to text set by the
    // program.
    QTest::keyClicks(edit, typed);
    QCompleter* completer = edit->completer();
    QStringList shown;
    // A field without a completer gives an empty list, which the caller's comparison then reports.
    if (!completer) {
      return shown;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return completer->popup()->isVisible(); }, 5000))
        << "no completion popup";
    for (int row = 0; row < completer->completionCount(); ++row) {
      // currentCompletion() belongs to the current row, so each row is made current before it is
      // read. Only the last part of the path is kept: "/tmp/x/alpha.txt" becomes "alpha.txt".
      completer->setCurrentRow(row);
      shown << QFileInfo(completer->currentCompletion()).fileName();
    }
    // Closed so that the next call waits for a popup of its own and does not find this one still
    // open.
    QTest::keyClick(completer->popup(), Qt::Key_Escape);
    return shown;
  }

  QTemporaryDir folder;
  UrlRecorder recorder;
};

TEST_F(FileBlockDialogTest, ValueReaderWritesTheFileAtEveryKeyAndShowsTheStep) {
  DialogHarness harness;
  // The value is on the host before the dialog exists, because the dialog reads it during
  // construction.
  harness.host().inputs["file"] = Variant(std::string("/old/values.txt"));
  dialog::ValueReader dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty()) << "construction writes nothing";
  EXPECT_EQ(keys(harness.delegate().inputDepths()), std::set<std::string>{"file"});
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()), (std::set<std::string>{"step", "running"}));
  EXPECT_EQ(labels(dialog), (std::vector<std::string>{"File:", "Step:"}));
  QLineEdit* file = child<QLineEdit>(dialog, "file");
  QPushButton* button = child<QPushButton>(dialog, "fileButton");
  EXPECT_EQ(file->text(), "/old/values.txt");
  EXPECT_FALSE(button->icon().isNull());
  show(dialog, "valuereader");

  file->setFocus();
  file->selectAll();
  // Two keys give two writes: the first replaces the selected text with "/", the second makes it
  // "/v".
  QTest::keyClicks(file, "/v");
  EXPECT_EQ(harness.writtenInputNames(), (std::vector<std::string>{"file", "file"}));
  EXPECT_EQ(harness.writtenInputs().back().second.toString(), "/v");

  harness.forget();
  // The three lists are inputs, outputs and state variables, in this order.
  harness.update(dialog, {{"file", Variant(std::string("/from/run.txt"))}}, {}, {{"step", Variant(42u)}});
  // The field now shows another text, yet nothing went back. Writing has to hang on the user's
  // edits and not on every change of the text, or each value from a run would return as a new
  // input.
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(file->text(), "/from/run.txt");
  EXPECT_EQ(child<QLCDNumber>(dialog, "step")->intValue(), 42);

  // Only "running" is sent; the file and the step keep what they showed.
  harness.update(dialog, {}, {}, {{"running", Variant(true)}});
  EXPECT_FALSE(file->isEnabled());
  EXPECT_FALSE(button->isEnabled());
  harness.update(dialog, {}, {}, {{"running", Variant(false)}});
  EXPECT_TRUE(file->isEnabled());
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(FileBlockDialogTest, PathCompletersOfferFilesBeforeFoldersWithoutDotsAndFolderCompletersFoldersOnly) {
  DialogHarness harness;
  dialog::ValueReader reader(harness.delegate());
  show(reader, "valuereader_completer");
  // Files come first and then folders, each group sorted without regard to case: "beta.dat" stands
  // before "Beta.txt" because d comes before t.
  EXPECT_EQ(completions(child<QLineEdit>(reader, "file"), folder.path() + "/"),
            (QStringList{"alpha.txt", "beta.dat", "Beta.txt", "Alpha", "gamma"}));
  EXPECT_EQ(completions(child<QLineEdit>(reader, "file"), folder.path() + "/b"),
            (QStringList{"beta.dat", "Beta.txt"}));
  // The capital A finds the lower-case "alpha.txt" as well, and the file still precedes the
  // folder.
  EXPECT_EQ(completions(child<QLineEdit>(reader, "file"), folder.path() + "/A"),
            (QStringList{"alpha.txt", "Alpha"}))
      << "case-insensitive";

  DialogHarness imageHarness;
  dialog::ImageReader images(imageHarness.delegate());
  show(images, "imagereader_completer");
  // The same folder as above, but its three files are left out.
  EXPECT_EQ(completions(child<QLineEdit>(images, "dir"), folder.path() + "/"),
            (QStringList{"Alpha", "gamma"}));
}

TEST_F(FileBlockDialogTest, ValueReaderFileChooserWritesTheChosenFileAndCancelWritesNothing) {
  DialogHarness harness;
  dialog::ValueReader dialog(harness.delegate());
  show(dialog, "valuereader_chooser");
  bool titled = false;
  // Armed before the click, which blocks until the dialog has been answered.
  answerFileDialog("Choose file to read data", folder.filePath("alpha.txt"), &titled);
  QTest::mouseClick(child<QPushButton>(dialog, "fileButton"), Qt::LeftButton);
  EXPECT_TRUE(titled);
  // Choosing a file gives a single write of the whole path, unlike typing, which writes at every
  // key.
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"file"});
  EXPECT_EQ(harness.writtenInputs()[0].second.toString(), folder.filePath("alpha.txt").toStdString());
  harness.forget();
  answerFileDialog("Choose file to read data", QString(), &titled);
  QTest::mouseClick(child<QPushButton>(dialog, "fileButton"), Qt::LeftButton);
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(FileBlockDialogTest, ValueWriterWritesFileAndAppendAndDisablesAllThreeWhileRunning) {
  DialogHarness harness;
  harness.host().inputs["file"] = Variant(std::string("/old/out.txt"));
  harness.host().inputs["append"] = Variant(true);
  dialog::ValueWriter dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(keys(harness.delegate().inputDepths()), (std::set<std::string>{"file", "append"}));
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()), (std::set<std::string>{"step", "running"}));
  EXPECT_EQ(labels(dialog), (std::vector<std::string>{"File:", "Append:", "Step:"}));
  QCheckBox* append = child<QCheckBox>(dialog, "append");
  EXPECT_TRUE(append->isChecked());
  show(dialog, "valuewriter");

  append->setFocus();
  // The box starts checked, so Space clears it and false is written.
  QTest::keyClick(append, Qt::Key_Space);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"append"});
  EXPECT_FALSE(harness.writtenInputs()[0].second.toBool());
  harness.forget();
  QLineEdit* file = child<QLineEdit>(dialog, "file");
  file->setFocus();
  // The cursor goes to the end first, so that the 2 is appended to "/old/out.txt" and one key
  // gives one write.
  QTest::keyClick(file, Qt::Key_End);
  QTest::keyClicks(file, "2");
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"file"});
  EXPECT_EQ(harness.writtenInputs()[0].second.toString(), "/old/out.txt2");

  harness.forget();
  // The box was cleared by the key above, so seeing it checked again shows that the update was
  // applied, and the empty list shows that it was not echoed.
  harness.update(dialog, {{"append", Variant(true)}}, {},
                 {{"step", Variant(7u)}, {"running", Variant(true)}});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_TRUE(append->isChecked());
  EXPECT_EQ(child<QLCDNumber>(dialog, "step")->intValue(), 7);
  for (QWidget* control : std::vector<QWidget*>{file, child<QPushButton>(dialog, "fileButton"), append}) {
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }

  // The run has to end first, since a disabled button would not react to the click.
  harness.update(dialog, {}, {}, {{"running", Variant(false)}});
  bool titled = false;
  answerFileDialog("Choose file to store data", folder.filePath("new.txt"), &titled);
  QTest::mouseClick(child<QPushButton>(dialog, "fileButton"), Qt::LeftButton);
  EXPECT_TRUE(titled);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"file"});
  EXPECT_EQ(harness.writtenInputs()[0].second.toString(), folder.filePath("new.txt").toStdString());
}

/// A picture in HSV whose channels, shown without conversion, read as the colour (200, 10, 30).
tyk::core::image::Image hsvPicture() {
  tyk::core::image::Image image(tyk::core::image::ImageInfo(8, 6, tyk::core::image::HSV));
  for (unsigned y = 0; y < 6; ++y) {
    for (unsigned x = 0; x < 8; ++x) {
      // Rows are addressed through step(), the bytes from one row to the next, which need not
      // equal 3 * 8 = 24. Pixel (2, 1) lies at step() + 6.
      unsigned char* p = image.data() + y * image.step() + 3 * x;
      // Read as hue, saturation and value these numbers mean a dark, almost grey colour, so a view
      // that converted them could not show the strong red that the tests look for.
      p[0] = 200;
      p[1] = 10;
      p[2] = 30;
    }
  }
  return image;
}

/// A picture like the test picture: a red dot at (100, 50) on white.
tyk::core::image::Image testPicture() {
  tyk::core::image::Image image(tyk::core::image::ImageInfo(320, 240, tyk::core::image::RGB));
  tyk::core::image::Painter painter(image);
  painter.fill(tyk::core::Color::white);
  painter.setPen(tyk::core::Color::red, 50);
  // The dot has to be large enough that its centre still shows pure red after the view has scaled
  // the picture; the image reader's test samples it there.
  painter.drawPoint(100, 50);
  return image;
}

TEST_F(FileBlockDialogTest, ImageReaderWritesWhenEditingFinishesAndShowsTheRunsOutputs) {
  DialogHarness harness;
  harness.host().inputs["prefix"] = Variant(std::string("img"));
  harness.host().inputs["directory"] = Variant(folder.path().toStdString());
  harness.host().inputs["test"] = Variant(false);
  dialog::ImageReader dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(keys(harness.delegate().inputDepths()), (std::set<std::string>{"directory", "prefix", "test"}));
  EXPECT_EQ(keys(harness.delegate().outputDepths()), (std::set<std::string>{"image", "files", "index"}));
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()), std::set<std::string>{"running"});
  EXPECT_EQ(labels(dialog), (std::vector<std::string>{"Prefix:", "Directory:"}));
  QCheckBox* test = child<QCheckBox>(dialog, "test");
  EXPECT_EQ(test->text(), "Test");
  QPushButton* open = child<QPushButton>(dialog, "openButton");
  EXPECT_EQ(open->toolTip(), "Open");
  ImageView* view = dialog.findChild<ImageView*>();
  ASSERT_NE(view, nullptr);
  show(dialog, "imagereader");

  QLineEdit* prefix = child<QLineEdit>(dialog, "prefix");
  prefix->setFocus();
  QTest::keyClick(prefix, Qt::Key_End);
  QTest::keyClicks(prefix, "_a");
  // This dialog holds the text back until editing ends, where the value reader and both writers
  // write at every key.
  EXPECT_TRUE(harness.writtenInputs().empty()) << "no write while typing";
  QTest::keyClick(prefix, Qt::Key_Return);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"prefix"});
  EXPECT_EQ(harness.writtenInputs()[0].second.toString(), "img_a");
  harness.forget();
  QLineEdit* dir = child<QLineEdit>(dialog, "dir");
  // The prefix field loses focus here, and a QLineEdit can then report the end of editing a second
  // time after Return. The empty list shows that an unchanged text is not written again.
  dir->setFocus();
  EXPECT_TRUE(harness.writtenInputs().empty()) << "leaving an unchanged field writes nothing";
  dir->selectAll();
  QTest::keyClicks(dir, folder.filePath("gamma"));
  // The completion popup may or may not have opened by now. If it is open it would receive the Tab
  // meant for the field, so it is closed first.
  if (dir->completer()->popup()->isVisible()) {
    QTest::keyClick(dir->completer()->popup(), Qt::Key_Escape);
  }
  EXPECT_TRUE(harness.writtenInputs().empty());
  QTest::keyClick(dir, Qt::Key_Tab);
  EXPECT_FALSE(dir->hasFocus());
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"directory"})
      << "focus leaving ends the edit";
  EXPECT_EQ(harness.writtenInputs()[0].second.toString(), folder.filePath("gamma").toStdString());
  harness.forget();
  test->setFocus();
  // The check box has no pending edit to finish: the toggle from false to true is written at once.
  QTest::keyClick(test, Qt::Key_Space);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"test"});
  EXPECT_TRUE(harness.writtenInputs()[0].second.toBool());

  harness.forget();
  tyk::core::StringList files;
  files.append("img_0.png");
  files.append("img_1.png");
  files.append("img_2.png");
  // The list and the index arrive in one update. Row 2 can be selected only once the three names
  // are in the list, so the dialog has to apply the files before the index.
  harness.update(dialog, {{"test", Variant(false)}},
                 {{"files", Variant(files)}, {"index", Variant(2)}, {"image", Variant(testPicture())}},
                 {{"running", Variant(true)}});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_FALSE(test->isChecked());
  QListWidget* list = child<QListWidget>(dialog, "files");
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), "img_1.png");
  EXPECT_EQ(list->currentRow(), 2);
  // The run locks the folder, its button and the prefix. The test box and the open button stay
  // usable, as the checks after the loop show.
  for (QWidget* control : std::vector<QWidget*>{dir, child<QPushButton>(dialog, "dirButton"), prefix}) {
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_TRUE(test->isEnabled());
  EXPECT_TRUE(open->isEnabled());

  harness.update(dialog, {}, {{"image", Variant(hsvPicture())}}, {});
  // The centre is taken from imageRect() because the picture need not fill the whole view.
  EXPECT_EQ(view->grab().toImage().pixel(view->imageRect().center()), QColor(200, 10, 30).rgb())
      << "channels shown as they are, without colour conversion";
  harness.update(dialog, {}, {{"image", Variant(testPicture())}}, {});
  // The red dot as the view draws it, in the colours the run sent (no conversion).
  const QImage shown = view->grab().toImage();
  const QRect picture = view->imageRect();
  ASSERT_FALSE(picture.isEmpty());
  // Carries the dot's place in the 320 x 240 picture over to the drawn size: on a rectangle of 160
  // x 120, (100, 50) becomes (50, 25) from its top left corner.
  const QPoint dot = picture.topLeft() + QPoint(picture.width() * 100 / 320, picture.height() * 50 / 240);
  EXPECT_EQ(QColor(shown.pixel(dot)), QColor(Qt::red));
  // A place well away from the dot, scaled in the same way, which shows that the red is not spread
  // over the whole picture.
  const QPoint white = picture.topLeft() + QPoint(picture.width() * 250 / 320, picture.height() * 200 / 240);
  EXPECT_EQ(QColor(shown.pixel(white)), QColor(Qt::white));
  EXPECT_TRUE(DialogHarness::screenshot(dialog, BLOCK_DIALOG_ARTEFACTS, "imagereader_test_picture"));
}

TEST_F(FileBlockDialogTest, OpenAsksTheDesktopForTheFolderOrThePicturesFolder) {
  DialogHarness harness;
  harness.host().inputs["directory"] = Variant(folder.filePath("gamma").toStdString());
  dialog::ImageReader reader(harness.delegate());
  show(reader, "imagereader_open");
  QTest::mouseClick(child<QPushButton>(reader, "openButton"), Qt::LeftButton);
  // The first of the user's picture folders, or an empty text if the platform names none.
  const QString pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
  DialogHarness writerHarness;
  // The fixture never creates "missing", so the writer has to fall back to the pictures folder.
  writerHarness.host().inputs["directory"] = Variant(folder.filePath("missing").toStdString());
  dialog::ImageWriter writer(writerHarness.delegate());
  QTest::mouseClick(child<QPushButton>(writer, "openButton"), Qt::LeftButton);
  // Checked right after the clicks, without waiting: the recorder has been called by the time each
  // click returns.
  ASSERT_EQ(recorder.urls.size(), 2u);
  EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(folder.filePath("gamma")));
  EXPECT_EQ(recorder.urls[1], QUrl::fromLocalFile(pictures));
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_TRUE(writerHarness.writtenInputs().empty());
}

TEST_F(FileBlockDialogTest, FolderChoosersWriteTheChosenFolder) {
  struct Case {
    const char* title;
    // A factory, because each dialog needs the delegate of a harness made afresh for its case.
    std::function<QWidget*(DialogHarness&)> make;
  };
  const std::vector<Case> cases = {
      {"Choose directory containing images",
       [](DialogHarness& h) { return new dialog::ImageReader(h.delegate()); }},
      {"Choose directory storing images",
       [](DialogHarness& h) { return new dialog::ImageWriter(h.delegate()); }},
  };
  for (const Case& entry : cases) {
    DialogHarness harness;
    // Declared after the harness and therefore destroyed before it, so the dialog never outlives
    // the delegate it was built on.
    std::unique_ptr<QWidget> widget(entry.make(harness));
    show(*widget, "folder_chooser");
    bool titled = false;
    answerFileDialog(entry.title, folder.filePath("gamma"), &titled);
    // Both dialogs give the button the same object name and write the same input, so one body
    // serves both; only the title differs.
    QTest::mouseClick(child<QPushButton>(*widget, "dirButton"), Qt::LeftButton);
    EXPECT_TRUE(titled) << entry.title;
    ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"directory"}) << entry.title;
    EXPECT_EQ(harness.writtenInputs()[0].second.toString(), folder.filePath("gamma").toStdString());
  }
}

TEST_F(FileBlockDialogTest, ImageWriterShowsItsSettingsWritesEachEditAndDisablesTheRunsSettings) {
  DialogHarness harness;
  harness.host().inputs["directory"] = Variant(std::string("/pics"));
  harness.host().inputs["prefix"] = Variant(std::string("cam"));
  // The format is stored as a position in Qt's list of writable formats, so 2 means the third
  // entry.
  harness.host().inputs["format"] = Variant(2);
  dialog::ImageWriter dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty()) << "an unset numzeros is shown as 1 and not written";
  EXPECT_EQ(keys(harness.delegate().inputDepths()),
            (std::set<std::string>{"image", "directory", "prefix", "format", "numzeros"}));
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()), (std::set<std::string>{"step", "running"}));
  EXPECT_EQ(labels(dialog),
            (std::vector<std::string>{"Directory:", "Prefix:", "Format:", "Num zeros:", "Step:"}));
  EXPECT_EQ(child<QPushButton>(dialog, "openButton")->toolTip(), "Open");
  QComboBox* format = child<QComboBox>(dialog, "format");
  // The entries must stand in exactly Qt's order with their position as data, because that
  // position is what gets written to the input.
  const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
  ASSERT_EQ(format->count(), formats.size());
  for (int i = 0; i < formats.size(); ++i) {
    EXPECT_EQ(format->itemText(i), QString::fromLatin1(formats[i]));
    EXPECT_EQ(format->itemData(i).toInt(), i);
  }
  EXPECT_EQ(format->currentIndex(), 2);
  QSpinBox* zeros = child<QSpinBox>(dialog, "numzeros");
  EXPECT_EQ(zeros->value(), 1);
  EXPECT_EQ(zeros->minimum(), 1);
  EXPECT_EQ(zeros->maximum(), 16);
  ImageView* view = dialog.findChild<ImageView*>();
  ASSERT_NE(view, nullptr);
  // For the writer the picture is an input, where the image reader receives it as an output. It
  // arrives before the dialog is first shown and must still be there afterwards.
  harness.update(dialog, {{"image", Variant(hsvPicture())}}, {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty());
  show(dialog, "imagewriter");
  // The view keeps the picture in the format it came in, which rules out a conversion on the way.
  EXPECT_EQ(view->image().info().format, tyk::core::image::HSV);
  EXPECT_EQ(view->grab().toImage().pixel(view->imageRect().center()), QColor(200, 10, 30).rgb())
      << "channels shown as they are, without colour conversion";

  QLineEdit* prefix = child<QLineEdit>(dialog, "prefix");
  prefix->setFocus();
  QTest::keyClick(prefix, Qt::Key_End);
  // A single key is written straight away, without Return or loss of focus.
  QTest::keyClicks(prefix, "2");
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"prefix"});
  EXPECT_EQ(harness.writtenInputs()[0].second.toString(), "cam2");
  harness.forget();
  QLineEdit* dir = child<QLineEdit>(dialog, "dir");
  dir->setFocus();
  QTest::keyClick(dir, Qt::Key_End);
  QTest::keyClicks(dir, "/x");
  // One write for each of the two keys, "/" and "x".
  EXPECT_EQ(harness.writtenInputNames(), (std::vector<std::string>{"directory", "directory"}));
  harness.forget();
  zeros->setFocus();
  // One step up from the displayed 1 writes 2, although numzeros had never been set on the host.
  QTest::keyClick(zeros, Qt::Key_Up);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"numzeros"});
  EXPECT_EQ(harness.writtenInputs()[0].second.toInt(), 2);
  harness.forget();
  format->setFocus();
  // Home selects the first entry. The box stood at 2, so this is a real change and 0 is written.
  QTest::keyClick(format, Qt::Key_Home);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"format"});
  EXPECT_EQ(harness.writtenInputs()[0].second.toInt(), 0);

  harness.forget();
  // 40 lies above the spin box's maximum and is shown as 16. The empty list after it shows that
  // the clamped number does not replace the 40 on the host.
  harness.update(dialog,
                 {{"numzeros", Variant(40)}, {"format", Variant(1)}, {"prefix", Variant(std::string("p"))}},
                 {}, {{"step", Variant(12u)}, {"running", Variant(true)}});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(zeros->value(), 16) << "shown clamped";
  EXPECT_EQ(format->currentIndex(), 1);
  EXPECT_EQ(prefix->text(), "p");
  EXPECT_EQ(child<QLCDNumber>(dialog, "step")->intValue(), 12);
  // The writer locks all its settings during a run, format and number of zeros included; only
  // opening the folder is still possible.
  for (QWidget* control :
       std::vector<QWidget*>{dir, child<QPushButton>(dialog, "dirButton"), prefix, format, zeros}) {
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_TRUE(child<QPushButton>(dialog, "openButton")->isEnabled());
}

} // namespace

#include "FileBlockDialogsTest.moc"
