#ifndef MORLIN_SDF_MODEL_XMLGENERATOR_H
#define MORLIN_SDF_MODEL_XMLGENERATOR_H

#include <vector>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "tessil/XmlString.h"
#include "tessil/gen/XMLGenerator.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace tyk {
namespace core {
namespace variant {
class Variant;
}
} // namespace core
} // namespace tyk

namespace morlin {
namespace model {
class Project;
class Variable;
} // namespace model
namespace sdf {

class Model;

/// Writes diagrams into a project document: visiting a diagram appends one md:sdf (with md:units
/// and md:edges) to the current element; visiting a specialisation appends one md:utspec. New
/// elements take the namespace of the element given at construction. Identifiers come from the
/// file's session, so that charts and layout written with the same session refer to the same
/// diagrams, units and edges.
class XMLGenerator : public tessil::gen::XMLGenerator, public gen::SDFVisitor {
public:
  XMLGenerator(XERCES_CPP_NAMESPACE::DOMElement* parent,
               const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  ~XMLGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  /// Writes nothing: schedules are derived data.
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

  /// Appends an md:varProperty (md:name, md:value = the value's text) to `element`.
  static void appendProperty(XERCES_CPP_NAMESPACE::DOMElement* element, const char* name,
                             const tyk::core::variant::Variant& value);
  /// The same with the variable's property of that name.
  static void appendProperty(XERCES_CPP_NAMESPACE::DOMElement* element, const char* name,
                             const model::Variable& variable);

  /// The project's diagrams in the order they are written: by name, byte-wise (names are unique
  /// in a project), so that the file does not depend on where the diagrams lie in memory.
  static std::vector<boost::shared_ptr<Model>> programsInFileOrder(const model::Project& project);

  /// Fills the project writer's md:utspecs with the specialisations that the units of the
  /// diagrams use (collected over the diagrams in the given order) and md:sdfs with one md:sdf per
  /// diagram, through one session.
  static void writeSections(const std::vector<boost::shared_ptr<Model>>& programs,
                            XERCES_CPP_NAMESPACE::DOMElement* utspecs, XERCES_CPP_NAMESPACE::DOMElement* sdfs,
                            const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);

  /// The element that receives the next md:sdf, md:unit or md:utspec.
  XERCES_CPP_NAMESPACE::DOMElement* currentElement() const { return _current; }

private:
  XERCES_CPP_NAMESPACE::DOMElement* appendElement(const char* name);

  XERCES_CPP_NAMESPACE::DOMElement* _current;
  boost::shared_ptr<morlin::gen::session::SerializationIdSession> _session;
};

} // namespace sdf
} // namespace morlin

#endif
