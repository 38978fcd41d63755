/*
 * Clamps negative time slices to zero; zero and positive ones come back unchanged.
 */
#include "morlin/model/TimeSlice.h"

namespace morlin {
namespace model {

util::XTime TimeSlice::nonNegative(const util::XTime& slice) {
  return slice.getSec() < 0 ? util::XTime(0.0) : slice;
}

} // namespace model
} // namespace morlin
