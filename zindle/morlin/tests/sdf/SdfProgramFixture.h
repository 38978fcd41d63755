#ifndef MORLIN_TESTS_SDF_SDFPROGRAMFIXTURE_H
#define MORLIN_TESTS_SDF_SDFPROGRAMFIXTURE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "../model/ModelTestSupport.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace sdftest {

/// A project over the values catalogue (int16, float, string, bool) with one typeless device
/// instance "Blocks" and one diagram "P", and these unit types, registered for the test:
///
///   "Test Source"   out "out":int16
///   "Test Sink"     in "in":int16
///   "Test Pass"     in "in":int16, out "out":int16
///   "Test Double"   in "a":int16, "b":int16, out "x":int16, "y":int16
///   "Test Generic"  template T (int16, float; default int16): in "a":T, "b":T, out "out":T,
///                   state "s":T, "count":int16
///   "Test Text"     in "in":string, out "out":string
///   the input interface "TYK GmbH Input Interface" (out "out":int16) and the global-variable
///   reader (out "value") and writer (in "new_value") over a template of every catalogue type.
///
/// Units are made through the graph from a variant of the device instance bound to the diagram,
/// one default variant per unit type (made on first use).
class SdfProgramFixture : public modeltest::ValuesCatalogueTest {
public:
  /// "name:type" items; a type that names a template of the unit type uses it.
  struct UnitSpec {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::vector<std::string> states;
    /// Template name -> allowed catalogue types, the first being the default.
    std::map<std::string, std::vector<std::string>> templates;
  };

protected:
  void SetUp() override;
  void TearDown() override;

  /// Registers a unit type; answers its id.
  morlin::sdf::ActorTypeId addUnitType(const std::string& xmlId, const UnitSpec& spec);
  morlin::sdf::ActorTypeId typeId(const std::string& xmlId) const;

  /// A variant of the unit type bound to `program` (the fixture's diagram when null).
  morlin::sdf::ActorVariantDescriptorPtr
  addVariant(const std::string& typeXmlId, const std::string& variantName,
             const morlin::sdf::ActorVariantDescriptor::VarNameToValueContainer& inputPresets = {},
             const morlin::sdf::ActorVariantDescriptor::VarNameToValueContainer& statePresets = {},
             const morlin::sdf::ActorTypeSpecializationDescriptorPtr& specialization = {},
             morlin::sdf::Model* program = nullptr);
  /// The default variant of the unit type for the diagram (made on first use).
  morlin::sdf::ActorVariantDescriptorPtr defaultVariant(const std::string& typeXmlId,
                                                        morlin::sdf::Model* program = nullptr);

  /// A unit of the type's default variant, added to the diagram's graph (fails the test when the
  /// factory makes none).
  morlin::sdf::ActorPtr addUnit(const std::string& typeXmlId, const std::string& name);
  morlin::sdf::ActorPtr addUnit(const morlin::sdf::ActorVariantDescriptorPtr& variant,
                                const std::string& name, morlin::sdf::Model* program = nullptr);
  /// An edge from output `out` of `from` to input `in` of `to`.
  morlin::sdf::SDFedgeId connect(const morlin::sdf::ActorPtr& from, const std::string& out,
                                 const morlin::sdf::ActorPtr& to, const std::string& in,
                                 std::uint32_t production = 1, std::uint32_t consumption = 1,
                                 std::uint32_t delay = 0);
  /// A second diagram of the project.
  morlin::sdf::ModelPtr addProgram(const std::string& name);

  morlin::sdf::SDFGraph& graph() const { return *program->getSDFGraph(); }

  morlin::model::ProjectPtr project;
  morlin::device::model::DeviceInstancePtr device;
  morlin::sdf::ModelPtr program;

private:
  std::map<std::string, morlin::sdf::ActorTypeId> _types;
  std::map<std::pair<std::string, morlin::sdf::Model*>, morlin::sdf::ActorVariantDescriptorPtr> _defaults;
};

/// A schedule as text, units by name: "root(1)[A×3, B×2]", nested loops as "(n)[...]"; "none" for null.
std::string describe(const boost::shared_ptr<morlin::sdf::SDFScheduleNode>& node);

} // namespace sdftest

#endif
