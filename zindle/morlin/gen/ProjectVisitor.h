#ifndef MORLIN_GEN_PROJECTVISITOR_H
#define MORLIN_GEN_PROJECTVISITOR_H

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace model {
class Project;
class ProjectSettings;
} // namespace model

namespace gen {

/// Lets a generator visit a project and its settings (the project writer, the code generator's
/// passes, the clean-up pass).
class ProjectVisitor {
public:
  virtual ~ProjectVisitor();

  virtual void visitProject(boost::shared_ptr<model::Project> project) = 0;
  virtual void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) = 0;
};

} // namespace gen
} // namespace morlin

#endif
