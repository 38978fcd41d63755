// The image reader on the block test host: the files it lists, the indices it steps through, the
// test picture, files that do not load, and files written by Pillow and OpenCV read back with
// the pixels OpenCV reads.
#include <climits>
#include <string>
#include <vector>

#include <QDir>
#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include "BlockHarness.h"
#include "FileFixtures.h"
#include "ImageReader.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/Convert.h"

namespace {

using blocktest::BlockHarness;
using filetest::Folder;
using kavrik::units::dataexchange::ImageReader;
using tyk::core::image::Image;
typedef tyk::core::variant::Variant Variant;

// Unpacks the "files" output into a standard vector, so that it can be compared with a plain list
// of names.
std::vector<std::string> names(const Variant& files) {
  const tyk::core::StringList list = files.toStringList();
  return std::vector<std::string>(list.begin(), list.end());
}

/// Saves a small picture of colour `seed` as `name` in the folder (format from the suffix).
void picture(const Folder& folder, const QString& name, int seed) {
  // A failed ASSERT leaves only this helper; the calling test carries on with the picture missing.
  ASSERT_TRUE(tyk::qt::convert(filetest::pattern(16, 12, seed), false).save(folder.path(name)))
      << name.toStdString();
}

// Returns a started block that has not stepped yet. The inputs are set before start because the
// folder and prefix are taken there. A number of -1 selects automatic stepping; zero or more
// selects a fixed image.
BlockHarness reader(const QString& folder, const QString& prefix, int number, bool test = false) {
  BlockHarness block = BlockHarness::of<ImageReader>();
  block.set({{"directory", Variant(folder.toStdString())},
             {"prefix", Variant(prefix.toStdString())},
             {"number", Variant(number)},
             {"test", Variant(test)}});
  block.start();
  return block;
}

// Provides a folder in which three files match the prefix "img" and three entries are there to be
// left out: a picture with another prefix, a text file with the right prefix, and a directory
// whose name looks like a picture's. The differing suffixes and upper-case name exercise the
// matching.
class ImageReaderFolder : public testing::Test {
protected:
  void SetUp() override {
    picture(folder, "img_0001.png", 1);
    picture(folder, "img_0002.jpg", 2);
    picture(folder, "IMG_0003.PNG", 3);
    picture(folder, "photo.png", 4);
    folder.write("img_notes.txt", "not a picture\n");
    ASSERT_TRUE(QDir(folder.path()).mkdir("img_folder.png"));
  }
  Folder folder;
};

TEST_F(ImageReaderFolder, ListsThePrefixsImageFilesInNameOrderWhateverTheirCase) {
  BlockHarness block = reader(folder.path(), "img", -1);
  // Sorting by byte value would put "IMG_0003.PNG" first, since capitals precede small letters in
  // ASCII; the expected order ignores case.
  EXPECT_EQ(names(block.output("files")),
            (std::vector<std::string>{"img_0001.png", "img_0002.jpg", "IMG_0003.PNG"}));
  EXPECT_TRUE(block.state<bool>("running"));
  block.stop();
  EXPECT_FALSE(block.state<bool>("running"));
}

TEST_F(ImageReaderFolder, AutomaticSteppingWrapsAfterTheLastFile) {
  BlockHarness block = reader(folder.path(), "img", -1);
  // Three files and five steps: the fourth step returns to index 0.
  const std::vector<int> indices = {0, 1, 2, 0, 1};
  for (std::size_t i = 0; i < indices.size(); ++i) {
    block.step();
    EXPECT_EQ(block.output<int>("index"), indices[i]) << i;
    const Image image = block.output<Image>("image");
    ASSERT_FALSE(image.isNull()) << i;
    EXPECT_EQ(image.info().format, tyk::core::image::BGR);
    EXPECT_EQ(image.info().width, 16u);
  }
}

TEST_F(ImageReaderFolder, AFixedNumberShowsItsImageOnceAndOneBeyondTheListEveryStep) {
  BlockHarness block = reader(folder.path(), "img", 1);
  block.step();
  EXPECT_EQ(block.written(), (std::vector<std::string>{"image", "index"}));
  EXPECT_EQ(block.output<int>("index"), 1);
  // The expected picture is loaded from the same file instead of taken from pattern, because JPEG
  // compression changes pixel values.
  EXPECT_TRUE(
      filetest::samePixels(block.output<Image>("image"), ImageReader::load(folder.path("img_0002.jpg"))));
  // With the number unchanged, a second step has nothing new to show and writes no output.
  block.step();
  EXPECT_TRUE(block.written().empty());

  // Index 5 lies beyond the three files, so the last one, index 2, is expected. Unlike a valid
  // fixed number, it is written again on every step.
  block.set("number", Variant(5));
  for (int i = 0; i < 3; ++i) {
    block.step();
    EXPECT_EQ(block.written(), (std::vector<std::string>{"image", "index"})) << i;
    EXPECT_EQ(block.output<int>("index"), 2) << i;
    EXPECT_TRUE(
        filetest::samePixels(block.output<Image>("image"), ImageReader::load(folder.path("IMG_0003.PNG"))));
  }
}

TEST_F(ImageReaderFolder, FolderAndPrefixAreTakenAtStart) {
  BlockHarness block = reader(folder.path(), "photo", -1);
  // Set after start, so the running block must keep the list it made for "photo".
  block.set("prefix", Variant(std::string("img")));
  block.step();
  EXPECT_EQ(names(block.output("files")), std::vector<std::string>{"photo.png"});
  EXPECT_EQ(block.output<int>("index"), 0);
}

TEST(ImageReader, FilesThatDoNotLoadGiveNoImageButAnIndex) {
  Folder folder;
  picture(folder, "bad_0.png", 1);
  const QByteArray png = folder.read("bad_0.png");
  // Half of a valid PNG keeps the signature at its start but loses the rest of the data, unlike
  // the next files, which are empty, plain text, or just the first two letters of a bitmap.
  folder.write("bad_0.png", png.left(png.size() / 2));
  folder.write("bad_1.png", "");
  folder.write("bad_2.jpg", "just some text\n");
  folder.write("bad_3.bmp", "BM");
  BlockHarness block = reader(folder.path(), "bad", -1);
  // All four are listed although none can be decoded, so listing depends on the names and not on
  // the contents.
  EXPECT_EQ(names(block.output("files")).size(), 4u);
  for (int i = 0; i < 4; ++i) {
    block.step();
    // The image output stays unwritten while the index still advances, so one bad file does not
    // hold up the sequence.
    EXPECT_EQ(block.written(), std::vector<std::string>{"index"}) << i;
    EXPECT_EQ(block.output<int>("index"), i);
  }
}

TEST(ImageReader, AMissingFolderListsNothingAndTheIndexCountsOnOrFollowsTheNumber) {
  Folder folder;
  BlockHarness block = reader(folder.path("missing"), "", -1);
  EXPECT_TRUE(names(block.output("files")).empty());
  // start writes the list even when it is empty, before any step has run.
  EXPECT_EQ(block.written(), std::vector<std::string>{"files"});
  for (int i = 0; i < 3; ++i) {
    block.step();
    EXPECT_EQ(block.written(), std::vector<std::string>{"index"});
    // With no files there is no length to wrap at, so the index simply counts 0, 1, 2.
    EXPECT_EQ(block.output<int>("index"), i);
  }
  // A fixed number is not limited either when the list is empty: 7 comes out as 7.
  block.set("number", Variant(7));
  block.step();
  EXPECT_EQ(block.output<int>("index"), 7);
}

TEST(ImageReader, AnEmptyDirectoryMeansThePicturesFolder) {
  const QString pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
  ASSERT_TRUE(pictures.startsWith(QDir::homePath())) << pictures.toStdString();
  ASSERT_TRUE(QDir().mkpath(pictures));
  ASSERT_TRUE(tyk::qt::convert(filetest::pattern(4, 4), false).save(pictures + "/mine_1.png"));
  BlockHarness block = reader("", "mine", -1);
  EXPECT_EQ(names(block.output("files")), std::vector<std::string>{"mine_1.png"});
  QDir(pictures).removeRecursively();
}

/// The pixel of the test picture at (x, y) as red, green, blue.
std::vector<int> rgbAt(const Image& image, int x, int y) {
  // Rows are step bytes apart, which may exceed three times the width. The bytes are returned in
  // stored order, so this suits the RGB test picture but not the BGR images loaded from files.
  const unsigned char* p = image.constData() + y * image.step() + 3 * x;
  return {p[0], p[1], p[2]};
}

// Gives the column of a dot that runs back and forth with a period of 640, for v of zero or more.
// 319 stays 319, 320 gives 640 - 320 = 320, and 370 gives 270. The result thus reaches 320, one
// past the last column of a 320 pixel wide picture, and callers must limit it.
int bounce(long long v) {
  const long long m = v % 640;
  return static_cast<int>(m > 319 ? 640 - m : m);
}

TEST(ImageReader, TheTestPictureHasThreeMovingDotsAndNoIndex) {
  BlockHarness block = reader("", "", -1, true);
  const std::vector<int> white = {255, 255, 255}, red = {255, 0, 0}, green = {0, 255, 0}, blue = {0, 0, 255};
  for (long long i = 0; i < 200; i += 1) {
    block.step();
    // The block steps on every pass, but the pixels are examined only at 0, 37, 74, 111, 148, 185
    // and 199, which covers both directions of travel.
    if (i % 37 != 0 && i != 199) {
      continue;
    }
    EXPECT_EQ(block.written(), std::vector<std::string>{"image"}) << i;
    const Image image = block.output<Image>("image");
    ASSERT_EQ(image.info().width, 320u);
    ASSERT_EQ(image.info().height, 240u);
    ASSERT_EQ(image.info().format, tyk::core::image::RGB);
    struct Dot {
      int x, y;
      std::vector<int> colour;
    };
    // The dots move 2, 3 and 4 columns per step along fixed rows. At i = 185 red is at 370, which
    // bounces to 270, green at 555, which gives 85, and blue at 740, which wraps to 100.
    for (const Dot& dot :
         {Dot{bounce(2 * i), 50, red}, Dot{bounce(3 * i), 100, green}, Dot{bounce(4 * i), 150, blue}}) {
      const int x = std::min(dot.x, 319);
      EXPECT_EQ(rgbAt(image, x, dot.y), dot.colour) << i << " at " << x << "," << dot.y;
      // A second sample 20 pixels right and down must have the same colour, so the dot is an area
      // and not a single pixel; the column is limited to stay inside the picture.
      EXPECT_EQ(rgbAt(image, std::min(x + 20, 319), dot.y + 20), dot.colour) << i;
      // Looks for background 30 columns to the left, and only for dots far enough from the left
      // edge.
      if (dot.x > 60) {
        EXPECT_EQ(rgbAt(image, dot.x - 30, dot.y), white) << i;
      }
    }
    EXPECT_EQ(rgbAt(image, 0, 239), white);
  }
}

TEST(ImageReader, TheAutomaticIndexNeverOverflows) {
  Folder folder;
  // Starts in test mode at the largest int, with a missing folder so that no file list can wrap
  // the index later.
  BlockHarness block = reader(folder.path("missing"), "", INT_MAX, true);
  block.step();
  block.set("number", Variant(-1));
  block.step();
  // INT_MAX % 640 is 127, so next is 128. The dot positions repeat every 640 steps, which makes
  // picture 128 the same as picture INT_MAX + 1.
  const int next = INT_MAX % 640 + 1;
  // The cast comes before the addition, since INT_MAX + 1 would overflow as an int.
  EXPECT_TRUE(filetest::samePixels(block.output<Image>("image"),
                                   ImageReader::test(static_cast<long long>(INT_MAX) + 1)));
  EXPECT_TRUE(
      filetest::samePixels(ImageReader::test(next), ImageReader::test(static_cast<long long>(INT_MAX) + 1)));
  block.set("test", Variant(false));
  block.step();
  // Leaving test mode reveals the counter: it goes on from the reduced value, here to 129.
  EXPECT_EQ(block.output<int>("index"), next + 1);
}

// Pictures written by Pillow and by OpenCV, upper-case names included: the block's pixels are the
// BGR pixels OpenCV's imread gives.
TEST(ImageReader, FilesFromPillowAndOpenCvReadAsOpenCvReadsThem) {
  Folder folder;
  // The folder is passed as an argument and arrives in the script as sys.argv[1]. The last picture
  // is greyscale, so it also checks that single-channel files come out with three channels.
  const QByteArray made = filetest::python(
      "import sys\nfrom PIL import Image\n"
      "im = Image.new('RGB', (40, 30))\n"
      "im.putdata([((x * 6) % 256, (y * 8) % 256, (x * y) % 256) for y in range(30) for x in range(40)])\n"
      "for name in ['pil_0.png', 'pil_1.jpg', 'PIL_2.BMP', 'pil_3.JPEG']:\n"
      "  im.save(sys.argv[1] + '/' + name)\n"
      "Image.new('L', (8, 6), 77).save(sys.argv[1] + '/pil_4.png')\n",
      {folder.path()});
  ASSERT_FALSE(made.startsWith("FAILED")) << made.toStdString();
  cv::Mat scene(30, 40, CV_8UC3);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      scene.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(x * 5), uchar(y * 7), uchar(x + y));
    }
  }
  for (const char* name : {"cv_0.png", "cv_1.jpg", "CV_2.BMP"}) {
    ASSERT_TRUE(cv::imwrite((folder.path(name)).toStdString(), scene)) << name;
  }
  // The lower-case prefixes must also pick up "PIL_2.BMP" and "CV_2.BMP"; each prefix leaves out
  // the other library's files.
  for (const char* prefix : {"pil", "cv"}) {
    BlockHarness block = reader(folder.path(), prefix, -1);
    const std::vector<std::string> files = names(block.output("files"));
    ASSERT_GE(files.size(), 3u) << prefix;
    // Relies on automatic stepping starting at index 0, so that each step shows the file of the
    // same position in the list.
    for (const std::string& file : files) {
      block.step();
      const Image image = block.output<Image>("image");
      const cv::Mat expected =
          cv::imread(folder.path(QString::fromStdString(file)).toStdString(), cv::IMREAD_COLOR);
      ASSERT_FALSE(expected.empty()) << file;
      ASSERT_EQ(image.info().width, unsigned(expected.cols)) << file;
      ASSERT_EQ(image.info().height, unsigned(expected.rows)) << file;
      // Counts the channel values that differ and keeps the largest difference for the failure
      // message. No tolerance is allowed, not even for the JPEG files.
      int differing = 0, largest = 0;
      for (int y = 0; y < expected.rows; ++y) {
        for (int x = 0; x < expected.cols; ++x) {
          const unsigned char* p = image.constData() + y * image.step() + 3 * x;
          for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(p[c]) - int(expected.at<cv::Vec3b>(y, x)[c]));
            differing += d != 0;
            largest = std::max(largest, d);
          }
        }
      }
      EXPECT_EQ(differing, 0) << file << ": largest difference " << largest;
    }
  }
}

} // namespace
