// The written marker pages: sizes, the white band with its centred dark id text, the marker area
// equal to OpenCV's own drawing of the id outside the watermark, and OpenCV's detector finding
// exactly the id on every page of all 1024 ids, with and without the band.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>
#include <opencv2/aruco.hpp>
#include <opencv2/imgproc.hpp>

#include "MarkerImage.h"

namespace {

using namespace markerprint;

cv::Mat greyOf(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  cv::Mat grey(rgb.height(), rgb.width(), CV_8UC1);
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar* line = rgb.constScanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      grey.at<uchar>(y, x) = line[3 * x];
    }
  }
  return grey;
}

TEST(MarkerImageTest, PageSizesBandAndCentredText) {
  const QImage plain = markerPage(5, false, "M");
  EXPECT_EQ(QSize(210, 210), plain.size());
  const QImage printed = markerPage(5, true, "M");
  ASSERT_EQ(QSize(210, 236), printed.size());
  // The band: white but for dark text pixels whose horizontal centre is the middle of the page.
  long sumX = 0, dark = 0;
  for (int y = 210; y < 236; ++y) {
    for (int x = 0; x < 210; ++x) {
      const QColor c = printed.pixelColor(x, y);
      EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << "black text on white: " << x << "," << y;
      if (c.lightness() < 100) {
        sumX += x;
        ++dark;
      }
      if (x < 60 || x > 150 || y == 210 || y == 235) {
        EXPECT_EQ(QColor(Qt::white), c) << "white around the text: " << x << "," << y;
      }
    }
  }
  ASSERT_GT(dark, 20) << "the text M5 is drawn";
  EXPECT_NEAR(105.0, double(sumX) / dark, 2.0);
  // Unprinted pages show no text whatever the prefix.
  EXPECT_EQ(greyOf(plain).size(), cv::Size(210, 210));
  EXPECT_EQ(0, cv::norm(greyOf(plain), greyOf(printed)(cv::Rect(0, 0, 210, 210)), cv::NORM_INF));
}

TEST(MarkerImageTest, TheMarkerAreaIsOpenCvsMarkerOutsideTheWatermark) {
  const auto dictionary = cv::aruco::getPredefinedDictionary(cv::aruco::DICT_ARUCO_ORIGINAL);
  for (int id : {0, 1, 5, 511, 1023}) {
    SCOPED_TRACE(id);
    cv::Mat expected;
    dictionary->drawMarker(id, 210, expected, 1);
    const cv::Mat page = greyOf(markerPage(id, true, "ID "))(cv::Rect(0, 0, 210, 210));
    // The watermark stays in the bottom border cell.
    const cv::Rect above(0, 0, 210, 180);
    EXPECT_EQ(0, cv::norm(expected(above), page(above), cv::NORM_INF));
  }
  const QImage icon = markerImage(7, iconSide);
  EXPECT_EQ(QSize(28, 28), icon.size());
  EXPECT_EQ(QImage::Format_RGB888, icon.format());
}

TEST(MarkerImageTest, EveryIdIsDetectedOnItsPage) {
  const auto dictionary = cv::aruco::getPredefinedDictionary(cv::aruco::DICT_ARUCO_ORIGINAL);
  for (bool printId : {false, true}) {
    int wrong = 0;
    for (int id = 0; id < 1024; ++id) {
      cv::Mat padded;
      cv::copyMakeBorder(greyOf(markerPage(id, printId, "M")), padded, 40, 40, 40, 40, cv::BORDER_CONSTANT,
                         cv::Scalar(255));
      std::vector<std::vector<cv::Point2f>> corners;
      std::vector<int> ids;
      cv::aruco::detectMarkers(padded, dictionary, corners, ids);
      if (ids.size() != 1 || ids[0] != id) {
        ++wrong;
        ADD_FAILURE() << "id " << id << (printId ? " with" : " without") << " the band: found " << ids.size();
      }
    }
    EXPECT_EQ(0, wrong);
  }
}

} // namespace

namespace {

TEST(MarkerImageFilesTest, AllWrittenFilesArePngsOfTheirSize) {
  QTemporaryDir folder;
  for (int id = 0; id < 1024; ++id) {
    ASSERT_TRUE(markerprint::writeMarker(folder.path(), id, id % 2 == 0, "M")) << id;
  }
  QStringList files;
  for (int id = 0; id < 1024; ++id) {
    files << folder.filePath(QString("%1.png").arg(id));
  }
  QProcess pngcheck;
  pngcheck.start("pngcheck", QStringList{"-q"} + files);
  if (!pngcheck.waitForStarted(5000)) {
    GTEST_SKIP() << "pngcheck is not installed (scripts/install-deps.sh installs it)";
  }
  ASSERT_TRUE(pngcheck.waitForFinished(60000));
  EXPECT_EQ(0, pngcheck.exitCode()) << pngcheck.readAllStandardOutput().toStdString();

  // Another reader of PNG files sees the same sizes.
  QProcess python;
  const QString script = "import sys\nfrom PIL import Image\n"
                         "bad=[f for i,f in enumerate(sys.argv[1:]) "
                         "if Image.open(f).size!=(210, 236 if i%2==0 else 210)]\n"
                         "print(bad)\nsys.exit(1 if bad else 0)";
  python.start("/usr/bin/python3", QStringList{"-c", script} + files);
  ASSERT_TRUE(python.waitForFinished(60000));
  if (python.exitCode() != 0 && python.readAllStandardError().contains("No module named 'PIL'")) {
    GTEST_SKIP() << "python3-pil is not installed";
  }
  EXPECT_EQ(0, python.exitCode()) << python.readAllStandardOutput().toStdString();
}

} // namespace
