#include "vantel/SplashScreen.h"

#include <thread>

#include <QFontMetrics>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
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

/// A splash screen that counts its paints.
class CountingSplash : public vantel::SplashScreen {
public:
  int paints = 0;
  QString painted;

protected:
  void drawContents(QPainter* painter) override {
    ++paints;
    painted = message();
    vantel::SplashScreen::drawContents(painter);
  }
};

TEST(SplashScreenPaintTest, ABurstOfAnnouncementsPaintsAboutOncePerFrameAndEndsOnTheNewest) {
  CountingSplash splash;
  splash.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  QCoreApplication::processEvents();
  const int before = splash.paints;
  // The first name paints at once, without the event loop.
  splash.on_notify(morlin::observer::REGISTRY_CHANGED, nullptr, Variant(util::XmlString("Type 0")));
  EXPECT_EQ(before + 1, splash.paints);
  EXPECT_EQ("Loading Type 0", splash.message());
  QElapsedTimer burst;
  burst.start();
  const int announcements = 300;
  for (int i = 1; i <= announcements; ++i) {
    splash.on_notify(morlin::observer::REGISTRY_CHANGED, nullptr,
                     Variant(util::XmlString(("Type " + std::to_string(i)).c_str())));
    // Every name is the message at once, painted or not.
    ASSERT_EQ("Loading Type " + QString::number(i), splash.message());
  }
  const int burstPaints = splash.paints - before - 1;
  EXPECT_LE(burstPaints, 2 + burst.elapsed() / vantel::SplashScreen::MessageFrameMs)
      << "in " << burst.elapsed() << " ms";
  EXPECT_LT(burstPaints, announcements);
  // The newest name is painted, at once or by the event loop.
  EXPECT_TRUE(QTest::qWaitFor([&splash] { return splash.painted == "Loading Type 300"; }, 10000))
      << splash.painted.toStdString();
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
