#ifndef CANVO_SFC_MODEL_NEWSTEP_H
#define CANVO_SFC_MODEL_NEWSTEP_H

#include <string>

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace sfc {
class Model;
class SFCSimple;
} // namespace sfc
} // namespace morlin

namespace canvo {
namespace sfc {
namespace model {

/// What a new step's name starts with, in the chosen language ("Step", German "Schritt"); the
/// chart numbers it.
std::string defaultStepName();

/// A new step of the chart without diagram: the default time slice and the default name with the
/// chart's step count, made unique.
boost::shared_ptr<morlin::sfc::SFCSimple> createStep(const boost::shared_ptr<morlin::sfc::Model>& chart);

} // namespace model
} // namespace sfc
} // namespace canvo

#endif
