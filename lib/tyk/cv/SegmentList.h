#ifndef TYK_CV_SEGMENTLIST_H
#define TYK_CV_SEGMENTLIST_H

#include <string>

#include "tyk/core/List.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/cv/Segment.h"

namespace tyk {
namespace cv {

/// The colour classes of a segmenter: the value kind "segmentlist". Copies
/// share storage until one side changes. Lists are equal when they have the
/// same size and equal mean colours position by position.
class SegmentList : public core::List<Segment> {
public:
  SegmentList() {}
  ~SegmentList() override;
};

/// The text form: one element per segment of the core string list form, each
/// "name;argb;colour index (192 characters);channels used".
std::string toString(const SegmentList& list);

/// Reads the text form. Elements with fewer than four fields, or whose colour
/// index is not 192 characters, are skipped; fields after the fourth are
/// ignored. A colour field that is not a decimal number throws
/// tyk::core::Exception "Bad conversion". An unreadable list text gives an
/// empty list.
SegmentList segmentListfromString(const std::string& text);

/// Conversions and comparison of the "segmentlist" kind for the core
/// registries (see init).
core::variant::Variant segmentListToString(const core::variant::Variant& value);
core::variant::Variant stringToSegmentList(const core::variant::Variant& value);
bool segmentListIsEqual(const core::variant::Variant& a, const core::variant::Variant& b);

} // namespace cv
} // namespace tyk

#endif
