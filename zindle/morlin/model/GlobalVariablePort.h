#ifndef MORLIN_MODEL_GLOBALVARIABLEPORT_H
#define MORLIN_MODEL_GLOBALVARIABLEPORT_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/TypeId.h"
#include "morlin/sdf/sched/Port.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace model {

class GlobalVariablePort;
typedef boost::shared_ptr<GlobalVariablePort> GlobalVariablePortPtr;

/// The one-value buffer through which generated code reaches a global variable.
class GlobalVariablePort : public sdf::Port {
public:
  static GlobalVariablePortPtr create(const TypePtr& type, const util::XmlString& name);
  ~GlobalVariablePort() override;

  /// "global_" and the variable's name as a lower-case C identifier, numbered when taken.
  std::string getIdentifier(gen::session::SerializationIdSession& session) override;
  const util::XmlString& getVarName() const { return _name; }

private:
  GlobalVariablePort(const TypePtr& type, const util::XmlString& name);

  util::XmlString _name;
};

} // namespace model
} // namespace morlin

#endif
