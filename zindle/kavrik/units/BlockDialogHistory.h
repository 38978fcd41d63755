#ifndef KAVRIK_UNITS_BLOCKDIALOGHISTORY_H
#define KAVRIK_UNITS_BLOCKDIALOGHISTORY_H

#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/variant/Variant.h"

namespace kavrik {
namespace units {

/// The newest value of a history that a refresh bundle holds: false for a history it does not
/// hold (null) and for one that is present but empty, which count alike as absent.
inline bool newestValue(const plugin::gui::VariableHistoryBuffer* history,
                        tyk::core::variant::Variant* value) {
  if (!history || history->empty()) {
    return false;
  }
  *value = history->last();
  return true;
}

} // namespace units
} // namespace kavrik

#endif
