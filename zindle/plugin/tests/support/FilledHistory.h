#ifndef PLUGIN_TESTS_FILLEDHISTORY_H
#define PLUGIN_TESTS_FILLEDHISTORY_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "plugin/gui/VariableHistoryBuffer.h"

namespace plugin_test {

/// A history of the given size that received the values in order.
inline boost::shared_ptr<plugin::gui::VariableHistoryBuffer> filled(std::size_t maxSize,
                                                                    const std::vector<std::string>& values) {
  const auto buffer = plugin::gui::VariableHistoryBuffer::create(maxSize);
  for (const std::string& value : values) {
    buffer->insert(tyk::core::variant::Variant(value));
  }
  return buffer;
}

} // namespace plugin_test

#endif
