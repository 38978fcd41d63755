/*
 * Checks what an image description derives from its format, how formats and channels are named,
 * and which hand-set field values are refused. One table of formats drives both the channel and
 * the name tests. The size test then overwrites the public fields, because the constructor alone
 * yields only consistent ones.
 */
#include <cstdint>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core/core_c.h>

#include "tyk/core/Exception.h"
#include "tyk/core/image/Format.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/image/ImageInfo.h"

using namespace tyk::core;
using namespace tyk::core::image;

namespace {

struct FormatCase {
  Format format;
  int channels;
  const char* name;
  std::vector<const char*> channelNames;
};

// The position of a name is its channel index, so RGB and BGR list the same names in opposite
// order.
const FormatCase formatCases[] = {
    {None, 0, "None", {}},
    {RGB, 3, "RGB", {"Red", "Green", "Blue"}},
    {BGR, 3, "BGR", {"Blue", "Green", "Red"}},
    {BGRA, 4, "BGRA", {"Blue", "Green", "Red", "Alpha"}},
    {Gray, 1, "Gray", {"Gray"}},
    {ThreeChannel, 3, "ThreeChannel", {"Channel 1", "Channel 2", "Channel 3"}},
    {HSV, 3, "HSV", {"Hue", "Saturation", "Value"}},
    {YCbCr, 3, "YCbCr", {"Y", "Cb", "Cr"}},
    {HLS, 3, "HLS", {"Hue", "Lightness", "Saturation"}},
};

} // namespace

TEST(ImageInfoTest, ChannelsFollowTheFormat) {
  for (const FormatCase& c : formatCases) {
    const ImageInfo info(640, 480, c.format);
    EXPECT_EQ(640u, info.width);
    EXPECT_EQ(480u, info.height);
    EXPECT_EQ(c.channels, info.channels) << c.name;
    // A format without channels has no bytes per channel either, which makes its pixel size 0.
    EXPECT_EQ(c.channels > 0 ? 1 : 0, info.bytesPerChannel) << c.name;
    EXPECT_EQ(c.channels, numChannels(c.format)) << c.name;
  }
  // Values that name no format are treated like None instead of being refused.
  const ImageInfo outside(4, 4, static_cast<Format>(42));
  EXPECT_EQ(0, outside.channels);
  EXPECT_EQ(0, outside.bytesPerChannel);
  EXPECT_EQ(0, numChannels(static_cast<Format>(-1)));
}

TEST(ImageInfoTest, Inequality) {
  // Each of the other lines changes one field only, so a comparison that skipped format, height or
  // width would be noticed.
  EXPECT_FALSE(ImageInfo(640, 480, RGB) != ImageInfo(640, 480, RGB));
  EXPECT_TRUE(ImageInfo(640, 480, RGB) != ImageInfo(640, 480, BGR));
  EXPECT_TRUE(ImageInfo(640, 480, RGB) != ImageInfo(640, 481, RGB));
  EXPECT_TRUE(ImageInfo(640, 480, RGB) != ImageInfo(641, 480, RGB));
}

TEST(ImageInfoTest, FriendlyNames) {
  for (const FormatCase& c : formatCases) {
    // Index -1 asks for the name of the format itself and is the same as leaving the index out.
    EXPECT_EQ(c.name, friendlyName(c.format, -1));
    EXPECT_EQ(c.name, friendlyName(c.format));
    for (int i = 0; i < c.channels; ++i) {
      EXPECT_EQ(c.channelNames[i], friendlyName(c.format, i)) << c.name << " " << i;
    }
    // The first index past the last channel gives an empty name; for None that is already index 0.
    // Below zero only -1 has a meaning, so -2 gives an empty name too.
    EXPECT_EQ("", friendlyName(c.format, c.channels)) << c.name;
    EXPECT_EQ("", friendlyName(c.format, -2)) << c.name;
  }
  EXPECT_EQ("", friendlyName(static_cast<Format>(9), -1));
}

// Out-of-range values of the enumeration are well defined only with a fixed type.
static_assert(std::is_same<std::underlying_type<Format>::type, int>::value, "Format is an int");

TEST(ImageInfoTest, SizeProductsAreCheckedAndFieldsOutOfRangeRefused) {
  struct Case {
    int channels;
    int bytesPerChannel;
  };
  // The first and last pairs would overflow an int when multiplied, so the fields have to be
  // checked before the product is formed. {5, 1} and {3, 2} multiply without trouble and are
  // refused for their range alone. The smallest int is written as -2147483647 - 1 because
  // 2147483648 does not fit an int literal.
  const Case refused[] = {{2147483645, 2147483633}, {5, 1}, {-1, 1}, {3, 2}, {3, -1}, {-2147483647 - 1, -1}};
  for (const Case& c : refused) {
    ImageInfo info(1908874356, 1, RGB);
    info.channels = c.channels;
    info.bytesPerChannel = c.bytesPerChannel;
    EXPECT_THROW(info.bytesPerPixel(), Exception) << c.channels << " x " << c.bytesPerChannel;
    EXPECT_THROW(info.rowBytes(), Exception) << c.channels << " x " << c.bytesPerChannel;
    EXPECT_THROW(Image{info}, Exception) << c.channels << " x " << c.bytesPerChannel;
  }

  // Every value in range, set by hand, still gives an image.
  for (int channels = 0; channels <= ImageInfo::MaxChannels; ++channels) {
    // Both loops start at 0: a zero field is in range, gives a pixel size of 0 and must not throw.
    for (int bytes = 0; bytes <= ImageInfo::MaxBytesPerChannel; ++bytes) {
      ImageInfo info(3, 2, BGRA);
      info.channels = channels;
      info.bytesPerChannel = bytes;
      EXPECT_EQ(channels * bytes, info.bytesPerPixel());
      // The 3 is the width. rowBytes is the plain product without the padding that an image adds
      // to its rows.
      EXPECT_EQ(std::uint64_t(3 * channels * bytes), info.rowBytes());
      EXPECT_NO_THROW(Image{info});
    }
  }
  // The true result is 17179869180, which needs more than 32 bits, so the width must be widened
  // before it is multiplied.
  EXPECT_EQ(std::uint64_t(0xFFFFFFFFu) * 4u, ImageInfo(0xFFFFFFFFu, 1, BGRA).rowBytes()) << "no 32-bit wrap";
}
