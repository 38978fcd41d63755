/*
 * Forwards each call to a HoughTransformImpl that the constructor creates and the destructor
 * deletes; freeBuffer needs no instance, because the buffers it releases are static members shared
 * by all of them.
 */
#include "tyk/cv/HoughTransform.h"

#include "tyk/cv/HoughTransformImpl.h"

namespace tyk {
namespace cv {

HoughTransform::HoughTransform() : _impl(new HoughTransformImpl()) {}

HoughTransform::~HoughTransform() { delete _impl; }

void HoughTransform::setMaxLineCount(int n) { _impl->setMaxLineCount(n); }

void HoughTransform::setDelta(float rho, float theta) { _impl->setDelta(rho, theta); }

void HoughTransform::setThreshold(int threshold) { _impl->setThreshold(threshold); }

core::image::Image HoughTransform::transform(const core::image::Image& image) {
  return _impl->transform(image);
}

void HoughTransform::freeBuffer() { HoughTransformImpl::freeBuffer(); }

} // namespace cv
} // namespace tyk
