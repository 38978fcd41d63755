#ifndef TYK_DATAEXCHANGE_CONFIGURATION_ITEM_H
#define TYK_DATAEXCHANGE_CONFIGURATION_ITEM_H

#include <QString>

#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/DataType.h"

namespace tyk {
namespace dataexchange {
namespace configuration {

/// One channel: its name, its type and its current value (empty until set).
struct Item {
  Item() : type(NOTYPE) {}
  Item(const QString& name, DataType type) : name(name), type(type) {}
  Item(const QString& name, DataType type, const tyk::core::variant::Variant& value)
      : name(name), type(type), value(value) {}

  QString name;
  DataType type;
  tyk::core::variant::Variant value;
};

} // namespace configuration
} // namespace dataexchange
} // namespace tyk

#endif
