/*
 * Turns segment lists into text and back, and wraps both directions and the comparison for Variant
 * values. A segment becomes four fields joined by semicolons, and the core string list form holds
 * the segments together. Reading fills a fresh Segment per element and appends it last, so a
 * skipped element adds nothing to the list.
 */
#include "tyk/cv/SegmentList.h"

#include "tyk/core/StringList.h"
#include "tyk/core/TextForms.h"

namespace tyk {
namespace cv {

using core::variant::Variant;

SegmentList::~SegmentList() {}

std::string toString(const SegmentList& list) {
  core::StringList texts;
  for (const Segment& segment : list) {
    texts.append(segment.name() + ";" + std::to_string(segment.meanColor().argb()) + ";" +
                 segment.serializeColorIndex() + ";" + segment.serializeChannelsUsed());
  }
  return core::toString(texts);
}

SegmentList segmentListfromString(const std::string& text) {
  SegmentList list;
  const core::StringList elements = core::stringListFromString(text);
  for (const std::string& element : elements) {
    const core::StringList fields = core::split(element, ';');
    // Four fields are read through the iterator below without an end test.
    if (fields.size() < 4) {
      continue;
    }
    core::StringList::const_iterator field = fields.begin();
    // The text holds no sample count, so this segment starts at 0 and a later addColor replaces
    // the mean read here.
    Segment segment;
    segment.setName(*field++);
    segment.setMeanColor(core::Color(core::fromString<unsigned int>(*field++)));
    if (!segment.loadColorIndex(*field++)) {
      continue;
    }
    segment.loadChannelsUsed(*field);
    list.append(segment);
  }
  return list;
}

Variant segmentListToString(const Variant& value) {
  return Variant::fromStdString(toString(value.get<SegmentList>()));
}

Variant stringToSegmentList(const Variant& value) { return Variant(segmentListfromString(value.toString())); }

bool segmentListIsEqual(const Variant& a, const Variant& b) {
  return a.get<SegmentList>() == b.get<SegmentList>();
}

} // namespace cv
} // namespace tyk
