#ifndef MORLIN_GEN_GLOBALCONFIGURATIONIMPLEMENTATIONGENERATOR_H
#define MORLIN_GEN_GLOBALCONFIGURATIONIMPLEMENTATIONGENERATOR_H

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "tessil/gen/c/CSourceFileGenerator.h"

namespace morlin {
namespace model {
class Variable;
}
namespace sdf {
class Actor;
class Model;
} // namespace sdf
namespace gen {
namespace session {
class CodegenSession;
}

/// Writes the body of the run's configuration source: the default configuration of every diagram's
/// unit states, the synchronisation globals and, at the service and debug levels, the program id,
/// the object identifier tables and the three service entry points that read and write objects.
class GlobalConfigurationImplementationGenerator : public tessil::gen::c::CSourceFileGenerator,
                                                   public ProjectVisitor {
public:
  /// An object of the service interface: a variable with its diagram and its unit's instance
  /// number, or `portMarker` for a connector whose buffer is the object.
  struct TypeMapObject {
    boost::shared_ptr<model::Variable> variable;
    sdf::Model* diagram;
    std::uint32_t instance;
  };
  /// The objects of one table row: one C type and one access mode.
  struct TypeMapEntry {
    unsigned int width = 0;
    unsigned int flags = 0;
    std::vector<TypeMapObject> objects;
  };
  /// Rows by C type name, then access mode (so a read-only object never shares a row with
  /// writable ones).
  typedef std::map<std::pair<std::string, unsigned int>, TypeMapEntry> TypeMap;
  static const std::uint32_t portMarker = 0xFFFFFFFF;

  GlobalConfigurationImplementationGenerator(const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
                                             const boost::shared_ptr<session::CodegenSession>& session);
  GlobalConfigurationImplementationGenerator(const boost::filesystem::path& baseDir,
                                             const boost::filesystem::path& subDir,
                                             const boost::filesystem::path& fileName,
                                             const boost::shared_ptr<session::CodegenSession>& session);
  ~GlobalConfigurationImplementationGenerator() override;

  /// Throws util::Exception for an object whose type is not primitive (or not mapped by the tool
  /// chain) and for a primitive type of width 0.
  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

  /// Enters the variable under its C type and access mode (replacing an earlier entry of it).
  void addTypeMapEntry(TypeMap& map, const boost::shared_ptr<model::Variable>& variable, sdf::Model* diagram,
                       std::uint32_t instance);
  /// The unit that owns a state variable or connector; null for other variables.
  static boost::shared_ptr<sdf::Actor> actorFromVariable(const boost::shared_ptr<model::Variable>& variable);

private:
  void fillTypeMap(TypeMap& map);
  void writeTables(const TypeMap& map);
  void writeServiceFunctions(const TypeMap& map);
  std::string objectTarget(const TypeMapObject& object);

  boost::shared_ptr<session::CodegenSession> _session;
};

} // namespace gen
} // namespace morlin

#endif
