// Fuzz target of the "segmentlist" text forms: the list reader, the colour
// index and mask readers, and the registered conversion. A list that was read
// must write and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tyk/core/Exception.h"
#include "tyk/core/variant/Serializer.h"
#include "tyk/cv/Init.h"
#include "tyk/cv/SegmentList.h"

namespace {

void checkRoundTrip(const tyk::cv::SegmentList& list) {
  const tyk::cv::SegmentList back = tyk::cv::segmentListfromString(tyk::cv::toString(list));
  if (back.size() != list.size()) {
    std::abort();
  }
  tyk::cv::SegmentList::const_iterator b = back.begin();
  for (const tyk::cv::Segment& s : list) {
    if (s != *b || s.name() != b->name() || s.serializeColorIndex() != b->serializeColorIndex() ||
        s.serializeChannelsUsed() != b->serializeChannelsUsed()) {
      std::abort();
    }
    ++b;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = (tyk::cv::init(), true);
  (void)initialised;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    checkRoundTrip(tyk::cv::segmentListfromString(text));
  } catch (const tyk::core::Exception&) {
    // A colour field that is no number: the reader's documented refusal.
  }
  bool ok = false;
  tyk::core::variant::Serializer::singleton().load(text, "segmentlist", &ok);
  tyk::cv::SegmentColorIndex index;
  index.load(text.substr(0, 64));
  tyk::cv::Segment segment;
  segment.loadColorIndex(text.substr(0, 192));
  segment.loadChannelsUsed(text);
  return 0;
}
