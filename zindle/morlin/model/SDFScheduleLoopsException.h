#ifndef MORLIN_MODEL_SDFSCHEDULELOOPSEXCEPTION_H
#define MORLIN_MODEL_SDFSCHEDULELOOPSEXCEPTION_H

#include <cstdint>
#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// The loop scheduler failed in one of its steps.
class SDFScheduleLoopsException : public util::Exception {
public:
  SDFScheduleLoopsException(std::uint32_t step, const std::string& detail);

  std::uint32_t step() const { return _step; }
  const std::string& detail() const { return _detail; }

private:
  std::uint32_t _step;
  std::string _detail;
};

} // namespace morlin

#endif
