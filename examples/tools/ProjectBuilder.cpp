/*
 * Assembles a project in memory through calls that add global variables, devices, diagrams with
 * their units and edges, and one sequential chart. The constructor needs the device types loaded,
 * since it looks one up at once. Units go through one shared path that turns a type id into a
 * variant and then a graph vertex, so a diagram, its device and any global variable must exist
 * before the unit that uses them. Chart items are placed by call order: a cursor remembers the
 * last item and the open parallel, and each new item is linked from there. Missing types,
 * variables and connectors raise util::Exception.
 */
#include "ProjectBuilder.h"

#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Exception.h"

namespace examples {

namespace {

/// The word the unit type ids of global-variable readers and writers end in, by the variable's type.
std::string kindWord(const std::string& type) {
  if (type == "float") {
    return "Float";
  }
  if (type == "pose") {
    return "Pose";
  }
  if (type == "string") {
    return "String";
  }
  if (type == "floatvector") {
    return "FloatVector";
  }
  // Reached for a type outside the four above, so a unit type id is not put together for a
  // variable that no unit could read or write.
  throw util::Exception("Global variables of type \"" + type + "\" have no reader or writer units.");
}

} // namespace

ProjectBuilder::ProjectBuilder() : _project(morlin::model::Project::create()) {
  const morlin::device::model::DeviceTypePtr type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Generic"));
  if (!type) {
    throw util::Exception("The device type \"Generic\" is not loaded.");
  }
  // Kept as a member because block() places its units on this device, so it has to belong to the
  // project before the first diagram is filled.
  _generic = type->createDeviceInstance(_project.get(), util::XmlString("Generic"));
  _project->addDeviceInstance(_generic);
}

morlin::model::GlobalVariablePtr ProjectBuilder::global(const std::string& name, const std::string& type,
                                                        const Variant& value) {
  const morlin::model::TypePtr catalogueType =
      morlin::model::TypeRegistry::singleton().getType(util::XmlString(type));
  // The null test comes first, so an unknown type is not handed to the project; an unknown type
  // and a refused variable end in the same message.
  if (!catalogueType || !_project->addGlobalVariable(name, catalogueType)) {
    throw util::Exception("Could not add the global variable \"" + name + "\" of type \"" + type + "\".");
  }
  const morlin::model::GlobalVariablePtr variable = _project->globalVariableByName(name);
  // An empty value means no initial write: the variable keeps whatever it holds on being added.
  if (!value.isEmpty()) {
    variable->write(value);
  }
  return variable;
}

morlin::sdf::ModelPtr ProjectBuilder::diagram(const std::string& name) {
  const morlin::sdf::ModelPtr made = morlin::sdf::Model::create(_project.get(), util::XmlString(name));
  _project->addSDFModel(made);
  return made;
}

morlin::sdf::ActorPtr ProjectBuilder::block(const morlin::sdf::ModelPtr& diagram, const std::string& typeId,
                                            const std::string& name) {
  // The empty variant name goes to the registry as it is; only unit() and the variable units ask
  // for a variant by name.
  return addUnit(diagram, typeId, std::string(), _generic, name);
}

morlin::device::model::DeviceInstancePtr ProjectBuilder::device(const std::string& typeId,
                                                                const std::string& instanceName) {
  const morlin::device::model::DeviceTypePtr type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
  if (!type) {
    throw util::Exception("The device type \"" + typeId + "\" is not loaded.");
  }
  const morlin::device::model::DeviceInstancePtr made =
      type->createDeviceInstance(_project.get(), util::XmlString(instanceName));
  if (!made) {
    throw util::Exception("Could not make the device \"" + instanceName + "\" of type \"" + typeId + "\".");
  }
  _project->addDeviceInstance(made);
  return made;
}

morlin::sdf::ActorPtr ProjectBuilder::unit(const morlin::sdf::ModelPtr& diagram,
                                           const morlin::device::model::DeviceInstancePtr& device,
                                           const std::string& typeId, const std::string& name,
                                           const std::string& variantName) {
  // Checked here because addUnit dereferences the device, both for the variant lookup and in its
  // error text.
  if (!device) {
    throw util::Exception("No device for the unit \"" + name + "\".");
  }
  return addUnit(diagram, typeId, variantName, device, name);
}

morlin::sdf::ActorPtr ProjectBuilder::reader(const morlin::sdf::ModelPtr& diagram,
                                             const std::string& global) {
  return variableUnit(diagram, global, "Reader");
}

morlin::sdf::ActorPtr ProjectBuilder::writer(const morlin::sdf::ModelPtr& diagram,
                                             const std::string& global) {
  return variableUnit(diagram, global, "Writer");
}

morlin::sdf::ActorPtr ProjectBuilder::variableUnit(const morlin::sdf::ModelPtr& diagram,
                                                   const std::string& global, const char* role) {
  const morlin::model::GlobalVariablePtr variable = _project->globalVariableByName(global);
  if (!variable) {
    throw util::Exception("No global variable \"" + global + "\".");
  }
  // The unit type follows from the variable's own type, so the caller gives just the name. For a
  // float variable "speed" read in a diagram, the type id ends in "Reader Float", the variant is
  // "speed reader" and the unit itself is named "speed".
  const std::string type = variable->getType()->getXmlId(false).toStdString();
  const std::string typeId = std::string("TYK GmbH Global Variable ") + role + " " + kindWord(type);
  const std::string variantName = global + (std::string(role) == "Reader" ? " reader" : " writer");
  return addUnit(diagram, typeId, variantName, _project->variableDevice(), global);
}

morlin::sdf::ActorPtr ProjectBuilder::addUnit(const morlin::sdf::ModelPtr& diagram, const std::string& typeId,
                                              const std::string& variantName,
                                              const morlin::device::model::DeviceInstancePtr& device,
                                              const std::string& name) {
  const morlin::sdf::ActorTypeId id =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(typeId));
  // The variant is looked up for this diagram, type and device together, and its id is needed to
  // add the vertex, so the lookup has to come first.
  const morlin::sdf::ActorVariantDescriptorPtr variant =
      _project->actorVariantRegistry()->getAVD(diagram, id, util::XmlString(variantName), device.get());
  if (!variant) {
    throw util::Exception("The device \"" + device->instanceName().toStdString() +
                          "\" offers no variant of \"" + typeId + "\".");
  }
  const morlin::sdf::ActorPtr unit =
      diagram->getSDFGraph()->addVertex(id, util::XmlString(name), device.get(), variant->id());
  if (!unit) {
    throw util::Exception("Could not add a unit of \"" + typeId + "\".");
  }
  return unit;
}

void ProjectBuilder::connect(const morlin::sdf::ActorPtr& from, const std::string& output,
                             const morlin::sdf::ActorPtr& to, const std::string& input) {
  const morlin::sdf::ConnectorPtr source = from->getOutConnector(output);
  const morlin::sdf::ConnectorPtr target = to->getInConnector(input);
  // Both ends are checked before either is changed, so a wrong name leaves the connectors'
  // visibility as it was and adds no edge.
  if (!source || !target) {
    throw util::Exception("No output \"" + output + "\" of \"" + from->getName().toStdString() +
                          "\" or input \"" + input + "\" of \"" + to->getName().toStdString() + "\".");
  }
  // The editor connects shown connectors only: a connector that its block hides at first (the
  // script blocks show one input and one output) is shown, as its dialog would.
  for (const morlin::sdf::ConnectorPtr& connector : {source, target}) {
    connector->setProperty("visible", Variant(true));
  }
  from->getGraph()->addEdge(from, to, source, target, 1, 1, 0);
}

void ProjectBuilder::preset(const morlin::sdf::ActorPtr& unit, const std::string& input,
                            const Variant& value) {
  const morlin::sdf::ConnectorPtr connector = unit->getInConnector(input);
  if (!connector) {
    throw util::Exception("No input \"" + input + "\".");
  }
  // The value is written to the input connector itself, so no edge or source unit is involved.
  connector->write(value);
}

void ProjectBuilder::state(const morlin::sdf::ActorPtr& unit, const std::string& variable,
                           const Variant& value) {
  const morlin::sdf::StateVariablePtr made = unit->getStateVariable(variable);
  if (!made) {
    throw util::Exception("No state variable \"" + variable + "\".");
  }
  made->write(value);
}

morlin::sfc::SFCSimplePtr ProjectBuilder::step(const std::string& name, const morlin::sdf::ModelPtr& diagram,
                                               const util::XTime& timeSlice) {
  const morlin::sfc::SFCSimplePtr made = morlin::sfc::SFCSimple::create(madeChart(), timeSlice);
  made->setName(util::XmlString(name));
  // A null diagram is allowed and gives a step that has no diagram attached.
  if (diagram) {
    made->setSDFModel(diagram);
  }
  append(made);
  return made;
}

morlin::sfc::SFCTransitionPtr ProjectBuilder::transition(const std::string& condition) {
  const morlin::sfc::SFCTransitionPtr made = morlin::sfc::SFCTransition::create(madeChart());
  made->setExprStr(util::XmlString(condition));
  append(made);
  return made;
}

morlin::sfc::SFCParallelPtr ProjectBuilder::parallel(const std::vector<std::function<void()>>& branches) {
  const morlin::sfc::SFCParallelPtr made = morlin::sfc::SFCParallel::create(madeChart());
  // The parallel is linked while the cursor still describes the surrounding sequence; after the
  // loop starts, it would land inside itself.
  append(made);
  morlin::sfc::SFCComplex* const outer = _branching;
  for (const std::function<void()>& branch : branches) {
    // Clearing the last item makes the branch's first item open a new branch instead of following
    // the previous branch's end. A function that adds no item therefore adds no branch.
    _last.reset();
    _branching = made.get();
    branch();
  }
  // Restoring the outer parallel lets parallels nest, and pointing the cursor at this one makes
  // the next item follow the whole parallel rather than the last branch's final item.
  _branching = outer;
  _last = made;
  return made;
}

const morlin::sfc::ModelPtr& ProjectBuilder::madeChart() {
  // The chart is created on first use, so a project with no steps, transitions or parallels gets
  // none. Callers of append() come through here first, which is why append() can use the chart
  // directly.
  if (!_chart) {
    _chart = morlin::sfc::Model::create(_project.get());
    _project->addSFCModel(_chart);
  }
  return _chart;
}

void ProjectBuilder::append(const morlin::sfc::SFCItemPtr& item) {
  // The last item is tested first, since inside a branch both members are set and only the
  // branch's first item may open it. Take step A, a parallel P with branches B, C and D, then E: A
  // becomes the root, P follows A, B opens a branch, C follows B, D opens the second branch, and E
  // follows P.
  if (_last) {
    _last->insertAfter(item);
  } else if (_branching) {
    _branching->appendBranch(item);
  } else {
    _chart->setRootItem(item);
  }
  _last = item;
}

} // namespace examples
