#include "sched/SchedProgram.h"

#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/BasicActorType.h"
#include "morlin/sdf/model/Connector.h"
#include "sched/SdfGraphBuilder.h"

namespace sdftest {

using morlin::sdf::ActorPtr;

void SchedProgramTest::SetUp() {
  modeltest::ValuesCatalogueTest::SetUp();
  auto* registry = morlin::sdf::ActorTypeRegistry::singleton();
  registry->clearTypes();
  const morlin::sdf::ActorTypePtr plain = morlin::sdf::BasicActorType::create("Sched Unit");
  for (int i = 0; i < 8; ++i) {
    plain->addInConnectorType(int16, "i" + std::to_string(i));
  }
  plain->addOutConnectorType(int16, "o0");
  plain->addOutConnectorType(int16, "o1");
  const morlin::sdf::ActorTypePtr service = morlin::sdf::BasicActorType::create("OBU Service Interface");
  service->addInConnectorType(int16, "default_value");
  service->addOutConnectorType(int16, "value");
  for (const auto& type : {plain, service}) {
    ASSERT_TRUE(registry->addType(type->getId(), type->getXmlId(), type));
  }
  _unitType = plain->getId();
  _serviceType = service->getId();
  model = morlin::sdf::Model::create(nullptr, "P");
}

void SchedProgramTest::TearDown() {
  _units.clear();
  model.reset();
  morlin::sdf::ActorTypeRegistry::singleton()->clearTypes();
}

const ActorPtr& SchedProgramTest::unit(const std::string& name) {
  ActorPtr& actor = _units[name];
  if (!actor) {
    const bool service = name.rfind("Svc", 0) == 0;
    actor.reset(new morlin::sdf::Actor(graph(), service ? _serviceType : _unitType, name.c_str(), nullptr,
                                       morlin::sdf::Actor::VariantId::null));
    graph()->addActor(actor);
  }
  return actor;
}

const ActorPtr& SchedProgramTest::serviceUnit(const std::string& name) { return unit("Svc" + name); }

morlin::sdf::SDFedgeId SchedProgramTest::edge(const std::string& from, const std::string& to,
                                              unsigned production, unsigned consumption, unsigned delay,
                                              const std::string& output) {
  const std::string input = "i" + std::to_string(_usedInputs[to]++);
  return edgeInto(from, output, to, input, production, consumption, delay);
}

morlin::sdf::SDFedgeId SchedProgramTest::edgeInto(const std::string& from, const std::string& output,
                                                  const std::string& to, const std::string& input,
                                                  unsigned production, unsigned consumption, unsigned delay) {
  const ActorPtr& source = unit(from);
  const ActorPtr& sink = unit(to);
  return graph()->addEdge(source, sink, source->getOutConnector(output), sink->getInConnector(input),
                          production, consumption, delay);
}

void SchedProgramTest::build(const std::string& text) {
  parseGraphText(
      text, [this](const std::string& name) { unit(name); },
      [this](const std::string& from, const std::string& to, unsigned p, unsigned c, unsigned d) {
        edge(from, to, p, c, d);
      });
}

} // namespace sdftest
