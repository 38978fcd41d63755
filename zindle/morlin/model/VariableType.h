#ifndef MORLIN_MODEL_VARIABLETYPE_H
#define MORLIN_MODEL_VARIABLETYPE_H

#include <map>
#include <string>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/model/TypeId.h"
#include "morlin/model/Typeable.h"
#include "morlin/model/VariableTypeInfo.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/XmlString.h"
#include "tyk/core/variant/Variant.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace model {

class TypeLookup;
class VariableType;
typedef boost::shared_ptr<VariableType> VariableTypePtr;

/// The description of a variable: name, data type, access mode, visibility and one initial value
/// per specialisation of the data type. Filled once by the readers of unit, device and project
/// files, then shared and only read, so it carries no lock.
class VariableType : public Typeable<TypePtr>, public util::SharedForThisEnabled<VariableType> {
public:
  enum AccessMode { READ_ONLY = 1, READ_WRITE = 2 };
  /// Initial values by specialisation, in TypeId order.
  typedef std::map<TypeId, tyk::core::variant::Variant> InitialValueContainer;

  static VariableTypePtr create(const TypePtr& type, const std::string& name);
  ~VariableType() override;

  /// Same name; a template data type is cloned so that the copy chooses on its own.
  VariableTypePtr clone() const;
  VariableTypePtr copy(const std::string& name) const;

  const std::string& getVarName() const { return _name; }
  AccessMode getAccessMode() const { return _accessMode; }
  bool isHidden() const { return _hidden; }
  boost::shared_ptr<VariableTypeInfo> info() const { return _info; }

  /// Empty when no value is stored for the id.
  tyk::core::variant::Variant getInitialValue(const TypeId& id) const;
  /// The value for the data type's current specialisation.
  tyk::core::variant::Variant getInitialValue() const;
  /// Parses the text with `type`, which must stand for one of its own specialisations, and stores
  /// the value under that specialisation; otherwise logs an error and stores nothing.
  void addInitialValue(const TypePtr& type, const util::XmlString& text);
  InitialValueContainer::const_iterator getInitialValuesBegin() const { return _initVal.begin(); }
  InitialValueContainer::const_iterator getInitialValuesEnd() const { return _initVal.end(); }

  /// Reads the var:default children of a variable element. False, logged with the element's
  /// position, at the first invalid or unknown specialisation; every specialisation not named
  /// gets its catalogue default.
  static bool loadDefaultValues(const TypeLookup& lookup, VariableType& description,
                                XERCES_CPP_NAMESPACE::DOMElement* element);
  /// Reads the var:access and var:visibility children; the last of each kind wins.
  static void loadModifierValues(VariableType& description, XERCES_CPP_NAMESPACE::DOMElement* element);

protected:
  // Unit types derive their connector and state-variable descriptions.
  VariableType(const TypePtr& type, const std::string& name);

private:
  std::string _name;
  InitialValueContainer _initVal;
  AccessMode _accessMode;
  bool _hidden;
  boost::shared_ptr<VariableTypeInfo> _info;
};

} // namespace model
} // namespace morlin

#endif
