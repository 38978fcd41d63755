#ifndef TYK_CV_INIT_H
#define TYK_CV_INIT_H

namespace tyk {
namespace cv {

/// Registers the library with the core registries, once per process: image
/// addition as the Addition operator of images, the kind "segmentlist" with
/// its text conversions, and its equality. Later calls do nothing. Call it
/// from the start-up thread before other threads use the library.
void init();

} // namespace cv
} // namespace tyk

#endif
