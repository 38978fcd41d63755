#ifndef MORLIN_MODEL_XMLGENERATOR_H
#define MORLIN_MODEL_XMLGENERATOR_H

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/device/gen/DeviceInstanceVisitor.h"
#include "morlin/gen/ProjectVisitor.h"
#include "morlin/model/GenericVisitor.h"
#include "tessil/gen/XMLGenerator.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {

namespace gen {
namespace session {
class SerializationIdSession;
}
} // namespace gen

namespace model {
class VariableType;
}

/// Writes the model part of a project document below the element given at construction: settings,
/// global variables, embedded device types, device instances, the unit specialisations in use, the
/// diagrams and the chart. Ids are written by the diagram and chart writers through the session.
class XMLGenerator : public tessil::gen::XMLGenerator,
                     public gen::GenericVisitor,
                     public gen::ProjectVisitor,
                     public device::gen::DeviceInstanceVisitor {
public:
  XMLGenerator(XERCES_CPP_NAMESPACE::DOMElement* element,
               const boost::shared_ptr<gen::session::SerializationIdSession>& session);
  ~XMLGenerator() override;

  /// Sets `md:platform` on the current element.
  void visitPlatform(boost::shared_ptr<gen::build::Platform> platform) override;
  /// Appends `md:settings` to the current element.
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;
  /// Appends one `md:instance` to the current element; nothing for an instance without a type.
  void visitDeviceInstance(boost::shared_ptr<device::model::DeviceInstance> instance) override;
  /// Writes the whole model part below the current element.
  void visitProject(boost::shared_ptr<model::Project> project) override;
  /// Appends one `md:variable` for a global variable to the current element.
  void visitVariable(model::VariablePtr variable) override;
  /// Fills an `md:input` or `md:output` element with the variable type's name, type, initial
  /// value, access mode and visibility.
  void visitVariableType(const model::VariableType& variableType, XERCES_CPP_NAMESPACE::DOMElement* element);

  XERCES_CPP_NAMESPACE::DOMElement* currentElement() const { return _current; }

private:
  XERCES_CPP_NAMESPACE::DOMElement* _current;
  boost::shared_ptr<gen::session::SerializationIdSession> _session;
};

} // namespace morlin

#endif
