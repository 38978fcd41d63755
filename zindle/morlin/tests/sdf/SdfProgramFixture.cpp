/*
 * Builds the small world the diagram tests run in: unit types in the process-wide registry, then a
 * project holding one device instance and one diagram. Tests turn a unit type into a variant, a
 * variant into a unit in a diagram's graph, and join units with edges. Helpers that take a program
 * fall back to the fixture's own diagram when given null. The registry outlives a single test, so
 * it is emptied both before and after each one. The describe functions turn a finished schedule
 * into text that a test can compare.
 */
#include "SdfProgramFixture.h"

#include <sstream>

#include <gtest/gtest.h>

#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/BasicActorType.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"

namespace sdftest {

using morlin::sdf::ActorPtr;
using morlin::sdf::ActorTypeId;
using morlin::sdf::ActorTypePtr;
using morlin::sdf::ActorVariantDescriptor;
using morlin::sdf::ActorVariantDescriptorPtr;

namespace {

// Cuts at the first colon: "count:int16" gives "count" and "int16". Without a colon find returns
// npos, and npos + 1 wraps to 0, so both parts are the whole item.
std::pair<std::string, std::string> split(const std::string& item) {
  const std::size_t colon = item.find(':');
  return {item.substr(0, colon), item.substr(colon + 1)};
}

// Asks the unit type rather than the catalogue, so that a template name such as "T" is found as
// well. An unknown name fails the test but does not stop it, and the null type goes on to the
// caller.
morlin::model::TypePtr resolve(const ActorTypePtr& unit, const std::string& typeName) {
  const morlin::model::TypePtr type = unit->getType(util::XmlString(typeName));
  EXPECT_TRUE(type) << "unknown type " << typeName;
  return type;
}

} // namespace

// The base class goes first because addUnitType looks up catalogue types while it registers. Types
// left in the singleton registry are dropped before the new ones are added under the same names.
void SdfProgramFixture::SetUp() {
  modeltest::ValuesCatalogueTest::SetUp();
  morlin::sdf::ActorTypeRegistry::singleton()->clearTypes();
  const std::vector<std::string> everyType = {"int16", "float", "string", "bool"};
  addUnitType("Test Source", {{}, {"out:int16"}, {}, {}});
  addUnitType("Test Sink", {{"in:int16"}, {}, {}, {}});
  addUnitType("Test Pass", {{"in:int16"}, {"out:int16"}, {}, {}});
  addUnitType("Test Double", {{"a:int16", "b:int16"}, {"x:int16", "y:int16"}, {}, {}});
  // "a", "b", "out" and "s" all resolve to the one template T, so they share its current type,
  // int16 at first. "count" names int16 directly and does not follow T.
  addUnitType("Test Generic",
              {{"a:T", "b:T"}, {"out:T"}, {"s:T", "count:int16"}, {{"T", {"int16", "float"}}}});
  addUnitType("Test Text", {{"in:string"}, {"out:string"}, {}, {}});
  addUnitType("TYK GmbH Input Interface", {{}, {"out:int16"}, {}, {}});
  // G takes int16 as its default, since that is the first name in everyType. The reader and the
  // writer each get a template object of their own, although both are called G.
  addUnitType("TYK GmbH Global Variable Reader", {{}, {"value:G"}, {}, {{"G", everyType}}});
  addUnitType("TYK GmbH Global Variable Writer", {{"new_value:G"}, {}, {}, {{"G", everyType}}});

  project = morlin::model::Project::create();
  device =
      morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString("Blocks"), nullptr);
  project->addDeviceInstance(device);
  program = morlin::sdf::Model::create(project.get(), util::XmlString("P"));
  project->addSDFModel(program);
}

// Goes from the dependent objects to what they were made from: variants, diagram, device, project,
// and the registered types last. The keys of _defaults hold plain Model pointers, so the map is
// emptied before the diagram is let go.
void SdfProgramFixture::TearDown() {
  _defaults.clear();
  program.reset();
  device.reset();
  project.reset();
  morlin::sdf::ActorTypeRegistry::singleton()->clearTypes();
}

// The order matters: templates are added to the unit type first, because the connector and state
// items below may name them. Registration comes last, when the type is fully described.
// Registering the same xmlId again makes typeId answer the newer id.
ActorTypeId SdfProgramFixture::addUnitType(const std::string& xmlId, const UnitSpec& spec) {
  const ActorTypePtr unit = morlin::sdf::BasicActorType::create(util::XmlString(xmlId));
  for (const auto& entry : spec.templates) {
    const morlin::model::TypePtr created = morlin::model::TypeTemplate::create(util::XmlString(entry.first));
    auto& typeTemplate = static_cast<morlin::model::TypeTemplate&>(*created);
    for (const std::string& name : entry.second) {
      typeTemplate.addSpecialization(type(name.c_str())->getId(true));
    }
    // front() needs at least one allowed type, so a template with an empty list must not be passed
    // in. For {"int16", "float"} both the default and the current specialization become int16.
    typeTemplate.setDefaultSpecializationId(type(entry.second.front().c_str())->getId(true));
    typeTemplate.setCurrentSpecializationId(type(entry.second.front().c_str())->getId(true));
    // The name given here is the one resolve looks for, so "in:T" works only once this has run.
    unit->addType(created->getId(true), util::XmlString(entry.first), created);
  }
  for (const std::string& item : spec.inputs) {
    const auto parts = split(item);
    EXPECT_TRUE(unit->addInConnectorType(resolve(unit, parts.second), parts.first));
  }
  for (const std::string& item : spec.outputs) {
    const auto parts = split(item);
    EXPECT_TRUE(unit->addOutConnectorType(resolve(unit, parts.second), parts.first));
  }
  for (const std::string& item : spec.states) {
    const auto parts = split(item);
    EXPECT_TRUE(unit->addStateVariableType(resolve(unit, parts.second), parts.first));
  }
  EXPECT_TRUE(morlin::sdf::ActorTypeRegistry::singleton()->addType(unit->getId(), unit->getXmlId(), unit));
  _types[xmlId] = unit->getId();
  return unit->getId();
}

// An unknown name gives the null id without failing the test, and addVariant passes that id on as
// it is.
ActorTypeId SdfProgramFixture::typeId(const std::string& xmlId) const {
  const auto it = _types.find(xmlId);
  return it == _types.end() ? ActorTypeId::null : it->second;
}

// Makes a new variant on every call and does not keep it in _defaults, so the caller holds the
// result.
ActorVariantDescriptorPtr
SdfProgramFixture::addVariant(const std::string& typeXmlId, const std::string& variantName,
                              const ActorVariantDescriptor::VarNameToValueContainer& inputPresets,
                              const ActorVariantDescriptor::VarNameToValueContainer& statePresets,
                              const morlin::sdf::ActorTypeSpecializationDescriptorPtr& specialization,
                              morlin::sdf::Model* onProgram) {
  return ActorVariantDescriptor::create(onProgram ? onProgram : program.get(), device.get(),
                                        util::XmlString(variantName), typeId(typeXmlId), inputPresets,
                                        statePresets, specialization);
}

ActorVariantDescriptorPtr SdfProgramFixture::defaultVariant(const std::string& typeXmlId,
                                                            morlin::sdf::Model* onProgram) {
  morlin::sdf::Model* target = onProgram ? onProgram : program.get();
  // The null program is replaced before the key is built, so passing null and passing
  // program.get() share one entry. operator[] inserts an empty pointer on first use, and the
  // reference lets the new variant be stored in place.
  ActorVariantDescriptorPtr& variant = _defaults[std::make_pair(typeXmlId, target)];
  if (!variant) {
    variant = addVariant(typeXmlId, typeXmlId, {}, {}, {}, target);
  }
  return variant;
}

ActorPtr SdfProgramFixture::addUnit(const std::string& typeXmlId, const std::string& name) {
  return addUnit(defaultVariant(typeXmlId), name);
}

// The variant does not choose the diagram: for one made for a second diagram, that diagram has to
// be passed here too. When the graph makes no unit the test fails but runs on, and the caller gets
// null.
ActorPtr SdfProgramFixture::addUnit(const ActorVariantDescriptorPtr& variant, const std::string& name,
                                    morlin::sdf::Model* onProgram) {
  morlin::sdf::Model* target = onProgram ? onProgram : program.get();
  const ActorPtr unit = target->getSDFGraph()->addVertex(variant->actorTypeId(), util::XmlString(name),
                                                         device.get(), variant->id());
  EXPECT_TRUE(unit) << "no unit made of " << variant->variantName().toStdString();
  return unit;
}

// The graph is taken from the source unit and not from `program`, so this serves units of a second
// diagram as well. `from` and `to` must not be null, and both connector names are looked up on the
// units themselves.
morlin::sdf::SDFedgeId SdfProgramFixture::connect(const ActorPtr& from, const std::string& out,
                                                  const ActorPtr& to, const std::string& in,
                                                  std::uint32_t production, std::uint32_t consumption,
                                                  std::uint32_t delay) {
  return from->getGraph()->addEdge(from, to, from->getOutConnector(out), to->getInConnector(in), production,
                                   consumption, delay);
}

morlin::sdf::ModelPtr SdfProgramFixture::addProgram(const std::string& name) {
  const morlin::sdf::ModelPtr added = morlin::sdf::Model::create(project.get(), util::XmlString(name));
  project->addSDFModel(added);
  return added;
}

namespace {

// A loop puts its count in front and a unit puts it behind: a loop run twice over A once and B
// three times reads "(2)[A×1, B×3]". An inner node without children gives empty brackets.
void describeNode(std::ostream& out, const boost::shared_ptr<morlin::sdf::SDFScheduleNode>& node) {
  if (node->isInnerNode()) {
    out << "(" << node->getRepetitions() << ")[";
    bool first = true;
    for (auto it = node->getChildrenBegin(); it != node->getChildrenEnd(); ++it) {
      out << (first ? "" : ", ");
      describeNode(out, *it);
      first = false;
    }
    out << "]";
  } else {
    out << node->getActor()->getName().toStdString() << "\u00d7" << node->getRepetitions();
  }
}

} // namespace

// Only the outermost node gets the "root" prefix, which is why the recursion lives in
// describeNode.
std::string describe(const boost::shared_ptr<morlin::sdf::SDFScheduleNode>& root) {
  if (!root) {
    return "none";
  }
  std::ostringstream out;
  out << "root";
  describeNode(out, root);
  return out.str();
}

} // namespace sdftest
