/*
 * Supplies the fallback behaviour of the window filter interface: unless a subclass overrides
 * them, both operations ignore their arguments, leave the destination untouched and return -2.
 */
#include "tyk/cv/filter/Filter.h"

namespace tyk {
namespace cv {
namespace filter {

namespace {
const int GenericError = -2;
} // namespace

Filter::~Filter() {}

int Filter::filter_8u_C1R(const unsigned char*, int, unsigned char*, int, pixel::IppiSize, pixel::IppiSize,
                          pixel::IppiPoint) {
  return GenericError;
}

int Filter::filter_8u_C3R(const unsigned char*, int, unsigned char*, int, pixel::IppiSize, pixel::IppiSize,
                          pixel::IppiPoint) {
  return GenericError;
}

} // namespace filter
} // namespace cv
} // namespace tyk
