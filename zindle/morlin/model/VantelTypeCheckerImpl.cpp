/*
 * Decides compatibility by XML id: equal names and "variant" pass at once, and other pairs are
 * looked up in a constant table from source to permitted targets. The table is built on first use
 * and shared by all instances, which hold no state of their own.
 */
#include "morlin/model/VantelTypeCheckerImpl.h"

#include <initializer_list>

#include "morlin/model/Type.h"
#include "tyk/core/Map.h"
#include "tyk/core/Vector.h"

namespace morlin {
namespace model {

namespace {

using Table = tyk::core::Map<std::string, tyk::core::Vector<std::string>>;

tyk::core::Vector<std::string> targets(std::initializer_list<const char*> names) {
  tyk::core::Vector<std::string> result;
  for (const char* name : names) {
    result.append(name);
  }
  return result;
}

/// The table is the same for every registry (each unit holds a registry of its own), so it is
/// built once and only read afterwards.
const Table& conversions() {
  // Filling the table inside a lambda lets it be const afterwards, and a local static is
  // initialised once even if threads race for it.
  static const Table table = [] {
    Table table;
    // Each row covers one direction only, so a two-way conversion needs an entry in both rows, as
    // for pose and path.
    table.insert("floatvector",
                 targets({"intvector", "float", "float32", "bool", "int", "int32", "uint", "uint32"}));
    table.insert("intvector", targets({"floatvector"}));
    table.insert("float", targets({"bool", "int", "int32", "uint", "uint32", "floatvector"}));
    table.insert("float32", targets({"bool", "int", "int32", "uint", "uint32", "floatvector"}));
    table.insert("bool", targets({"float", "float32", "int", "int32", "uint", "uint32", "floatvector"}));
    table.insert("int", targets({"bool", "float", "float32", "floatvector", "int32", "uint", "uint32"}));
    table.insert("int32", targets({"bool", "float", "float32", "floatvector", "int", "uint", "uint32"}));
    table.insert("uint", targets({"bool", "float", "float32", "floatvector", "int", "int32", "uint32"}));
    table.insert("uint32", targets({"bool", "float", "float32", "floatvector", "int", "int32", "uint"}));
    table.insert("pose", targets({"path"}));
    table.insert("path", targets({"pose"}));
    return table;
  }();
  return table;
}

} // namespace

VantelTypeCheckerImpl::VantelTypeCheckerImpl() = default;

VantelTypeCheckerImpl::~VantelTypeCheckerImpl() = default;

bool VantelTypeCheckerImpl::isCompatible(const TypePtr& source, const TypePtr& target) const {
  if (!source || !target) {
    return false;
  }
  const std::string from = source->getXmlId(false).toStdString();
  const std::string to = target->getXmlId(false).toStdString();
  // Settled before the lookup, because no row lists its own name or "variant".
  if (from == to || from == "variant" || to == "variant") {
    return true;
  }
  const Table& table = conversions();
  const auto entry = table.constFind(from);
  // Looks one step ahead only: intvector to float is refused, although intvector flows into
  // floatvector and floatvector into float. A source without a row reaches nothing beyond its own
  // name and "variant".
  return entry != table.constEnd() && entry->second.contains(to);
}

} // namespace model
} // namespace morlin
