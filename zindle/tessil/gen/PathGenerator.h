#ifndef TESSIL_GEN_PATHGENERATOR_H
#define TESSIL_GEN_PATHGENERATOR_H

#include "tessil/gen/Generator.h"

#include <boost/filesystem/path.hpp>

namespace tessil {
namespace gen {

/// A generator that writes its files into an output folder.
class PathGenerator : public Generator {
public:
  explicit PathGenerator(const boost::filesystem::path& path) : _path(path) {}
  ~PathGenerator() override = default;

  const boost::filesystem::path& path() const { return _path; }

private:
  boost::filesystem::path _path;
};

} // namespace gen
} // namespace tessil

#endif
