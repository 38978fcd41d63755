#ifndef MORLIN_OBSERVER_DATAROLE_H
#define MORLIN_OBSERVER_DATAROLE_H

#include <cstdint>

#include "tessil/observer/Observable.h"
#include "tessil/observer/Observer.h"
#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace observer {

/// What a model notification announces. The numbers are shared with the editor, the interpreter
/// and every observer compiled separately, so they never change. The payload each role carries is
/// noted per value; "empty" is a default-constructed Variant.
enum DataRole : std::int32_t {
  PROGRAM_ADDED = 0,                  ///< on the project, source the program; empty
  PROGRAM_REMOVED = 1,                ///< on the project, source the program; empty
  SDF_PROGRAM_CREATED = 2,            ///< on the project, source the program; empty
  DEVICE_ADDED = 3,                   ///< shared_ptr<device::model::DeviceInstance>
  DEVICE_REMOVED = 4,                 ///< shared_ptr<device::model::DeviceInstance>
  DEVICE_CONNECTED = 5,               ///< empty
  DEVICE_DISCONNECTED = 6,            ///< empty
  DEVICE_MESSAGE = 7,                 ///< std::pair<plugin::plugin::DataRole, Variant>
  DEVICE_RENAMED = 8,                 ///< empty
  VARIANT_ADDED = 9,                  ///< util::UniqueId<sdf::ActorVariantDescriptor>
  VARIANT_REMOVED = 10,               ///< util::UniqueId<sdf::ActorVariantDescriptor>
  VARIANT_RENAMED = 11,               ///< util::UniqueId<sdf::ActorVariantDescriptor>
  VARIANT_USE_COUNT_CHANGED = 12,     ///< int: the top-level instance's total use count
  DEVICE_PLUGGED_IN = 13,             ///< util::XmlString: device type XML id
  DEVICE_UNPLUGGED = 14,              ///< util::XmlString: device type XML id
  GLOBAL_VARIABLE_ADDED = 15,         ///< shared_ptr<model::GlobalVariable>
  GLOBAL_VARIABLE_REMOVED = 16,       ///< shared_ptr<model::GlobalVariable>
  GLOBAL_VARIABLE_RENAMED = 17,       ///< on the variable std::string (new name); on the project the variable
  PROGRAM_CHANGED = 18,               ///< empty
  GRAPH_ELEMENT_ADDED = 19,           ///< shared_ptr<sdf::Actor> or sdf::SDFGraph::EdgeInfo
  GRAPH_ELEMENT_REMOVED = 20,         ///< shared_ptr<sdf::Actor> or sdf::SDFGraph::EdgeInfo
  ACTOR_RENAMED = 21,                 ///< shared_ptr<sdf::Actor>
  DELAY_CHANGED = 22,                 ///< util::UniqueId<SDFedge>
  SCHEDULE_CHANGED = 23,              ///< shared_ptr<sdf::SDFScheduleNode>: the schedule in force
  CONNECTOR_DESCRIPTION_CHANGED = 24, ///< std::string
  CONNECTOR_SIDE_CHANGED = 25,        ///< int
  CONNECTOR_CHANNEL_CHANGED = 26,     ///< unsigned int
  CONNECTOR_DISPLAY_CHANGED = 27,     ///< bool
  EDGE_ATTACHED = 28,                 ///< util::UniqueId<SDFedge>
  EDGE_DETACHED = 29,                 ///< util::UniqueId<SDFedge>
  VALUE_CHANGED = 30,         ///< on a variable its value; on the project shared_ptr<model::GlobalVariable>
  VALUE_WRITTEN = 31,         ///< the value after the write
  PROPERTY_CHANGED = 32,      ///< std::string: the property name (a connector's "visible": the value)
  TYPE_CHANGED = 33,          ///< model::TypeId of the new specialisation; on the project the variable
  ITEM_INSERTED_AFTER = 34,   ///< source the new item; empty
  ITEM_INSERTED_BEFORE = 35,  ///< source the new item; empty
  ITEM_INSERTED = 36,         ///< shared_ptr<sfc::SFCItem>
  ITEM_REMOVED = 37,          ///< shared_ptr<sfc::SFCItem>
  STEP_PROGRAM_CHANGED = 38,  ///< std::string: the program's new name
  STEP_PROGRAM_ASSIGNED = 39, ///< shared_ptr<sdf::Model>, may be null
  GUARD_CHANGED = 40,         ///< empty
  BRANCH_ADDED = 41,          ///< int: the index, -1 when appended
  BRANCH_REMOVED = 42,        ///< empty
  JUMP_DESTINATION_CHANGED = 43,  ///< shared_ptr<sfc::SFCItem>
  ROOT_ITEM_CHANGED = 44,         ///< source the new first item; empty
  STEP_ACTIVATED = 45,            ///< shared_ptr<model::ProgramRef>
  STEP_DEACTIVATED = 46,          ///< shared_ptr<model::ProgramRef>
  PROGRAM_STARTED = 47,           ///< shared_ptr<model::Program>
  PROGRAM_STOPPED = 48,           ///< shared_ptr<model::Program>
  EXECUTION_SESSION_CHANGED = 49, ///< shared_ptr<sim::session::ExecutionSession>, null at the end
  HISTORY_POLLED = 50,            ///< empty
  VALUE_HISTORY = 51,             ///< pair of shared_ptr<VariableHistoryBuffer>, shared_ptr<PropertyBuffer>
  GUI_DELEGATE_CHANGED = 52,      ///< UnitDelegateImpl* or DeviceDelegateImpl*
  EXECUTION_STATE_CHANGED = 53,   ///< sim::ExecutionState::State_t: running 0, suspended 1, terminated 2
  NAME_CHANGED = 54,              ///< std::string: the new name
  REGISTRY_CHANGED = 55,          ///< util::XmlString: the XML id
  // 56 is kept free: nothing sends or handles it.
  PROTECTION_CHANGED = 57 ///< Protection_t: the new protection
};

/// The observer scheme every model object uses.
typedef util::observer::Observable<DataRole, tyk::core::variant::Variant> Observable;
typedef util::observer::Observer<DataRole, tyk::core::variant::Variant> Observer;

} // namespace observer
} // namespace morlin

#endif
