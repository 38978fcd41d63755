/*
 * Checks that the image export dialog turns stored settings into its controls and, on acceptance,
 * writes the choices to the writer and back to the settings. Some tests go through setupWriter,
 * where a timer callback answers the modal dialog while the call blocks; others build the dialog
 * directly and read its controls. Both ways share one settings store, which SetUp redirects to a
 * temporary folder and empties, so a test must store its values before the dialog is built.
 */
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImageWriter>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "tyk/qt/exportdialogs/ImgExportDialog.h"

using tyk::qt::exportdialogs::ImgExportDialog;

namespace {

// Every case writes its settings into an INI file of its own temporary folder.
class ImgExportDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The names, format and path decide which file a default-built QSettings opens, so they are
    // set before the first one is used.
    QCoreApplication::setOrganizationName(QStringLiteral("VantelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("exportdialogs"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings().clear();
  }

  static void store(const QString& key, const QVariant& value) {
    QSettings().setValue(QStringLiteral("Export/ProgramToImage/") + key, value);
  }
  static QVariant stored(const QString& key) {
    return QSettings().value(QStringLiteral("Export/ProgramToImage/") + key);
  }
  static QStringList storedKeys() { return QSettings().allKeys(); }

  // Runs setupWriter and, once the dialog is up, lets `answer` fill it in and close it.
  // The answer is tied to a local object: when no dialog is shown, the call still pending must not
  // reach into this frame during a later case's dialog.
  bool runSetup(QImageWriter* writer, const std::function<void(ImgExportDialog&)>& answer) {
    bool shown = false;
    QObject pending;
    // Fires once an event loop runs, which is the dialog's own while setupWriter blocks.
    QTimer::singleShot(0, &pending, [&]() {
      auto* dialog = qobject_cast<ImgExportDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        return;
      }
      shown = true;
      answer(*dialog);
    });
    const bool result = ImgExportDialog::setupWriter(writer, nullptr);
    dialogShown = shown;
    return result;
  }

  static void press(ImgExportDialog& dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
  }

  // Found by order among the children: the quality box is expected first, the compression box
  // second. A new check box before them would shift both.
  static QCheckBox* qualityBox(ImgExportDialog& dialog) { return dialog.findChildren<QCheckBox*>().at(0); }
  static QCheckBox* compressionBox(ImgExportDialog& dialog) {
    return dialog.findChildren<QCheckBox*>().at(1);
  }

  QTemporaryDir folder;
  bool dialogShown = false;
};

TEST_F(ImgExportDialogTest, FormatWithoutOptionsShowsNothing) {
  QBuffer buffer;
  QImageWriter writer(&buffer, "bmp");
  // The answer rejects, so a true result also shows that no dialog was there to reject.
  EXPECT_TRUE(runSetup(&writer, [](ImgExportDialog& dialog) { dialog.reject(); }));
  EXPECT_FALSE(dialogShown);
  EXPECT_TRUE(storedKeys().isEmpty());
}

TEST_F(ImgExportDialogTest, NullWriterIsRefused) { EXPECT_FALSE(ImgExportDialog::setupWriter(nullptr)); }

TEST_F(ImgExportDialogTest, UncheckedQualityGivesTheDefaultQuality) {
  store(QStringLiteral("quality"), 30);
  store(QStringLiteral("compression"), true);
  QBuffer buffer;
  QImageWriter writer(&buffer, "jpg");
  // A quality set beforehand must give way: -1 is QImageWriter's value for the format's default.
  writer.setQuality(77);
  ASSERT_TRUE(runSetup(&writer, [](ImgExportDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Image export");
    EXPECT_FALSE(qualityBox(dialog)->isChecked());
    // The stored 30 is shown but disabled, because customQuality was not stored and the box stays
    // off.
    EXPECT_EQ(dialog.findChild<QSlider*>()->value(), 30);
    EXPECT_FALSE(dialog.findChild<QSlider*>()->isEnabled());
    // The stored true is not shown, since compression is not offered for jpg.
    EXPECT_FALSE(compressionBox(dialog)->isEnabled());
    EXPECT_FALSE(compressionBox(dialog)->isChecked());
    QDir().mkpath(QStringLiteral("artefacts"));
    dialog.grab().save(QStringLiteral("artefacts/image-export.png"));
    press(dialog, QDialogButtonBox::Ok);
  }));
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(writer.quality(), -1);
  EXPECT_EQ(stored(QStringLiteral("customQuality")).toBool(), false);
  EXPECT_EQ(stored(QStringLiteral("quality")).toInt(), 30);
  // Compression is not offered for this format: the stored choice stays.
  EXPECT_EQ(stored(QStringLiteral("compression")).toBool(), true);
  EXPECT_TRUE(stored(QStringLiteral("windowPosition")).isValid());
}

TEST_F(ImgExportDialogTest, CheckedQualityIsAppliedAndStored) {
  QBuffer buffer;
  QImageWriter writer(&buffer, "jpg");
  ASSERT_TRUE(runSetup(&writer, [](ImgExportDialog& dialog) {
    QTest::mouseClick(qualityBox(dialog), Qt::LeftButton);
    QSpinBox* spin = dialog.findChild<QSpinBox*>();
    EXPECT_TRUE(spin->isEnabled());
    // Selecting first makes the typed 42 replace the old number instead of joining it.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("42"));
    EXPECT_EQ(dialog.findChild<QSlider*>()->value(), 42);
    press(dialog, QDialogButtonBox::Ok);
  }));
  EXPECT_EQ(writer.quality(), 42);
  EXPECT_EQ(stored(QStringLiteral("customQuality")).toBool(), true);
  EXPECT_EQ(stored(QStringLiteral("quality")).toInt(), 42);
  // An option not offered is not written, not even as false.
  EXPECT_FALSE(stored(QStringLiteral("compression")).isValid());
}

TEST_F(ImgExportDialogTest, CancelStoresNothing) {
  QBuffer buffer;
  QImageWriter writer(&buffer, "jpg");
  writer.setQuality(55);
  EXPECT_FALSE(runSetup(&writer, [](ImgExportDialog& dialog) {
    QTest::mouseClick(qualityBox(dialog), Qt::LeftButton);
    // Gives the dialog a new position on top of the new choice; neither may reach the settings.
    dialog.move(40, 50);
    press(dialog, QDialogButtonBox::Cancel);
  }));
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(writer.quality(), 55);
  EXPECT_TRUE(storedKeys().isEmpty());
}

TEST_F(ImgExportDialogTest, StoredChoicesComeBack) {
  store(QStringLiteral("windowPosition"), QPoint(120, 80));
  store(QStringLiteral("customQuality"), true);
  store(QStringLiteral("quality"), 64);
  store(QStringLiteral("compression"), true);
  // The arguments say whether quality and compression are offered, in this order.
  ImgExportDialog dialog(true, true);
  EXPECT_EQ(dialog.pos(), QPoint(120, 80));
  EXPECT_EQ(dialog.quality(), 64);
  EXPECT_TRUE(dialog.compression());
  EXPECT_TRUE(dialog.findChild<QSpinBox*>()->isEnabled());
}

TEST_F(ImgExportDialogTest, CompressionOnlyFormat) {
  store(QStringLiteral("customQuality"), true);
  store(QStringLiteral("quality"), 64);
  store(QStringLiteral("compression"), true);
  ImgExportDialog dialog(false, true);
  EXPECT_FALSE(qualityBox(dialog)->isEnabled());
  // When not offered, quality gives -1 in spite of the stored 64 and the stored customQuality.
  EXPECT_EQ(dialog.quality(), -1);
  EXPECT_EQ(dialog.findChild<QSlider*>()->value(), 0);
  EXPECT_FALSE(dialog.findChild<QSpinBox*>()->isEnabled());
  EXPECT_TRUE(dialog.compression());
  // Called directly, as the dialog is not shown here and no button is clicked.
  dialog.on_buttons_accepted();
  // The quality was not offered: its stored values stay.
  EXPECT_EQ(stored(QStringLiteral("quality")).toInt(), 64);
  EXPECT_EQ(stored(QStringLiteral("customQuality")).toBool(), true);
}

TEST_F(ImgExportDialogTest, SliderAndSpinBoxFollowEachOther) {
  ImgExportDialog dialog(true, false);
  // Each change sets the other control: 17 goes from the slider to the spin box, 88 the other way.
  dialog.findChild<QSlider*>()->setValue(17);
  EXPECT_EQ(dialog.findChild<QSpinBox*>()->value(), 17);
  dialog.findChild<QSpinBox*>()->setValue(88);
  EXPECT_EQ(dialog.findChild<QSlider*>()->value(), 88);
}

TEST_F(ImgExportDialogTest, CorruptSettingsGiveDefaultsOrBounds) {
  struct Case {
    QVariant quality;
    QVariant position;
    int expectedQuality;
  };
  // 500 is cut to the upper bound 100 and -20 to the lower bound 0; text that is no number gives
  // the default 100, while the text 55 is read as a number. The odd positions have no expected
  // place: they must just not disturb the dialog or its quality.
  const Case cases[] = {{500, QStringLiteral("abc"), 100},
                        {QStringLiteral("abc"), 7, 100},
                        {-20, QVariant(), 0},
                        {QStringLiteral("55"), QStringLiteral("@Point(1 2 3)"), 55}};
  for (const Case& c : cases) {
    store(QStringLiteral("customQuality"), true);
    store(QStringLiteral("quality"), c.quality);
    store(QStringLiteral("windowPosition"), c.position);
    ImgExportDialog dialog(true, true);
    EXPECT_EQ(dialog.quality(), c.expectedQuality) << c.quality.toString().toStdString();
    EXPECT_EQ(dialog.findChild<QSpinBox*>()->value(), c.expectedQuality);
  }
}

} // namespace
