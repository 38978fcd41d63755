/*
 * Stores one description string and returns it by value. The base setter only assigns: it notifies
 * no observers, so a subclass that announces changes must override it.
 */
#include "morlin/model/ItemTypeInfo.h"

namespace morlin {
namespace model {

ItemTypeInfo::ItemTypeInfo() = default;

ItemTypeInfo::ItemTypeInfo(const util::XmlString& description) : _description(description) {}

ItemTypeInfo::~ItemTypeInfo() = default;

util::XmlString ItemTypeInfo::description() const { return _description; }

void ItemTypeInfo::setDescription(const util::XmlString& description) { _description = description; }

} // namespace model
} // namespace morlin
