#include "morlin/model/VantelTypeCheckerImpl.h"

#include <initializer_list>

#include "morlin/model/Type.h"

namespace morlin {
namespace model {

namespace {

tyk::core::Vector<std::string> targets(std::initializer_list<const char*> names) {
  tyk::core::Vector<std::string> result;
  for (const char* name : names) {
    result.append(name);
  }
  return result;
}

} // namespace

VantelTypeCheckerImpl::VantelTypeCheckerImpl() {
  _table.insert("floatvector",
                targets({"intvector", "float", "float32", "bool", "int", "int32", "uint", "uint32"}));
  _table.insert("intvector", targets({"floatvector"}));
  _table.insert("float", targets({"bool", "int", "int32", "uint", "uint32", "floatvector"}));
  _table.insert("float32", targets({"bool", "int", "int32", "uint", "uint32", "floatvector"}));
  _table.insert("bool", targets({"float", "float32", "int", "int32", "uint", "uint32", "floatvector"}));
  _table.insert("int", targets({"bool", "float", "float32", "floatvector", "int32", "uint", "uint32"}));
  _table.insert("int32", targets({"bool", "float", "float32", "floatvector", "int", "uint", "uint32"}));
  _table.insert("uint", targets({"bool", "float", "float32", "floatvector", "int", "int32", "uint32"}));
  _table.insert("uint32", targets({"bool", "float", "float32", "floatvector", "int", "int32", "uint"}));
  _table.insert("pose", targets({"path"}));
  _table.insert("path", targets({"pose"}));
}

VantelTypeCheckerImpl::~VantelTypeCheckerImpl() = default;

bool VantelTypeCheckerImpl::isCompatible(const TypePtr& source, const TypePtr& target) const {
  if (!source || !target) {
    return false;
  }
  const std::string from = source->getXmlId(false).toStdString();
  const std::string to = target->getXmlId(false).toStdString();
  if (from == to || from == "variant" || to == "variant") {
    return true;
  }
  const auto entry = _table.constFind(from);
  return entry != _table.constEnd() && entry->second.contains(to);
}

} // namespace model
} // namespace morlin
