/*
 * Loads the build tree's unit and device libraries once for the test program and supplies the
 * values with which tests drive blocks. A global test environment, registered during static
 * initialisation, creates the build-tree system before the first test and drops it after the last;
 * warnings logged meanwhile go to a list the tests read later. The sweep functions choose a branch
 * by the model's dynamic type and build a value of that type from the step number k, the device
 * version trying its own kinds before it falls back on the plain one.
 */
#include "ShippedUnits.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "BuildTreeSystem.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/core/PointF.h"
#include "tyk/core/memory/ByteArray.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"

namespace blocktest {

namespace fs = boost::filesystem;

namespace {

// Filled only while the environment is set up, so code that runs before then, such as static
// initialisers, finds it empty.
std::vector<std::string> g_problems;

class ShippedUnitsEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // The receiver must be in place before the system is built and goes right after, so that lines
    // logged by the tests themselves don't count as load problems.
    const tessil::Log::ReceiverId receiver = tessil::Log::registerReceiver(
        [](tessil::Log::LogMessageVerbosity, const std::string& text) { g_problems.push_back(text); },
        tessil::Log::VerbosityWarning);
    _system.reset(new examples::BuildTreeSystem(ShippedUnits::buildTree()));
    tessil::Log::unregisterReceiver(receiver);
  }
  // Dropping the system here ends it before static destruction begins, when objects of other
  // libraries may already be gone.
  void TearDown() override { _system.reset(); }

private:
  std::unique_ptr<examples::BuildTreeSystem> _system;
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new ShippedUnitsEnvironment);

} // namespace

fs::path ShippedUnits::buildTree() { return fs::path(VANTEL_BUILD_TREE); }

const std::vector<std::string>& ShippedUnits::loadProblems() { return g_problems; }

// Reads one name per line and skips blank lines. A list that can't be opened gives an empty set,
// not an error.
std::set<std::string> ShippedUnits::builtBlockLibraries() {
  std::ifstream in(BLOCK_PLUGIN_LIST);
  std::set<std::string> result;
  std::string name;
  while (std::getline(in, name)) {
    if (!name.empty()) {
      result.insert(name);
    }
  }
  return result;
}

plugin::simulation::Interface* ShippedUnits::loadInterface(const std::string& library,
                                                           const fs::path& folder) {
  // Stays null unless the loader sets it, which is how a failed load reaches the caller.
  plugin::simulation::Interface* result = nullptr;
  util::PluginLoader::singleton().load(util::XmlString("pluginSimulationInterface"), util::XmlString(library),
                                       folder, result);
  return result;
}

using tyk::core::variant::Variant;

// Types are matched exactly, so a kind without a branch here, such as a text, comes back unchanged
// and stays constant over a sweep.
Variant sweepValue(const Variant& model, int k) {
  const std::type_info& kind = model.type();
  if (kind == typeid(float)) {
    return Variant(static_cast<float>(k));
  }
  if (kind == typeid(double)) {
    return Variant(static_cast<double>(k));
  }
  if (kind == typeid(int)) {
    return Variant(k);
  }
  if (kind == typeid(unsigned int)) {
    // A k of -1 wraps to the largest unsigned value, so a sweep from -1 also tries a number far
    // out of range.
    return Variant(static_cast<unsigned int>(k));
  }
  if (kind == typeid(std::int16_t)) {
    return Variant(static_cast<std::int16_t>(k));
  }
  if (kind == typeid(bool)) {
    // Compared with 0 and not with 1, because -1 % 2 is -1 in C++; odd numbers of either sign give
    // true.
    return Variant(k % 2 != 0);
  }
  if (kind == typeid(tyk::core::Vector<float>)) {
    tyk::core::Vector<float> values;
    values.resize(12, static_cast<float>(k));
    return Variant(values);
  }
  if (kind == typeid(tyk::core::image::Image)) {
    // A small BGR image whose pixels change with k.
    tyk::core::image::Image image(tyk::core::image::ImageInfo(8, 6, tyk::core::image::BGR));
    for (int row = 0; row < 6; ++row) {
      // Rows are found through the image's step, which may be larger than the 24 bytes of pixels
      // in a row.
      unsigned char* pixels = image.data() + row * image.step();
      for (int byte = 0; byte < 8 * 3; ++byte) {
        // The cast keeps the value modulo 256: k = 2, row 1, byte 3 gives 74 + 11 + 15 = 100, and
        // k = -1 at the first byte gives 219.
        pixels[byte] = static_cast<unsigned char>(k * 37 + row * 11 + byte * 5);
      }
    }
    // And one circle overlay, for blocks that read their findings from it.
    tyk::core::Circle circle(tyk::core::Point(2 + k % 4, 3), 4.0f);
    circle.setColor(tyk::core::Color::blue);
    tyk::core::image::addCircle(image, circle);
    return Variant(image);
  }
  if (kind == typeid(tyk::navigation::Pose)) {
    return Variant(tyk::navigation::Pose(100.0f * k, -50.0f * k, 0.25f * k));
  }
  if (kind == typeid(tyk::navigation::Path)) {
    // k + 2 poses (at least one) along a zig-zag, so that path blocks see segments and corners.
    tyk::navigation::Path path;
    // For k = 1 the poses are (100, 0), (200, 100) and (300, 0); for k = -1 there is just (-100,
    // 0). A k below -1 would leave the path empty.
    for (int i = 0; i < k + 2; ++i) {
      path.append(tyk::navigation::Pose(100.0f * (i + k), (i % 2) ? 100.0f : 0.0f));
    }
    return Variant(path);
  }
  if (kind == typeid(tyk::core::Vector<tyk::core::PointF>)) {
    // A curve of k + 2 points (at least one) rising with k, so that curve inputs change each step.
    tyk::core::Vector<tyk::core::PointF> curve;
    // The slope is k + 1: k = 1 gives (0, 0), (10, 20), (20, 40).
    for (int i = 0; i < k + 2; ++i) {
      curve.append(tyk::core::PointF(10.0 * i, 10.0 * i * (k + 1)));
    }
    return Variant(curve);
  }
  return model;
}

std::pair<std::string, std::string> everyPortScript(const std::string& typeId) {
  if (typeId == "TYK GmbH Python Script") {
    return {"script_data", "def step(u):\n  for n in range(1, 21):\n    u.writeString(n, u.readString(n))\n"};
  }
  if (typeId == "TYK GmbH Lua Script") {
    std::string script = "__SEPARATOR__";
    for (int n = 1; n <= 20; ++n) {
      script += "out" + std::to_string(n) + " = in" + std::to_string(n) + "\n";
    }
    return {"script", script};
  }
  return {};
}

Variant deviceSweepValue(const Variant& model, int k) {
  const std::type_info& kind = model.type();
  if (kind == typeid(std::string)) {
    return Variant(std::to_string(k));
  }
  // Must be handled before the fallback, which would make 12 values instead of 18.
  if (kind == typeid(tyk::core::Vector<float>)) {
    tyk::core::Vector<float> values;
    values.resize(18, static_cast<float>(k));
    return Variant(values);
  }
  if (kind == typeid(tyk::core::LaserScanMessage)) {
    tyk::core::LaserScanMessage scan;
    // Starts at 1 for k = -1 and grows with k, so the cast never sees a negative number in a sweep
    // from -1.
    scan.header.seq = static_cast<std::uint32_t>(k + 2);
    scan.angle_min = -1.5707964f;
    scan.angle_max = 1.5707964f;
    scan.angle_increment = 0.017453292f;
    scan.range_min = 0.01f;
    scan.range_max = 20.0f;
    // One range per degree from -90 to 90, both ends included, makes 181. The distance k + 2 lies
    // within the limits above for k from -1 to 18.
    scan.ranges.resize(181, static_cast<float>(k + 2));
    return Variant(scan);
  }
  if (kind == typeid(tyk::rovalo::api2::QtGrapplerReadings)) {
    tyk::rovalo::api2::GrapplerReadings readings;
    readings.numServos = 9;
    readings.sequenceNumber = k + 2;
    for (int i = 0; i < readings.numServos; ++i) {
      readings.angles[i] = static_cast<float>(k);
    }
    return Variant(tyk::rovalo::api2::QtGrapplerReadings(readings));
  }
  if (kind == typeid(tyk::core::memory::ByteArray)) {
    const std::string text = std::to_string(k);
    return Variant(tyk::core::memory::ByteArray(text.data(), static_cast<int>(text.size())));
  }
  return sweepValue(model, k);
}

std::string className(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the text with malloc, so the pointer releases it with free. If
  // demangling fails, the mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

bool isChannelVariantType(const std::string& typeId) {
  for (const char* prefix : {"TYK GmbH Data Exchange Reader ", "TYK GmbH Data Exchange Writer "}) {
    // The prefixes end in a space, so an id that stops after "Reader" or "Writer" doesn't match.
    if (typeId.compare(0, std::string(prefix).size(), prefix) == 0) {
      return true;
    }
  }
  return false;
}

} // namespace blocktest
