// The image writer on the block test host: file names and counts, the format choice, what it
// refuses, and the files it saves as Debian's Pillow opens them.
#include <cmath>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "FileFixtures.h"
#include "ImageReader.h"
#include "ImageWriter.h"
#include "tyk/core/Exception.h"
#include "tyk/qt/Convert.h"

namespace {

using blocktest::BlockHarness;
using filetest::Folder;
using kavrik::units::dataexchange::ImageReader;
using kavrik::units::dataexchange::ImageWriter;
using tyk::core::image::Image;
// Runs the image writer block in a test harness and checks what it leaves in a temporary folder,
// in its "step" and "running" states and in the log. `writer` sets the block's inputs and starts
// it, then each `store` hands over one image and runs one step, after which a test looks at the
// folder. The naming and format rules are also checked directly through static functions, without
// a block. Saved files are read back by ImageReader, or by Pillow in a Python process, so that the
// writer is not judged by its own code alone.
typedef tyk::core::variant::Variant Variant;

// Gives -1 for a name that is not in the list, which the block would quietly turn into bmp; the
// first test therefore checks that png, jpg and bmp are found.
int formatIndex(const char* name) { return ImageWriter::formats().indexOf(QByteArray(name)); }

// Sets every input before start() and leaves "enable" true, so the first `store` on the returned
// block already writes a file.
BlockHarness writer(const QString& folder, const QString& prefix, int zeros, int format) {
  BlockHarness block = BlockHarness::of<ImageWriter>();
  block.set({{"directory", Variant(folder.toStdString())},
             {"prefix", Variant(prefix.toStdString())},
             {"numzeros", Variant(zeros)},
             {"format", Variant(format)},
             {"enable", Variant(true)}});
  block.start();
  return block;
}

// The image stays set on the input after the step, so a later bare step() offers the same image
// again.
void store(BlockHarness& block, const Image& image) {
  block.set("image", Variant(image));
  block.step();
}

TEST(ImageWriter, FormatsAreThoseQtWritesInItsOrder) {
  EXPECT_GE(formatIndex("png"), 0);
  EXPECT_GE(formatIndex("jpg"), 0);
  EXPECT_GE(formatIndex("bmp"), 0);
  EXPECT_EQ(ImageWriter::formatAt(formatIndex("png")), "png");
  EXPECT_EQ(ImageWriter::formatAt(-1), "bmp");
  EXPECT_EQ(ImageWriter::formatAt(999), "bmp");
  // size() is one past the last valid index, the edge where an off-by-one check would read beyond
  // the list.
  EXPECT_EQ(ImageWriter::formatAt(ImageWriter::formats().size()), "bmp");
}

// `number` is unsigned so that 4294967295 can be tested, while `zeros` is signed because a
// negative width must be accepted too.
struct NameCase {
  const char* name;
  unsigned number;
  int zeros;
  const char* expected;
};

class ImageWriterFileName : public testing::TestWithParam<NameCase> {};

TEST_P(ImageWriterFileName, PadsTheNumberWithoutCuttingIt) {
  EXPECT_EQ(ImageWriter::fileName("cam", GetParam().number, GetParam().zeros, "png").toStdString(),
            GetParam().expected);
}

// `zeros` is a minimum width, not a fixed one: 7 with 3 gives "007", 100 with 2 stays "100", and a
// negative width adds no padding, just like 0.
const NameCase nameCases[] = {
    {"three_zeros", 7, 3, "cam_007.png"},
    {"four_zeros", 7, 4, "cam_0007.png"},
    {"longer_number", 100, 2, "cam_100.png"},
    {"no_zeros", 7, 0, "cam_7.png"},
    {"negative_zeros", 12, -5, "cam_12.png"},
    {"sixteen", 1, 16, "cam_0000000000000001.png"},
    {"largest_number", 4294967295u, 3, "cam_4294967295.png"},
};

INSTANTIATE_TEST_SUITE_P(Names, ImageWriterFileName, testing::ValuesIn(nameCases),
                         [](const testing::TestParamInfo<NameCase>& info) {
                           // The case name becomes part of the test's name, so it must be unique
                           // and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(ImageWriter, ThreeImagesBecomeThreeNumberedFiles) {
  Folder folder;
  BlockHarness block = writer(folder.path(), "cam", 3, formatIndex("png"));
  EXPECT_TRUE(block.state<bool>("running"));
  for (int i = 0; i < 3; ++i) {
    store(block, filetest::pattern(20, 10, i));
  }
  EXPECT_EQ(folder.files(), (QStringList{"cam_000.png", "cam_001.png", "cam_002.png"}));
  // Numbers start at 0 but "step" counts saved images, so the last file is 002 while the count is
  // 3.
  EXPECT_EQ(block.state<unsigned>("step"), 3u);
  for (int i = 0; i < 3; ++i) {
    // PNG is lossless, so the pixels must match exactly. The pattern "cam_00%1.png" holds the
    // padding itself and fits only one-digit numbers.
    EXPECT_TRUE(filetest::samePixels(ImageReader::load(folder.path(QString("cam_00%1.png").arg(i))),
                                     filetest::pattern(20, 10, i)))
        << i;
  }
  block.stop();
  EXPECT_FALSE(block.state<bool>("running"));
}

TEST(ImageWriter, TheHundredAndFirstImageWithTwoZerosIsNumberHundred) {
  Folder folder;
  BlockHarness block = writer(folder.path(), "cam", 2, formatIndex("bmp"));
  // 101 images take the numbers 0 to 100; the last is the first to outgrow the two-digit width.
  for (int i = 0; i < 101; ++i) {
    store(block, filetest::pattern(2, 2, i));
  }
  EXPECT_TRUE(folder.exists("cam_100.bmp"));
  EXPECT_TRUE(folder.exists("cam_99.bmp"));
  EXPECT_TRUE(folder.exists("cam_00.bmp"));
  EXPECT_EQ(block.state<unsigned>("step"), 101u);
}

TEST(ImageWriter, AFormatOutsideTheListWritesBmp) {
  for (int format : {-1, 999}) {
    // Both runs would write f_0.bmp, so each format gets a fresh folder.
    Folder folder;
    BlockHarness block = writer(folder.path(), "f", 1, format);
    store(block, filetest::pattern(5, 5));
    EXPECT_EQ(folder.files(), QStringList{"f_0.bmp"}) << format;
    // Looks at the content as well, since a bmp extension could sit on data of another format; BMP
    // files begin with "BM".
    EXPECT_TRUE(folder.read("f_0.bmp").startsWith("BM")) << format;
  }
}

TEST(ImageWriter, AMissingFolderOrDisabledStepsWriteNothing) {
  Folder folder;
  BlockHarness missing = writer(folder.path("missing"), "x", 1, formatIndex("png"));
  store(missing, filetest::pattern(5, 5));
  EXPECT_FALSE(QDir(folder.path("missing")).exists()) << "the block makes no folder";
  // The state is empty, not 0: a step that saves nothing does not write the count at all.
  EXPECT_TRUE(missing.state("step").isEmpty());

  BlockHarness disabled = writer(folder.path(), "x", 1, formatIndex("png"));
  disabled.set("enable", Variant(false));
  store(disabled, filetest::pattern(5, 5));
  EXPECT_TRUE(folder.files().isEmpty());
  EXPECT_TRUE(disabled.state("step").isEmpty());
  disabled.set("enable", Variant(true));
  // No new image is set here; the step saves the one stored while the block was disabled. It gets
  // number 0, so disabled steps use up no file number, unlike failed saves.
  disabled.step();
  EXPECT_EQ(folder.files(), QStringList{"x_0.png"}) << "the first enabled image is number 0";
}

TEST(ImageWriter, AnEmptyDirectoryMeansThePicturesFolder) {
  const QString pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
  // This must stop the test, not just record a failure, because the folder is removed with all its
  // content at the end. The test environment points HOME to a temporary folder, and only a path
  // below that may go on.
  ASSERT_TRUE(pictures.startsWith(QDir::homePath())) << pictures.toStdString();
  // The block makes no folders, so the pictures folder has to exist before the step.
  ASSERT_TRUE(QDir().mkpath(pictures));
  BlockHarness block = writer("", "here", 1, formatIndex("png"));
  store(block, filetest::pattern(3, 3));
  EXPECT_TRUE(QFile::exists(pictures + "/here_0.png"));
  QDir(pictures).removeRecursively();
}

// Images that cannot be saved: logged once per run and reason, no file and no count, but the
// file number moves on so that the numbers of a run show the gap.
TEST(ImageWriter, ImagesThatCannotBeSavedAreLoggedOnceAndLeaveAGap) {
  Folder folder;
  filetest::LogLines log;
  BlockHarness block = writer(folder.path(), "g", 1, formatIndex("png"));
  store(block, Image());
  // 16 bits per channel: the core library refuses to make such an image, or the save refuses it.
  Image wide;
  try {
    tyk::core::image::ImageInfo info(4, 4, tyk::core::image::BGR);
    info.bytesPerChannel = 2;
    // If the constructor throws, `wide` stays an empty image and the step below still has
    // something that cannot be saved.
    wide = Image(info);
  } catch (const tyk::core::Exception&) {
  }
  store(block, wide);
  store(block, filetest::pattern(1, 1));
  // The three stores so far used numbers 0, 1 and 2, so the next file would be g_3.png; a folder
  // of that name makes its save fail.
  ASSERT_TRUE(QDir(folder.path()).mkdir("g_3.png"));
  store(block, filetest::pattern(4, 4));
  store(block, Image());
  store(block, filetest::pattern(4, 4, 1));
  EXPECT_EQ(block.state<unsigned>("step"), 2u);
  // Of numbers 0 to 5 only 2 (the 1x1 image) and 5 are saved: 0, 1 and 4 have no usable image and
  // 3 meets the folder, which files() does not list.
  EXPECT_EQ(folder.files(), (QStringList{"g_2.png", "g_5.png"}));
  const std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 2u) << "one line for the empty images, one for the folder in the way";
  EXPECT_NE(lines[0].find("Image Writer: cannot save \"" + folder.path("g_0.png").toStdString() + "\": "),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(folder.path("g_3.png").toStdString()), std::string::npos) << lines[1];
  // Starting again without stop() begins a new run and clears the memory of reasons already
  // logged; `log` itself keeps its two lines, hence 3 below.
  block.start();
  store(block, Image());
  EXPECT_EQ(log.lines().size(), 3u) << "a new run logs again";
}

// What Pillow sees in the files: size, mode and format; PNG and BMP pixels equal, JPEG close.
TEST(ImageWriter, SavedFilesOpenInPillow) {
  Folder folder;
  // A smooth picture, as a camera gives, so that JPEG's loss stays small.
  Image gradient(tyk::core::image::ImageInfo(64, 48, tyk::core::image::BGR));
  for (unsigned y = 0; y < 48; ++y) {
    for (unsigned x = 0; x < 64; ++x) {
      // Rows are reached through step(), as they may be longer than 3 * 64 bytes. The order is
      // blue, green, red, and the largest values are 136, 161 and 140, so no channel wraps at 255.
      unsigned char* p = gradient.data() + y * gradient.step() + 3 * x;
      p[0] = static_cast<unsigned char>(x * 2 + 10);
      p[1] = static_cast<unsigned char>(y * 3 + 20);
      p[2] = static_cast<unsigned char>(x + y + 30);
    }
  }
  struct Format {
    const char* name;
    const char* pillow;
  };
  for (const Format& format : {Format{"png", "PNG"}, Format{"bmp", "BMP"}, Format{"jpg", "JPEG"}}) {
    BlockHarness block = writer(folder.path(), format.name, 2, formatIndex(format.name));
    store(block, gradient);
    // Both %1 take the format's name, giving png_00.png for example. A missing file ends the test
    // here, before Python tries to open it.
    ASSERT_TRUE(folder.exists(QString("%1_00.%1").arg(format.name))) << format.name;
  }
  // The expected RGB pixels, as Pillow would list them.
  const QByteArray report = filetest::python(
      "import sys, math\nfrom PIL import Image\n"
      "w, h = 64, 48\n"
      "want = [(x + y + 30, y * 3 + 20, x * 2 + 10) for y in range(h) for x in range(w)]\n"
      "for name in ['png', 'bmp', 'jpg']:\n"
      "  im = Image.open('%s/%s_00.%s' % (sys.argv[1], name, name))\n"
      "  got = list(im.convert('RGB').getdata())\n"
      "  se = sum((a - b) ** 2 for p, q in zip(got, want) for a, b in zip(p, q)) / (3.0 * w * h)\n"
      "  psnr = 99.0 if se == 0 else 10 * math.log10(255 * 255 / se)\n"
      "  print(name, im.format, im.mode, im.size[0], im.size[1], got == want, '%.1f' % psnr)\n",
      {folder.path()});
  ASSERT_FALSE(report.startsWith("FAILED")) << report.toStdString();
  const QList<QByteArray> lines = report.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 3) << report.toStdString();
  // The last field, the PSNR, is cut off; the "True" before it already says that all pixels are
  // equal.
  EXPECT_EQ(lines[0].left(lines[0].lastIndexOf(' ')), "png PNG RGB 64 48 True");
  EXPECT_EQ(lines[1].left(lines[1].lastIndexOf(' ')), "bmp BMP RGB 64 48 True");
  EXPECT_TRUE(lines[2].startsWith("jpg JPEG RGB 64 48 ")) << lines[2].toStdString();
  // JPEG is lossy, so only closeness is asked: 30 dB is a mean squared error of about 65, or some
  // 8 levels per channel.
  EXPECT_GE(lines[2].mid(lines[2].lastIndexOf(' ') + 1).toDouble(), 30.0) << lines[2].toStdString();
}

} // namespace
