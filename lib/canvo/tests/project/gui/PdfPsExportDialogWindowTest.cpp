// The PDF / PostScript options dialog on a real X server (the Xvfb fixture), driven by keys and
// clicks: "User defined:" chosen from the list, 250 typed, OK; the settings file holds the
// choice and the reopened dialog shows it. A picture of the dialog is kept as a test artefact.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "canvo/project/exportdialogs/PdfPsExportDialog.h"
#include "tyk/qt/tests/WaitFor.h"

using canvo::project::exportdialogs::PdfPsExportDialog;

namespace {

// The window must be exposed and active before keys are sent, as an inactive window gets no
// keyboard focus. The function returns void because gtest's ASSERT macros need that.
void showActive(QWidget* dialog) {
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, 20000));
}

TEST(PdfPsExportDialogWindowTest, UserDefinedResolutionIsTypedStoredAndShownAgain) {
  // Starts from an empty group, so a choice stored by an earlier run cannot replace the "300"
  // expected below.
  QSettings().remove(QStringLiteral("Export"));
  {
    // The block ends the first dialog's life before the settings file is read.
    PdfPsExportDialog dialog(false);
    showActive(&dialog);
    auto* const resolution = dialog.findChild<QComboBox*>(QStringLiteral("resChoice"));
    auto* const user = dialog.findChild<QSpinBox*>(QStringLiteral("userResolution"));
    auto* const buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    ASSERT_TRUE(resolution && user && buttons);
    ASSERT_EQ(resolution->currentText(), QStringLiteral("300"));
    // The spin box starts disabled, so its becoming enabled below can be put down to the choice in
    // the list.
    ASSERT_FALSE(user->isEnabled());

    // From "300" two steps down the list: "User defined:".
    resolution->setFocus();
    QTest::keyClick(resolution, Qt::Key_Down);
    QTest::keyClick(resolution, Qt::Key_Down);
    ASSERT_EQ(resolution->currentText(), QStringLiteral("User defined:"));
    ASSERT_WAIT_TRUE(user->isEnabled());
    QTest::mouseDClick(user->findChild<QLineEdit*>(), Qt::LeftButton);
    // With the old number selected, the typed digits replace it instead of being inserted into it.
    user->selectAll();
    QTest::keyClicks(user, QStringLiteral("250"));
    EXPECT_EQ(user->value(), 250);

    // Pending paint events are handled first, so the picture shows the typed value.
    QApplication::processEvents();
    const QImage shot = dialog.screen()->grabWindow(dialog.winId()).toImage();
    EXPECT_FALSE(shot.isNull());
    const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS);
    QDir().mkpath(artefacts);
    EXPECT_TRUE(shot.save(artefacts + QStringLiteral("/pdfps_export_dialog.png")));

    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }

  QSettings settings;
  // The file is read directly below, not through QSettings, so pending changes must be on disk by
  // then.
  settings.sync();
  QFile file(settings.fileName());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << settings.fileName().toStdString();
  const QString text = QString::fromUtf8(file.readAll());
  // In an INI file the first part of a key becomes the section and later slashes become
  // backslashes: Export/ProgramToPdfPs/resolution is stored under [Export] as
  // ProgramToPdfPs\resolution. The backslash in the search text also keeps this check from
  // matching the userresolution entry.
  EXPECT_TRUE(text.contains(QLatin1String("ProgramToPdfPs\\resolution=250"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("ProgramToPdfPs\\userresolution=250"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("ProgramToPdfPs\\paperSize=30"))) << text.toStdString();
  // QSettings writes a QPoint as "@Point(x y)"; the numbers are left out because they depend on
  // where the window was placed.
  EXPECT_TRUE(text.contains(QLatin1String("ProgramToPdfPs\\windowPosition=@Point("))) << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("ProjectToPdfPs"))) << text.toStdString();

  PdfPsExportDialog again(false);
  showActive(&again);
  EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("resChoice"))->currentText(),
            QStringLiteral("User defined:"));
  auto* const user = again.findChild<QSpinBox*>(QStringLiteral("userResolution"));
  EXPECT_EQ(user->value(), 250);
  EXPECT_TRUE(user->isEnabled());
  EXPECT_EQ(again.resolution(), 250);
  QTest::mouseClick(again.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  // Leaves no stored choice behind for whatever uses these settings next.
  QSettings().remove(QStringLiteral("Export"));
}

} // namespace
