#include "plugin/service/Service.h"

namespace plugin {
namespace service {

const std::uint16_t Service::OVA_PROGRAM_ID = 0xFFFE;

Service::~Service() = default;

} // namespace service
} // namespace plugin
