#ifndef MORLIN_SDF_MODEL_SDFVERTEXBUNDLE_H
#define MORLIN_SDF_MODEL_SDFVERTEXBUNDLE_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace sdf {

class Actor;

/// What a diagram graph stores at a vertex: a process-wide unique index (cycle searches and
/// schedulers key their tables by it) and the unit placed there.
struct SDFvertexBundle {
  std::uint64_t index = 0;
  boost::shared_ptr<Actor> actor;
};

} // namespace sdf
} // namespace morlin

#endif
