#include "vantel/SplashScreen.h"

#include <thread>

#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "StartupBoxFixture.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tessil/XmlString.h"
#include "vantel/SplashBackground.h"

namespace {

using tyk::core::variant::Variant;

/// The box that holds the version text's pixels: from (197, 260 - ascent) to the end of the text
/// and the descent below the base line, one pixel of anti-aliasing around.
QRect versionTextBox() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setWeight(63);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(QStringLiteral("Version ") + vantel::buildText());
  return QRect(QPoint(197 - 1, 260 - metrics.ascent() - 1),
               QPoint(197 + width + 1, 260 + metrics.descent() + 1));
}

/// The pixels where the picture differs from the bare resource image.
std::vector<QPoint> drawnPixels(const QImage& picture) {
  const QImage bare =
      QImage(QStringLiteral(":/images/splashscreen.png")).convertToFormat(QImage::Format_RGB32);
  const QImage drawn = picture.convertToFormat(QImage::Format_RGB32);
  std::vector<QPoint> pixels;
  for (int y = 0; y < bare.height(); ++y) {
    for (int x = 0; x < bare.width(); ++x) {
      if (bare.pixel(x, y) != drawn.pixel(x, y)) {
        pixels.emplace_back(x, y);
      }
    }
  }
  return pixels;
}

TEST(SplashBackgroundTest, TheVersionTextLiesInItsBoxOnTheBaseLine) {
  const QImage picture = vantel::splashBackground().toImage();
  ASSERT_EQ(QSize(400, 313), picture.size());
  EXPECT_EQ("4.4.2 Build 20211102", vantel::buildText().toStdString());
  const std::vector<QPoint> pixels = drawnPixels(picture);
  ASSERT_GT(pixels.size(), 50u);
  const QRect box = versionTextBox();
  int lowestInk = 0;
  int leftmost = 400;
  for (const QPoint& pixel : pixels) {
    EXPECT_TRUE(box.contains(pixel)) << pixel.x() << "," << pixel.y();
    // The default pen is black: the text darkens the picture.
    EXPECT_LT(qGray(picture.pixel(pixel)), qGray(QImage(":/images/splashscreen.png").pixel(pixel)) + 1);
    leftmost = std::min(leftmost, pixel.x());
    if (pixel.x() < 250) {
      lowestInk = std::max(lowestInk, pixel.y());
    }
  }
  // "Version" has no descender: its ink ends on the base line.
  EXPECT_NEAR(260, lowestInk, 1);
  EXPECT_NEAR(197, leftmost, 2);
}

class SplashScreenTest : public ::testing::Test {
protected:
  vantel::SplashScreen splash;
};

TEST_F(SplashScreenTest, NamesEachAnnouncedTypeAndIgnoresOtherRoles) {
  EXPECT_EQ(QSize(400, 313), splash.pixmap().size());
  splash.on_notify(morlin::observer::REGISTRY_CHANGED, nullptr, Variant(util::XmlString("Addition")));
  EXPECT_EQ("Loading Addition", splash.message().toStdString());
  splash.on_notify(morlin::observer::DEVICE_PLUGGED_IN, nullptr, Variant(util::XmlString("Camera")));
  EXPECT_EQ("Loading Addition", splash.message().toStdString());
  // A value of another kind names nothing.
  splash.on_notify(morlin::observer::REGISTRY_CHANGED, nullptr, Variant(42));
  EXPECT_EQ("Loading ", splash.message().toStdString());
}

TEST_F(SplashScreenTest, AnAnnouncementOfAnotherThreadReachesTheMessageOnTheMainThread) {
  std::thread loader([this] {
    splash.on_notify(morlin::observer::REGISTRY_CHANGED, nullptr, Variant(util::XmlString("Threaded Type")));
  });
  loader.join();
  EXPECT_EQ("", splash.message().toStdString());
  EXPECT_TRUE(QTest::qWaitFor([this] { return splash.message() == "Loading Threaded Type"; }, 10000));
}

TEST_F(SplashScreenTest, NamesADeviceTypeTheRegistryLoads) {
  editortest::TempFolder folder;
  vanteltest::writeStartupFile(
      folder.path("splash/splash.xml"),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" dev:id=\"Splash Test Device\" "
      "dev:toplevel=\"true\"><dev:guiinfo><dev:description><dev:name>Splash</dev:name>"
      "</dev:description></dev:guiinfo></dev:device>\n");
  QSignalSpy loaded(&splash, &vantel::SplashScreen::loaded);
  auto* const registry = morlin::device::model::DeviceTypeRegistry::singleton();
  registry->registerObserver(morlin::observer::REGISTRY_CHANGED, &splash);
  registry->loadDeviceTypes(boost::filesystem::path(folder.path("splash").toStdString()));
  registry->deregisterObserver(morlin::observer::REGISTRY_CHANGED, &splash);
  // Types loaded one by one elsewhere may be announced with it.
  QStringList names;
  for (const QList<QVariant>& call : loaded) {
    names << call.at(0).toString();
  }
  EXPECT_TRUE(names.contains("Splash Test Device")) << names.join(", ").toStdString();
  EXPECT_EQ("Loading " + names.last(), splash.message());
}

} // namespace
