#ifndef MORLIN_SDF_MODEL_SDFEDGEBUNDLE_H
#define MORLIN_SDF_MODEL_SDFEDGEBUNDLE_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "tessil/UniqueId.h"

namespace morlin {

class SDFedge;

namespace sdf {

class Connector;

/// Id of a diagram edge, drawn from one process-wide counter.
typedef util::UniqueId<morlin::SDFedge> SDFedgeId;

/// What a diagram graph stores at an edge. A default-made record draws a fresh edge id.
struct SDFedgeBundle {
  std::uint32_t delay = 0;
  std::uint32_t consumption = 0;
  std::uint32_t production = 0;
  boost::shared_ptr<Connector> inConnector;
  boost::shared_ptr<Connector> outConnector;
  SDFedgeId edgeId;
};

} // namespace sdf
} // namespace morlin

#endif
