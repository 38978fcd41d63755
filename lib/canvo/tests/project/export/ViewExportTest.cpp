// The project view's three exports over real projects: which pages, in which order, with which
// captions; the tabs, current tab and modified flag afterwards; hidden and empty programs; the
// dialogs' Cancel; and the boxes for empty programs and failed writes.
#include <ostream>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "ExportFileChecks.h"
#include "ViewFixture.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/View.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/Model.h"

namespace {

/// What a message box showed.
struct Box {
  // Stays false when no message box came up, which tells that case from a box with empty strings.
  QString title;
  QString text;
  bool parentIsView = false;
  bool shown = false;
};

// Fixture for the export tests. A test calls load() first, then queues the answer to the coming
// dialog, and only then calls an export. The answer must be queued beforehand because the export
// shows its dialog during the call, and the checks right after the call need the finished result.
class ViewExportTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Removing the group also removes the keys below it, so options remembered from an earlier
    // export cannot change page sizes or page counts here.
    QSettings settings;
    settings.remove(QStringLiteral("Export"));
    // 72 dots per inch: one device pixel is one point of the page.
    for (const char* group : {"Export/ProjectToPdfPs", "Export/ProgramToPdfPs"}) {
      // The tests press OK in the options dialogs without touching a field, so the wanted options
      // have to be in the settings before the dialog opens.
      settings.setValue(QLatin1String(group) + QStringLiteral("/resolution"), 72);
      settings.setValue(QLatin1String(group) + QStringLiteral("/fullpage"), true);
    }
    settings.setValue(QStringLiteral("Export/ProjectToPdfPs/paperSize"), 0);
  }
  void TearDown() override {
    canvo::project::Manager::singleton()->setActiveProject(nullptr);
    // The pointer is null if load() stopped before creating the view, and deleting null does
    // nothing.
    delete view;
    QSettings().remove(QStringLiteral("Export"));
  }

  void load(const QString& fixture) {
    // The project is opened from a copy in the temporary folder. The fixture in the source tree
    // stays untouched, and a test can compare the whole folder content with what it put there.
    const QString path = folder.path(fixture);
    editortest::writeFile(path, editortest::readFile(QStringLiteral(EXPORT_FIXTURES "/") + fixture));
    project = new canvo::project::Project;
    ASSERT_TRUE(project->createExistingProject(QFileInfo(path)));
    canvo::project::Manager::singleton()->setActiveProject(project);
    view = new canvo::project::View(project);
    view->resize(900, 600);
  }

  // Finds a program by the name its model reports for the null index, that is, for the model
  // itself and not for an item in it. The first match wins; without a match the pointer is null,
  // which open() checks before using it.
  boost::shared_ptr<canvo::sdf::model::Model> subprogram(const QString& name) const {
    for (const auto& model : project->sdfModels()) {
      if (model->data(canvo::sdf::model::ModelIndex::null, canvo::sdf::model::NameRole).toString() == name) {
        return model;
      }
    }
    return nullptr;
  }
  /// Opens the subprogram's tab and makes it current.
  void open(const QString& name) {
    const auto model = subprogram(name);
    ASSERT_TRUE(model) << name.toStdString();
    view->on_raiseView(model->subprogram(), true);
    // The program exports take only a file name and work on the current tab, so a tab that was not
    // raised would make the test export the wrong program.
    ASSERT_EQ(view->currentIndex(), view->getTab(model));
  }
  // The texts come in tab order, so comparing two lists also notices tabs that were moved, added
  // or closed.
  QStringList tabTexts() const {
    QStringList texts;
    for (int i = 0; i < view->count(); ++i) {
      texts << view->tabText(i);
    }
    return texts;
  }

  /// Answers the next dialog (options or image dialog) with OK or Cancel; `then` runs after.
  static void answerDialog(bool accept, const std::function<void()>& then = {}) {
    viewtest::onNextModal([accept, then](QWidget* modal) {
      auto* const buttons = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
      // If an unexpected message box comes up instead of the dialog, its text goes into the
      // failure message.
      ASSERT_TRUE(buttons) << modal->metaObject()->className() << " "
                           << (qobject_cast<QMessageBox*>(modal)
                                   ? qobject_cast<QMessageBox*>(modal)->text().toStdString()
                                   : "");
      // This has to run before the click. The click closes the dialog and lets the export go on,
      // and a following message box may appear before control returns here, so its handler must
      // already be registered.
      if (then) {
        then();
      }
      QTest::mouseClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                        Qt::LeftButton);
    });
  }
  /// Records and closes the next message box.
  void watchBox(Box* box) {
    // The handler runs later, during the export, so it keeps a guarded pointer to the view. The
    // Box is written through a plain pointer and must outlive the export call.
    QPointer<canvo::project::View> owner = view;
    viewtest::onNextModal([box, owner](QWidget* modal) {
      auto* const message = qobject_cast<QMessageBox*>(modal);
      ASSERT_TRUE(message);
      box->shown = true;
      box->title = message->windowTitle();
      box->text = message->text();
      box->parentIsView = message->parentWidget() == owner;
      EXPECT_EQ(message->standardButtons(), QMessageBox::Ok);
      QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
    });
  }
  /// Answers the options dialog with OK and records the box that follows.
  void acceptThenWatch(Box* box) {
    // The box handler is registered only once the options dialog is up. Registered together with
    // the first one, it would also be waiting for the next modal window, which is the options
    // dialog and not a message box.
    answerDialog(true, [this, box] { watchBox(box); });
  }

  /// Whether the page (from 1) of the PDF shows ink only in its caption strip (30 points at 72 dpi).
  static bool onlyCaptionInk(const QString& file, int page) {
    const QImage image = exporttest::pdfPage(file, page);
    const QRect ink = exporttest::inkBox(image);
    // Rows count from the top, so the ink has to start within the last 42 rows: on a page 800
    // pixels high, at row 758 or below. A page without any ink gives false, because its caption is
    // missing.
    return !ink.isNull() && ink.top() >= image.height() - 30 - 12;
  }

  editortest::TempFolder folder;
  editortest::DisplayActionsGuard displayActions;
  QPointer<canvo::project::Project> project;
  QPointer<canvo::project::View> view;
};

// The parameter is the project's layout-modified flag before the export, which must be the same
// afterwards whether it was set or not.
class ViewExportModifiedTest : public ViewExportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ViewExportModifiedTest, ProjectExportPagesFollowNameOrderAndTheViewIsGivenBack) {
  load(QStringLiteral("export_project.vtp2"));
  open(QStringLiteral("Double"));
  view->setCurrentIndex(0);
  // Set after loading and opening the tab, so that neither step can alter the starting value.
  project->setLayoutModified(GetParam());
  const QStringList tabs = tabTexts();
  // Count and Hidden have no tab at this point, yet they are expected as pages. The export must
  // therefore reach programs that are not open, without leaving tabs behind.
  ASSERT_EQ(tabs, QStringList({"Main program", "Double"}));

  const QString file = folder.path(QStringLiteral("project.pdf"));
  answerDialog(true);
  view->exportProjectToPdfPs(file);

  EXPECT_EQ(tabTexts(), tabs);
  EXPECT_EQ(view->currentIndex(), 0);
  EXPECT_EQ(project->isLayoutModified(), GetParam());
  ASSERT_EQ(exporttest::pdfPageCount(file), 4) << "Alpha is empty and has no page";
  EXPECT_TRUE(exporttest::qpdfCheck(file));
  const QString text = exporttest::pdfText(file);
  // Each search starts one character behind the previous hit, so the captions must appear in this
  // order; starting from -1 makes the first search begin at 0. A missing caption gives -1, which
  // is never greater than the previous position and fails the check.
  int at = -1;
  for (const char* caption : {"Main program", "Count", "Double", "Hidden"}) {
    const int found = text.indexOf(QLatin1String(caption), at + 1);
    EXPECT_GT(found, at) << caption << " in\n" << text.toStdString();
    at = found;
  }
  EXPECT_FALSE(onlyCaptionInk(file, 3)) << "Double is drawn";
  EXPECT_TRUE(onlyCaptionInk(file, 4)) << "Hidden is a blank page with its caption";
}

INSTANTIATE_TEST_SUITE_P(LayoutFlag, ViewExportModifiedTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Modified" : "Unmodified");
                         });

TEST_F(ViewExportTest, ProjectExportWorksWhileTheViewRaisesNoTabs) {
  load(QStringLiteral("export_project.vtp2"));
  // The blocker lives until the end of the test, so the check after the export shows that the
  // export did not lift it.
  canvo::project::View::RaiseTabBlocker blocker(view);
  const QString file = folder.path(QStringLiteral("blocked.pdf"));
  answerDialog(true);
  view->exportProjectToPdfPs(file);
  EXPECT_EQ(exporttest::pdfPageCount(file), 4);
  EXPECT_FALSE(view->raiseTabOnModelChange());
  EXPECT_EQ(tabTexts(), QStringList{"Main program"});
}

TEST_F(ViewExportTest, ProjectExportToPostScript) {
  load(QStringLiteral("export_project.vtp2"));
  const QString file = folder.path(QStringLiteral("project.ps"));
  answerDialog(true);
  view->exportProjectToPdfPs(file);
  EXPECT_EQ(exporttest::dscComment(file, QStringLiteral("%%Pages:")), QStringLiteral("4"));
  EXPECT_FALSE(exporttest::dscComment(file, QStringLiteral("%%BoundingBox:")).isEmpty());
  EXPECT_TRUE(exporttest::ghostscriptReads(file));
}

TEST_F(ViewExportTest, EmptyProjectGivesTheCaptionedMainProgramPageOnly) {
  load(QStringLiteral("empty_project.vtp2"));
  const QString file = folder.path(QStringLiteral("empty.pdf"));
  answerDialog(true);
  view->exportProjectToPdfPs(file);
  // The main program gets its page even when it is empty, while the empty subprogram Alpha gets
  // none.
  ASSERT_EQ(exporttest::pdfPageCount(file), 1);
  EXPECT_TRUE(exporttest::pdfText(file).contains(QLatin1String("Main program")));
  EXPECT_TRUE(onlyCaptionInk(file, 1));
}

struct EmptyCase {
  const char* name;
  const char* tab; // null: the main program
  bool image;
  const char* text;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const EmptyCase& c, std::ostream* out) { *out << c.name; }

class ViewExportEmptyTest : public ViewExportTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(ViewExportEmptyTest, EmptyProgramIsRefusedWithABox) {
  load(QStringLiteral("empty_project.vtp2"));
  if (GetParam().tab) {
    open(QLatin1String(GetParam().tab));
  }
  const QString file = folder.path(GetParam().image ? QStringLiteral("out.png") : QStringLiteral("out.pdf"));
  Box box;
  // No options dialog is answered here: the message box must be the first modal window the export
  // shows.
  watchBox(&box);
  if (GetParam().image) {
    view->exportProgramToImage(file);
  } else {
    view->exportProgramToPdfPs(file);
  }
  EXPECT_TRUE(box.shown);
  EXPECT_EQ(box.title, QStringLiteral("Empty program"));
  EXPECT_EQ(box.text, QLatin1String(GetParam().text));
  EXPECT_TRUE(box.parentIsView);
  EXPECT_FALSE(QFileInfo::exists(file));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ViewExportEmptyTest,
    ::testing::Values(EmptyCase{"MainToPdf", nullptr, false,
                                "The program is empty and therefore cannot be exported to PDF format."},
                      EmptyCase{"MainToImage", nullptr, true,
                                "The program is empty and therefore cannot be exported to an image."},
                      EmptyCase{"SubprogramToPdf", "Alpha", false,
                                "The program is empty and therefore cannot be exported to PDF format."},
                      EmptyCase{"SubprogramToImage", "Alpha", true,
                                "The program is empty and therefore cannot be exported to an image."}),
    [](const ::testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

TEST_F(ViewExportTest, ProgramExportAdjustedPageClearsSelectionAndGivesTheBackgroundBack) {
  load(QStringLiteral("export_project.vtp2"));
  open(QStringLiteral("Count"));
  auto* const scene = view->sdfView(subprogram(QStringLiteral("Count")))->model().get();
  for (QGraphicsItem* const item : scene->items()) {
    item->setSelected(true);
  }
  // Items that are not selectable ignore setSelected(), so this makes sure there is a selection
  // for the export to clear.
  ASSERT_FALSE(scene->selectedItems().isEmpty()) << scene->items().size();
  const QBrush background = scene->backgroundBrush();
  const QRectF drawing = scene->itemsBoundingRect();

  const QString file = folder.path(QStringLiteral("count.pdf"));
  answerDialog(true);
  view->exportProgramToPdfPs(file);

  EXPECT_TRUE(scene->selectedItems().isEmpty());
  EXPECT_EQ(scene->backgroundBrush(), background);
  ASSERT_EQ(exporttest::pdfPageCount(file), 1);
  const QSizeF page = exporttest::pdfPageSize(file, 1);
  // The page follows the drawing's size, measured before the export: a drawing 1100 units wide
  // gives 1100 * 72 / 110 = 720 points, with one point of tolerance.
  EXPECT_NEAR(page.width(), drawing.width() * 72 / 110, 1);
  EXPECT_NEAR(page.height(), drawing.height() * 72 / 110, 1);
  EXPECT_FALSE(exporttest::inkBox(exporttest::pdfPage(file, 1)).isNull());
}

TEST_F(ViewExportTest, HiddenProgramIsExportedBlank) {
  load(QStringLiteral("export_project.vtp2"));
  open(QStringLiteral("Hidden"));
  const QString pdf = folder.path(QStringLiteral("hidden.pdf"));
  answerDialog(true);
  view->exportProgramToPdfPs(pdf);
  ASSERT_EQ(exporttest::pdfPageCount(pdf), 1);
  // Unlike its page in the project export, the single program has no caption, so there must be no
  // ink at all.
  EXPECT_TRUE(exporttest::inkBox(exporttest::pdfPage(pdf, 1)).isNull());

  const QString png = folder.path(QStringLiteral("hidden.png"));
  answerDialog(true);
  view->exportProgramToImage(png);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(exporttest::inkBox(image).isNull());
}

TEST_F(ViewExportTest, ImageExportHasTheDrawingsSize) {
  load(QStringLiteral("export_project.vtp2"));
  open(QStringLiteral("Double"));
  // toSize() rounds to whole pixels, so a width of 200.6 is expected as 201.
  const QSize size = view->currentScene()->itemsBoundingRect().size().toSize();
  const QString file = folder.path(QStringLiteral("double.png"));
  answerDialog(true);
  view->exportProgramToImage(file);
  ASSERT_TRUE(QFileInfo::exists(file))
      << exporttest::runTool("ls", {"-la", folder.path(QString())}).output.toStdString();
  EXPECT_EQ(exporttest::pilDescription(file).toStdString(),
            QStringLiteral("PNG %1x%2").arg(size.width()).arg(size.height()).toStdString());
}

TEST_F(ViewExportTest, CancelWritesNothingAndChangesNothing) {
  load(QStringLiteral("export_project.vtp2"));
  open(QStringLiteral("Count"));
  project->setLayoutModified(false);
  // The three exports share this stem and differ only in suffix, so one wildcard at the end finds
  // output from any of them.
  const QString file = folder.path(QStringLiteral("cancelled"));
  answerDialog(false);
  view->exportProjectToPdfPs(file + QStringLiteral(".pdf"));
  answerDialog(false);
  view->exportProgramToPdfPs(file + QStringLiteral(".ps"));
  answerDialog(false);
  view->exportProgramToImage(file + QStringLiteral(".jpg"));
  EXPECT_EQ(tabTexts(), QStringList({"Main program", "Count"}));
  EXPECT_FALSE(project->isLayoutModified());
  EXPECT_TRUE(QDir(folder.path(QString()))
                  .entryList(QStringList{QStringLiteral("cancelled*")}, QDir::Files | QDir::Hidden)
                  .isEmpty());
}

TEST_F(ViewExportTest, FailedWritesShowTheErrorBox) {
  load(QStringLiteral("export_project.vtp2"));
  open(QStringLiteral("Count"));
  // A regular file named "file" makes paths such as "file/program.ps" impossible to create,
  // whatever rights the user running the test has.
  editortest::writeFile(folder.path(QStringLiteral("file")), "x");
  // Within this test the name means the box and hides the fixture's project pointer.
  Box project;
  acceptThenWatch(&project);
  view->exportProjectToPdfPs(folder.path(QStringLiteral("missing/project.pdf")));
  EXPECT_EQ(project.title, QStringLiteral("Error"));
  EXPECT_EQ(project.text, QStringLiteral("The file could not be saved."));
  EXPECT_TRUE(project.parentIsView);
  EXPECT_EQ(tabTexts(), QStringList({"Main program", "Count"}));

  Box program;
  acceptThenWatch(&program);
  view->exportProgramToPdfPs(folder.path(QStringLiteral("file/program.ps")));
  EXPECT_EQ(program.text, QStringLiteral("The file could not be saved."));

  Box image;
  acceptThenWatch(&image);
  view->exportProgramToImage(folder.path(QStringLiteral("file/program.png")));
  EXPECT_EQ(image.title, QStringLiteral("Error"));
  EXPECT_EQ(image.text, QStringLiteral("The image file could not be saved."));
  EXPECT_TRUE(image.parentIsView);
  // Only the loaded project and the blocking file may remain: no partial output, and no "missing"
  // folder created on the way. The names are listed in sorted order.
  EXPECT_EQ(QDir(folder.path(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"export_project.vtp2", "file"}));
}

} // namespace
