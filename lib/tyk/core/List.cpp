#include "tyk/core/List.h"

namespace tyk {
namespace core {
namespace detail {

void listIndexFailure(const char* operation, const char* condition) {
  throw Exception(std::string(condition) + " (lib/tyk/core/List, List::" + operation + ")");
}

} // namespace detail
} // namespace core
} // namespace tyk
