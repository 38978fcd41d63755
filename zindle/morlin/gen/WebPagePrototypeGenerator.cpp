/*
 * Writes the WLAN settings of the project's board as C macros for the generated web-page header.
 * The visit finds the board, reads its settings through small helpers that accept a missing board
 * or variable, and only then writes text. A setting that would break a macro line stops the
 * generation with an exception.
 */
#include "morlin/gen/WebPagePrototypeGenerator.h"

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/Project.h"
#include "morlin/model/Variable.h"
#include "tessil/Exception.h"

namespace morlin {
namespace gen {

WebPagePrototypeGenerator::WebPagePrototypeGenerator(
    const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
    const boost::shared_ptr<session::CodegenSession>& session)
    : CHeaderFileGenerator(file), _session(session) {}

WebPagePrototypeGenerator::WebPagePrototypeGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName, const boost::shared_ptr<session::CodegenSession>& session)
    : CHeaderFileGenerator(baseDir, subDir, fileName), _session(session) {}

WebPagePrototypeGenerator::~WebPagePrototypeGenerator() = default;

void WebPagePrototypeGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

namespace {

// A missing board and an unknown variable both give an empty variant, so callers have just one
// case to test.
tyk::core::variant::Variant configValue(const device::model::DeviceInstancePtr& board, const char* name) {
  const model::VariablePtr variable = board ? board->getConfigVar(name) : model::VariablePtr();
  return variable ? variable->read() : tyk::core::variant::Variant();
}

std::string text(const device::model::DeviceInstancePtr& board, const char* name) {
  const tyk::core::variant::Variant value = configValue(board, name);
  const std::string result = value.isEmpty() ? std::string() : value.toString();
  // Each value becomes the rest of a one-line #define, which a line break would cut short. The
  // length 3 is needed to get the NUL into the search set; without it the string would end before
  // the NUL.
  if (result.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    throw util::Exception(std::string("Web page generation: the board's setting \"") + name +
                          "\" holds a line break or a NUL character.");
  }
  return result;
}

// The numbers must agree with the enum written in visitProject, where WLAN_WPA2 is 0 and the next
// two names follow as 1 and 2.
const char* wpaMode(int mode) {
  switch (mode) {
  case 0:
    return "WLAN_WPA2";
  case 1:
    return "WLAN_WPA";
  case 2:
    return "WLAN_NO_WPA";
  default:
    return "UNDEFINED";
  }
}

} // namespace

void WebPagePrototypeGenerator::visitProject(boost::shared_ptr<model::Project> project) {
  device::model::DeviceInstancePtr board;
  for (auto it = project->getDeviceInstancesBeginInOrder(); it != project->getDeviceInstancesEndInOrder();
       ++it) {
    const device::model::DeviceInstancePtr& instance = model::Project::deviceInstanceFromIterator(it);
    // The first matching device in project order wins; further ones are ignored. Without a match
    // the board stays empty, and the macros get 0, empty text and WLAN_WPA2.
    if (instance && instance->deviceType() && instance->deviceType()->getXmlId() == "Zindle Mini") {
      board = instance;
      break;
    }
  }
  const tyk::core::variant::Variant enabled = configValue(board, "wlan_enable");
  const tyk::core::variant::Variant dhcp = configValue(board, "wlan_use_dhcp");
  const tyk::core::variant::Variant mode = configValue(board, "wlan_wpamode");
  // The texts are read before anything is written, so an exception from a bad setting leaves the
  // header file object without a half-written body.
  const std::string address = text(board, "wlan_ipaddress");
  const std::string netmask = text(board, "wlan_netmask");
  const std::string ssid = text(board, "wlan_ssid");
  const std::string key = text(board, "wlan_psk");

  tessil::gen::c::CHeaderFile& out = *headerFile();
  out << "/* Web page */\n";
  out << "enum\n{\nWLAN_WPA2=0\n,WLAN_WPA\n,WLAN_NO_WPA\n};\n";
  out << "\n";
  out << "#define WLAN_ENABLED " << (!enabled.isEmpty() && enabled.toBool() ? "1" : "0") << "\n";
  out << "#define WLAN_USE_DHCP " << (!dhcp.isEmpty() && dhcp.toBool() ? "1" : "0") << "\n";
  out << "#define WLAN_IP_ADDRESS " << address << "\n";
  out << "#define WLAN_NETMASK " << netmask << "\n";
  out << "#define WLAN_SSID " << ssid << "\n";
  out << "#define WLAN_PSK " << key << "\n";
  // An unset mode counts as 0 and gives WLAN_WPA2; a stored 2 gives WLAN_NO_WPA.
  out << "#define WLAN_WPA_MODE " << wpaMode(mode.isEmpty() ? 0 : mode.toInt()) << "\n";
}

} // namespace gen
} // namespace morlin
