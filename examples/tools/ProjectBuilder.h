#ifndef EXAMPLES_TOOLS_PROJECTBUILDER_H
#define EXAMPLES_TOOLS_PROJECTBUILDER_H

#include <functional>
#include <string>
#include <vector>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/thread/XTime.h"
#include "tyk/core/variant/Variant.h"

namespace examples {

/// Builds a project of blocks, devices, global variables and a chart through the project model, the
/// way the editor's commands do: basic blocks are units of the "Generic" device's variants, readers
/// and writers of global variables units of the "Variables" device's variants, and the blocks of
/// another device (the robot's) units of that device instance's variants. The type catalogue, the
/// unit library and the device library must be loaded. Errors are util::Exception.
///
///   ProjectBuilder b;
///   b.global("counter", "float", Variant(0.0f));
///   const auto count = b.diagram("Count");
///   const auto add = b.block(count, "TYK GmbH Basic Addition", "add");
///   b.connect(b.reader(count, "counter"), "value", add, "s1");
///   b.preset(add, "s2", Variant(1.0f));
///   b.connect(add, "sum", b.writer(count, "counter"), "new_value");
///   b.step("Count", count, util::XTime(0.02));
///   b.transition("counter >= 100");
class ProjectBuilder {
public:
  typedef tyk::core::variant::Variant Variant;

  /// A new project holding an instance "Generic" of the generic device type.
  ProjectBuilder();

  const morlin::model::ProjectPtr& project() const { return _project; }
  const morlin::device::model::DeviceInstancePtr& generic() const { return _generic; }

  /// A global variable of a catalogue type holding `value`, or the type's default value when
  /// `value` is empty.
  morlin::model::GlobalVariablePtr global(const std::string& name, const std::string& type,
                                          const Variant& value);
  /// A new, empty diagram.
  morlin::sdf::ModelPtr diagram(const std::string& name);
  /// A unit of the generic device's variant of the unit type.
  morlin::sdf::ActorPtr block(const morlin::sdf::ModelPtr& diagram, const std::string& typeId,
                              const std::string& name);
  /// A new instance of a device type (the robot "TYK GmbH Rovalo", say), named `instanceName`.
  morlin::device::model::DeviceInstancePtr device(const std::string& typeId, const std::string& instanceName);
  /// A unit of a device's variant of the unit type: the variant named `variantName`, or the first
  /// one when it is empty.
  morlin::sdf::ActorPtr unit(const morlin::sdf::ModelPtr& diagram,
                             const morlin::device::model::DeviceInstancePtr& device,
                             const std::string& typeId, const std::string& name,
                             const std::string& variantName = std::string());
  /// The reader or writer unit of a global variable (named after the variable).
  morlin::sdf::ActorPtr reader(const morlin::sdf::ModelPtr& diagram, const std::string& global);
  morlin::sdf::ActorPtr writer(const morlin::sdf::ModelPtr& diagram, const std::string& global);
  /// A connection of one value per firing and no delay.
  void connect(const morlin::sdf::ActorPtr& from, const std::string& output, const morlin::sdf::ActorPtr& to,
               const std::string& input);
  /// The value an unconnected input holds.
  void preset(const morlin::sdf::ActorPtr& unit, const std::string& input, const Variant& value);
  /// The value a unit's state variable starts with (the distance sensor's number, say).
  void state(const morlin::sdf::ActorPtr& unit, const std::string& variable, const Variant& value);

  /// Appends a step running the diagram (none when null) to the end of the project's chart, which
  /// is made on first use.
  morlin::sfc::SFCSimplePtr step(const std::string& name, const morlin::sdf::ModelPtr& diagram,
                                 const util::XTime& timeSlice);
  /// Appends a transition with the condition to the end of the chart.
  morlin::sfc::SFCTransitionPtr transition(const std::string& condition);
  /// Appends a parallel branching whose branches are made by the functions, one each: the steps
  /// and transitions they append go into their branch. Behind the parallel (its join) the chart
  /// goes on with what is appended next, a transition first.
  morlin::sfc::SFCParallelPtr parallel(const std::vector<std::function<void()>>& branches);
  /// The project's chart (null before the first step or transition).
  const morlin::sfc::ModelPtr& chart() const { return _chart; }

private:
  morlin::sdf::ActorPtr variableUnit(const morlin::sdf::ModelPtr& diagram, const std::string& global,
                                     const char* role);
  morlin::sdf::ActorPtr addUnit(const morlin::sdf::ModelPtr& diagram, const std::string& typeId,
                                const std::string& variantName,
                                const morlin::device::model::DeviceInstancePtr& device,
                                const std::string& name);
  void append(const morlin::sfc::SFCItemPtr& item);
  const morlin::sfc::ModelPtr& madeChart();

  morlin::model::ProjectPtr _project;
  morlin::device::model::DeviceInstancePtr _generic;
  morlin::sfc::ModelPtr _chart;
  morlin::sfc::SFCItemPtr _last;
  /// The branching whose branch is being made, when `_last` is still empty.
  morlin::sfc::SFCComplex* _branching = nullptr;
};

} // namespace examples

#endif
