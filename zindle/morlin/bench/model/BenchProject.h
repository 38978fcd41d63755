#ifndef MORLIN_BENCH_MODEL_BENCHPROJECT_H
#define MORLIN_BENCH_MODEL_BENCHPROJECT_H

#include <boost/filesystem/path.hpp>

#include "morlin/model/Project.h"

namespace util {
class XmlSerializer;
}

namespace benchproject {

const int GlobalVariables = 200;
const int Devices = 30;
const int Diagrams = 20;
const int UnitsPerDiagram = 100;

/// The XML library, the catalogue and a device type with four configuration variables, as a
/// program's start-up leaves them; and the large project (200 global variables, 30 device
/// instances, 20 diagrams of 100 units chained by edges), built once.
class Environment {
public:
  static Environment& get();
  const morlin::model::ProjectPtr& project() const { return _project; }
  boost::filesystem::path file(const char* name) const { return _folder / name; }

private:
  Environment();
  ~Environment();
  void build();

  boost::filesystem::path _folder;
  util::XmlSerializer* _serializer;
  morlin::model::ProjectPtr _project;
};

} // namespace benchproject

#endif
