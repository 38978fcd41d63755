#ifndef MORLIN_MODEL_SDFCANNOTMERGESUBSCHEDULE_H
#define MORLIN_MODEL_SDFCANNOTMERGESUBSCHEDULE_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
class Actor;
}

/// A schedule node that cannot take over the children of a sub-schedule.
class SDFCannotMergeSubSchedule : public util::Exception {
public:
  /// `actor` may be null.
  SDFCannotMergeSubSchedule(std::uint32_t numChildren, const boost::shared_ptr<sdf::Actor>& actor);

  std::uint32_t numChildren() const { return _numChildren; }
  const boost::shared_ptr<sdf::Actor>& actor() const { return _actor; }

private:
  std::uint32_t _numChildren;
  boost::shared_ptr<sdf::Actor> _actor;
};

} // namespace morlin

#endif
