// Feeds one image made from the bytes through all nine image blocks, and the tracker's result
// through a second tracker. The bytes give, in this order: width and height (1 to 256), format,
// channels and bytes per channel as the image info holds them, the region of interest, the
// numbers of circles, lines and segment-list entries with their fields, the block inputs (ints),
// the number of "ranges" elements, a colour class for the segmenter, and the pixels (repeated).
// Missing bytes read as 0.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "BlockHarness.h"
#include "kavrik/units/imageprocessing/blk_colorspaceconversion_sim/Conversion.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_colorrangefinder_sim/ColorRangeFinder.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_imagefilter_sim/Filter.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_imageinfo_sim/ImageInfo.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_linedetector_sim/LineDetector.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_roi_sim/ROI.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmenter_sim/Segmenter.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmentextractor_sim/SegmentExtractor.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmenttracker_sim/SegmentTracker.h"
#include "tyk/core/Exception.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/Init.h"
#include "tyk/cv/SegmentList.h"

using blocktest::BlockHarness;
using tyk::core::variant::Variant;
namespace ip = kavrik::units::imageprocessing;

namespace {

// Turns the input into an image and a set of block inputs, then runs the image blocks on them,
// passing some outputs on to later blocks. One Reader is shared by makeImage, the reads in the
// entry function and fillPixels, so each read shifts the meaning of the bytes after it. The pixels
// come last because they take whatever remains. Several blocks run twice, with full-range numbers
// and with numbers cut down by a remainder, so that both extreme and plausible values are tried.
class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  // Past the end this gives 0 and leaves _at alone, so a short input still yields a complete set
  // of values.
  std::uint8_t byte() { return _at < _size ? _data[_at++] : 0; }
  std::int32_t int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      // The first byte ends up highest: 0, 0, 1, 2 gives 258. Collecting in an unsigned value
      // keeps the shift defined when the top bit is set.
      value = (value << 8) | byte();
    }
    return static_cast<std::int32_t>(value);
  }
  std::int16_t int16() { return static_cast<std::int16_t>((byte() << 8) | byte()); }
  float real() {
    const std::uint32_t bits = static_cast<std::uint32_t>(int32());
    float value;
    // The bits are copied, not converted, so NaN, infinities and denormals can all come out.
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // Does not consume anything. With nothing left, the count is 0 and the pointer is one past the
  // last byte, so it must not be read.
  const std::uint8_t* rest(std::size_t* count) const {
    *count = _at < _size ? _size - _at : 0;
    return _data + (_at < _size ? _at : _size);
  }

private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

tyk::core::image::Image makeImage(Reader& in) {
  tyk::core::image::ImageInfo info(in.byte() + 1u, in.byte() + 1u,
                                   static_cast<tyk::core::image::Format>(in.byte() % 9));
  const std::uint8_t shape = in.byte();
  // Only with the top bit set are the format's own channel values overridden, possibly with ones
  // that do not fit it. For example 0x8B (139) gives 4 channels and 1 byte per channel, while 0x80
  // (128) gives 3 channels and 0 bytes.
  if (shape & 0x80) {
    info.channels = shape % 5;
    info.bytesPerChannel = (shape >> 3) % 2;
  }
  tyk::core::image::Image image;
  try {
    image = tyk::core::image::Image(info);
  } catch (const tyk::core::Exception&) {
    // A refused header still goes on as a null image. Only four bytes are used by then, so the
    // bytes that would have described the region and shapes become block inputs instead.
    return tyk::core::image::Image();
  }
  // Corners are signed and sizes are even numbers from 0 to 510, so the region can start outside
  // the image or be larger than it.
  tyk::core::image::setRoi(image, tyk::core::Roi(tyk::core::Point(in.int16(), in.int16()),
                                                 tyk::core::Size(in.byte() * 2u, in.byte() * 2u)));
  const int circles = in.byte() % 64;
  for (int i = 0; i < circles; ++i) {
    tyk::core::Circle circle(tyk::core::Point(in.int32(), in.int32()), in.real());
    circle.setColor(tyk::core::Color(static_cast<std::uint32_t>(in.int32())));
    tyk::core::image::addCircle(image, circle);
  }
  const int lines = in.byte() % 8;
  for (int i = 0; i < lines; ++i) {
    tyk::core::image::addLine(image, tyk::core::Line(in.int32(), in.int32(), in.int32(), in.int32()));
  }
  const int segments = in.byte() % 40;
  tyk::core::image::SegmentList list;
  for (int i = 0; i < segments; ++i) {
    tyk::core::image::Segment segment;
    segment.size = in.int32();
    segment.center = tyk::core::Point(in.int32(), in.int32());
    list.append(segment);
  }
  tyk::core::image::setSegmentList(image, list);
  return image;
}

void fillPixels(tyk::core::image::Image& image, Reader& in) {
  std::size_t count = 0;
  const std::uint8_t* bytes = in.rest(&count);
  // The count check also protects the remainder below from a division by zero.
  if (image.isNull() || count == 0) {
    return;
  }
  const std::uint64_t rows = image.info().height;
  const std::uint64_t rowBytes = image.info().rowBytes();
  unsigned char* pixels = image.data();
  std::size_t next = 0;
  for (std::uint64_t row = 0; row < rows; ++row) {
    for (std::uint64_t i = 0; i < rowBytes; ++i) {
      // Rows start step() bytes apart, which may be more than rowBytes, so padding is not written.
      // The source position runs on across rows: with 3 bytes left and 4 bytes per row, the second
      // row starts with the second byte.
      pixels[row * image.step() + i] = bytes[next];
      next = (next + 1) % count;
    }
  }
}

// Sets the inputs before the start, then steps twice with the same inputs so that the second step
// meets any state left by the first. The harness is returned so that callers can read its outputs.
template <class Block> BlockHarness stepped(std::initializer_list<std::pair<std::string, Variant>> inputs) {
  BlockHarness block = BlockHarness::of<Block>();
  block.set(inputs);
  block.start();
  block.step();
  block.step();
  return block;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = (tyk::cv::init(), true);
  (void)initialised;
  Reader in(data, size);
  tyk::core::image::Image image = makeImage(in);
  int values[12];
  for (int& value : values) {
    value = in.int32();
  }
  tyk::core::Vector<int> ranges;
  const int rangeCount = in.byte() % 8;
  for (int i = 0; i < rangeCount; ++i) {
    ranges << in.int32();
  }
  tyk::cv::SegmentList classes;
  tyk::cv::Segment colour;
  colour.setName("fuzz");
  colour.addColor(tyk::core::Color(static_cast<std::uint32_t>(in.int32())));
  classes.append(colour);
  const tyk::core::Roi roi(
      tyk::core::Point(in.int32(), in.int32()),
      tyk::core::Size(static_cast<unsigned>(in.int32()), static_cast<unsigned>(in.int32())));
  fillPixels(image, in);

  const Variant source(image);
  stepped<ip::ImageInfo>({{"image", source}});
  const BlockHarness cut = stepped<ip::ROI>({{"source", source}, {"roi", Variant(roi)}});
  // If the region block gives no output, the later blocks get the uncut image instead of an empty
  // input.
  const Variant region = cut.output("dest").isEmpty() ? source : cut.output("dest");
  const BlockHarness segmenter =
      stepped<ip::Segmenter>({{"source", region}, {"segmentlist", Variant(classes)}});
  stepped<ip::SegmentExtractor>({{"source", segmenter.output("dest")},
                                 {"segment", Variant(values[0])},
                                 {"minarea", Variant(static_cast<unsigned>(values[1]))}});
  // The remainder keeps the sign, so the segment lies between -47 and 47 and the minimum area
  // between -3 and 3. This run takes the region directly, the one above the segmenter's output.
  stepped<ip::SegmentExtractor>(
      {{"source", region}, {"segment", Variant(values[0] % 48)}, {"minarea", Variant(values[1] % 4)}});
  stepped<ip::Conversion>({{"input", region}, {"colorspace", Variant(values[2] % 7)}});
  stepped<ip::ColorRangeFinder>({{"input", region}, {"ranges", Variant(ranges)}});
  stepped<ip::Filter>({{"input", region},
                       {"filter", Variant(values[3] % 4)},
                       {"mask", Variant(values[4] % 12)},
                       {"param1", Variant(values[5])}});
  // Same filter and mask numbers as above without the remainder, so values far outside the small
  // range are tried too.
  stepped<ip::Filter>({{"input", region}, {"filter", Variant(values[3])}, {"mask", Variant(values[4])}});
  stepped<ip::LineDetector>({{"source", region},
                             {"threshold", Variant(values[6])},
                             {"searchstart", Variant(values[7] % 300)},
                             {"searchheight", Variant(values[8] % 300)}});
  stepped<ip::LineDetector>({{"source", region},
                             {"threshold", Variant(values[6])},
                             {"searchstart", Variant(values[7])},
                             {"searchheight", Variant(values[8])}});
  const BlockHarness first = stepped<ip::SegmentTracker>(
      {{"input", region}, {"init", Variant(values[9] % 8)}, {"minarea", Variant(values[10] % 64)}});
  // The first tracker's output is the input here. An exhausted input leaves values[11] at 0, which
  // is even and so asks for a restart.
  stepped<ip::SegmentTracker>({{"input", first.output("output")},
                               {"init", Variant(values[9])},
                               {"minarea", Variant(values[10])},
                               {"restart", Variant(values[11] % 2 == 0)}});
  return 0;
}
