#ifndef MORLIN_MODEL_SDFINVALIDRATE_H
#define MORLIN_MODEL_SDFINVALIDRATE_H

#include <cstdint>
#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A production or consumption rate below 1 for a diagram edge: a unit that consumes nothing per
/// firing has no balanced repetition count, one that produces nothing never lets its consumer fire.
class SDFInvalidRate : public util::Exception {
public:
  /// `which` is "production" or "consumption".
  SDFInvalidRate(const std::string& which, std::uint32_t rate);
};

} // namespace morlin

#endif
