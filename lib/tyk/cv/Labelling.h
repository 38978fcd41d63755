#ifndef TYK_CV_LABELLING_H
#define TYK_CV_LABELLING_H

#include "tyk/core/Point.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace cv {

/// Labels the 8-connected groups of non-zero pixels of a Gray image's ROI: a
/// Gray image of the ROI's size with 0 for the background and 1, 2, ... for
/// the groups in the order of their first pixel (row by row, left to right).
/// Only labels 1 to 254 exist: groups that start after the 254th are left as
/// background and not counted, so no label ever stands for two groups.
/// *count is set to 0 first, then to the number of labels given. A
/// non-Gray image gives a null image; a work buffer that cannot be had logs
/// "tyk::cv::labelmarkers: not enough memory" and gives a null image.
/// Calls from several threads are serialised on the shared work buffer.
core::image::Image labelmarkers(const core::image::Image& image, int* count);

/// For each label of a label image's ROI with at least minimumSize pixels,
/// in ascending label order: the centre (the sums of the pixels' ROI columns
/// and rows, each divided by the count and truncated toward zero) and the
/// pixel count. Both vectors are cleared first; non-Gray images give none.
void labelmarkersinfo(const core::image::Image& image, int minimumSize, core::Vector<core::Point>& centres,
                      core::Vector<int>& sizes);

} // namespace cv
} // namespace tyk

#endif
