// The help in the language the user chose, in the real main window on the X server of the Xvfb
// fixture: with German chosen, F1 on a selected Drive System block opens its German page, and the
// Help button of an Addition block's dialog the German page's Dialog section; with English chosen
// the English ones. A browser stand-in takes the place of the desktop's browser and logs what it is
// asked to open. Screenshots of the window go to the test artefacts.
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "DiagramWindowFixture.h"
#include "canvo/HelpSystem.h"
#include "canvo/project/Device.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "morlin/device/model/DeviceInstance.h"
#include "tyk/qt/translation/Manager.h"
#include "vantel/MainWindow.h"

namespace mainwindowtest {
namespace {

using canvo::sdf::model::ActorItemPtr;

// Stands in for the desktop's browser: logs every page it is asked to open.
class BrowserStandIn : public QObject {
  Q_OBJECT
public:
  QStringList opened;
public slots:
  void open(const QUrl& url) { opened << url.toString(); }
};

class HelpWindowTest : public DiagramWindowFixture, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    auto& languages = tyk::qt::translation::Manager::singleton();
    languages.addTranslatorSearchPath(QStringLiteral(EDITOR_INSTALL_DIR "/translations/"));
    ASSERT_TRUE(languages.load(QFileInfo(QStringLiteral(EDITOR_INSTALL_DIR "/translations/translations.xml"))));
    languages.setLanguage(QString::fromUtf8(GetParam()));
    // The help system as the editor's start-up makes it, over the build tree's help sets.
    QSettings().setValue("helpdir", QStringLiteral(EDITOR_INSTALL_DIR "/help"));
    ASSERT_TRUE(canvo::HelpSystem::init(4));
    QDesktopServices::setUrlHandler("file", &browser, "open");
  }
  void TearDown() override {
    QDesktopServices::unsetUrlHandler("file");
    canvo::HelpSystem::done();
    QSettings().remove("helpdir");
    DiagramWindowFixture::TearDown();
    tyk::qt::translation::Manager::singleton().setLanguage(QStringLiteral("en"));
  }
  /// The page of the built help set in the chosen language, as the browser is asked to open it.
  static QString page(const char* path) {
    const QString page = QString::fromUtf8(path);
    QUrl url = QUrl::fromLocalFile(QStringLiteral(EDITOR_INSTALL_DIR "/help/") + GetParam() + "/" +
                                   page.section('#', 0, 0));
    url.setFragment(page.section('#', 1));
    return url.toString();
  }
  /// Waits until the browser stand-in was asked for a page and answers what it opened.
  QStringList waitForPages() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !browser.opened.isEmpty(); }, 5000)) << "Help opens no page";
    const QStringList opened = browser.opened;
    browser.opened.clear();
    return opened;
  }

  BrowserStandIn browser;
};

TEST_P(HelpWindowTest, F1AndADialogsHelpOpenThePagesOfTheChosenLanguage) {
  ASSERT_NO_FATAL_FAILURE(openDriveProject());
  const ActorItemPtr drive =
      drop("TYK GmbH Rovalo Drive System", "Drive System", robot->deviceInstance().get(), QPointF(200, 0));
  const ActorItemPtr addition = drop("TYK GmbH Basic Addition", "Addition", generic(), QPointF(0, 150));
  ASSERT_TRUE(drive && addition);

  // F1 with the Drive System selected: its own page.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  click(bodyOf(drive));
  ASSERT_EQ(1, scene->selectedItems().size()) << "the click selects the Drive System";
  QTest::keyClick(view->viewport(), Qt::Key_F1);
  EXPECT_EQ(QStringList{page("blocks/rovalo-drive-system.html")}, waitForPages());
  keep(QStringLiteral("help_f1_%1").arg(GetParam()));

  // The Addition's dialog, opened with a double click, and its Help button: the Dialog section.
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(bodyOf(addition)));
  canvo::sdf::unitdialog::UnitDialog* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* const found = top->findChild<canvo::sdf::unitdialog::UnitDialog*>(); found && found->isVisible()) {
        dialog = found;
      } else if (auto* const own = qobject_cast<canvo::sdf::unitdialog::UnitDialog*>(top); own && own->isVisible()) {
        dialog = own;
      }
    }
    return dialog != nullptr;
  }, 5000)) << "a double click opens the block's dialog";
  QToolButton* help = nullptr;
  for (QToolButton* button : dialog->findChildren<QToolButton*>()) {
    if (!button->icon().isNull() && button->text().isEmpty() && button->isVisible()) {
      help = button;
    }
  }
  ASSERT_TRUE(help) << "the dialog has its Help button: " << dialog->metaObject()->className() << " with "
                    << dialog->findChildren<QToolButton*>().size() << " tool buttons";
  QTest::mouseClick(help, Qt::LeftButton);
  EXPECT_EQ(QStringList{page("blocks/basic-addition.html#dialog")}, waitForPages());
  dialog->close();
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpWindowTest, ::testing::Values("de", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "de" ? "German" : "English";
                         });

} // namespace
} // namespace mainwindowtest

#include "HelpWindowTest.moc"
