#ifndef EXAMPLES_TOOLS_BUILDTREESYSTEM_H
#define EXAMPLES_TOOLS_BUILDTREESYSTEM_H

#include <memory>

#include <boost/filesystem/path.hpp>

namespace util {
class XmlSerializer;
}

namespace examples {

/// The framework library started over an installation folder (the build tree) as the programs
/// start it: the image and navigation value kinds, plug-ins searched in bin/, schemas in schema/,
/// the type catalogue config/types.xml, the unit library units/ and the device library devices/.
/// Shuts the library down again when it goes. One per process at a time.
class BuildTreeSystem {
public:
  explicit BuildTreeSystem(const boost::filesystem::path& installation);
  ~BuildTreeSystem();
  BuildTreeSystem(const BuildTreeSystem&) = delete;
  BuildTreeSystem& operator=(const BuildTreeSystem&) = delete;

private:
  // Keeps the schemas it caches for every later load.
  std::unique_ptr<util::XmlSerializer> _serializer;
};

} // namespace examples

#endif
