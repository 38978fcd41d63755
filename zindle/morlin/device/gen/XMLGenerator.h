#ifndef MORLIN_DEVICE_GEN_XMLGENERATOR_H
#define MORLIN_DEVICE_GEN_XMLGENERATOR_H

#include <cstdint>
#include <map>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/device/gen/DeviceTypeVisitor.h"
#include "morlin/sdf/model/ActorTypeSpecializationContainer.h"
#include "morlin/device/model/DeviceTypePtr.h"
#include "tessil/XmlString.h"
#include "tessil/gen/XMLGenerator.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
class DOMImplementation;
XERCES_CPP_NAMESPACE_END

namespace util {
class XmlSerializer;
}

namespace morlin {
namespace device {

namespace gen {

/// Writes a device type as the content of a device element: variables, sub-devices (inline when
/// defined in the same description, as references otherwise), resources, the unit type
/// specialisations and unit variants, plug-ins and GUI information. Everything the description
/// reader reads is written, so a written type reads back into an equal one.
///
/// The caller creates the element and its dev:id and dev:toplevel attributes (createDocument does
/// that for a description file), then hands the writer to the type's acceptGenerator. One writer
/// writes one top-level type. A sub-device that is still an unresolved reference cannot be written
/// inline and throws util::Exception naming it.
class XMLGenerator : public tessil::gen::XMLGenerator, public DeviceTypeVisitor {
public:
  /// Unique specialisation id -> the choices it stands for, in id order.
  typedef std::map<util::XmlString, sdf::ActorTypeSpecializationContainer> SpecializationMap;

  explicit XMLGenerator(XERCES_CPP_NAMESPACE::DOMElement* element);
  ~XMLGenerator() override;

  void visitDeviceType(model::DeviceTypePtr type) override;
  void visitDeviceTypeSubdevices(model::DeviceTypeSubdevices& subdevices) override;
  void visitDeviceTypeActorVariants(model::DeviceTypeActorVariants& variants) override;

  /// A new description document for the type: root dev:device with xmlns:xsi, xsi:schemaLocation
  /// (the device namespace, a blank and "device.xsd"), xmlns:md, dev:id and dev:toplevel, filled
  /// by a writer. The caller releases the document.
  static XERCES_CPP_NAMESPACE::DOMDocument*
  createDocument(XERCES_CPP_NAMESPACE::DOMImplementation* implementation, const model::DeviceTypePtr& type);
  /// The editor's save of a type: createDocument, written to the file (replaced as a whole).
  static void save(util::XmlSerializer& serializer, const model::DeviceTypePtr& type,
                   const boost::filesystem::path& file);

  /// The specialisations collected so far.
  const SpecializationMap& specializations() const { return _specializations; }

private:
  XERCES_CPP_NAMESPACE::DOMElement* appendElement(XERCES_CPP_NAMESPACE::DOMElement* parent, const char* name);
  /// The id under which `choices` are written: collected ids are reused for equal choices, and a
  /// text that is taken by other choices gets a number appended.
  util::XmlString collectSpecialization(const util::XmlString& text,
                                        const sdf::ActorTypeSpecializationContainer& choices);

  XERCES_CPP_NAMESPACE::DOMElement* _current;
  SpecializationMap _specializations;
  std::int32_t _depth;
  boost::filesystem::path _topLevelPath;
  /// The types being written, outermost first.
  std::vector<const model::DeviceType*> _writing;
};

} // namespace gen
} // namespace device
} // namespace morlin

#endif
