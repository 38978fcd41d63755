#ifndef KAVRIK_UNITS_TESTS_SHIPPEDUNITS_H
#define KAVRIK_UNITS_TESTS_SHIPPEDUNITS_H

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "plugin/simulation/Interface.h"
#include "tyk/core/variant/Variant.h"

namespace blocktest {

/// The build tree as the programs see it: the type catalogue of config/, the schemas of schema/,
/// every unit description below units/ loaded into the unit library, every device description
/// below devices/ into the device library, and bin/ searched for plug-in libraries. Set up once
/// for the test program.
struct ShippedUnits {
  static boost::filesystem::path buildTree();
  static boost::filesystem::path unitsFolder() { return buildTree() / "units"; }
  static boost::filesystem::path devicesFolder() { return buildTree() / "devices"; }
  static boost::filesystem::path pluginFolder() { return buildTree() / "bin"; }

  /// The Warning, Error and Severe lines logged while the unit and device libraries were loaded.
  static const std::vector<std::string>& loadProblems();
  /// The block plug-in libraries this build makes, by name.
  static std::set<std::string> builtBlockLibraries();

  /// The interface object of a run-time library through the host's plug-in loader (the folder
  /// first, then bin/); null when it cannot be loaded.
  static plugin::simulation::Interface* loadInterface(const std::string& library,
                                                      const boost::filesystem::path& folder);
};

/// A value of the kind of `model` that stands for the number k, for sweeping a block's inputs (a
/// pose at (100 k, -50 k), a path of k + 2 poses, a curve of k + 2 points, a small BGR image with
/// one circle overlay);
/// kinds without a number keep `model`.
tyk::core::variant::Variant sweepValue(const tyk::core::variant::Variant& model, int k);

/// A value of the kind of `model` that stands for the number k, for sweeping a device's inputs:
/// as sweepValue, and also texts (the number's digits), float vectors of 18 values (nine pairs, as
/// a stored arm position holds at most), laser scans (sequence number k + 2, 181 ranges of k + 2)
/// and servo-arm readings (nine servos at angle k, sequence number k + 2), so that blocks handing
/// on only new scans or readings see one in each sweep step.
tyk::core::variant::Variant deviceSweepValue(const tyk::core::variant::Variant& model, int k);

/// For a script block type, the input holding its script and a script that passes every input on
/// to the output of the same number; two empty texts for any other type.
std::pair<std::string, std::string> everyPortScript(const std::string& typeId);

/// Whether the data-exchange client and server devices offer the unit type: as unit variants they
/// make per channel while a project is edited ("TYK GmbH Data Exchange Reader Float32" and the
/// like), which no device description lists.
bool isChannelVariantType(const std::string& typeId);

/// The demangled class name of an object's dynamic type.
std::string className(const std::type_info& type);

} // namespace blocktest

#endif
