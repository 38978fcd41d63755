#include "morlin/sdf/model/Model.h"

#include <stdexcept>

#include "morlin/gen/VisitorCast.h"
#include "morlin/model/ChildElements.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/xercesc/DOMUtil.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sdf {

ModelPtr Model::create(model::Project* project, const util::XmlString& name) {
  const util::XmlString unique = project ? project->generateUniqueSDFName(name) : name;
  ModelPtr model(new Model(project, unique));
  model->init();
  return model;
}

Model::Model(model::Project* project, const util::XmlString& name)
    : model::Program(nullptr, 1), _name(name), _protection(0), _project(project), _scheduleFitsGraph(true) {
  _graph = SDFGraph::create(this);
}

Model::~Model() = default;

void Model::init() {
  for (observer::DataRole role : {observer::GRAPH_ELEMENT_ADDED, observer::GRAPH_ELEMENT_REMOVED,
                                  observer::ACTOR_RENAMED, observer::DELAY_CHANGED}) {
    _graph->registerObserver(role, this);
  }
  if (_project) {
    _project->notify(observer::SDF_PROGRAM_CREATED, this, Variant());
  }
}

void Model::setName(const util::XmlString& name) {
  if (name == _name) {
    return;
  }
  model::Program::ScopedLock lock;
  getExclusiveLock(lock);
  _name = _project ? _project->generateUniqueSDFName(name) : name;
  notify(observer::NAME_CHANGED, this, Variant(_name.toStdString()));
}

void Model::setProtection(Protection_t protection) {
  model::Program::ScopedLock lock;
  getExclusiveLock(lock);
  _protection = protection;
  notify(observer::PROTECTION_CHANGED, this, Variant(protection));
}

bool Model::isEmpty() const { return !_schedule; }

void Model::reschedule() {
  model::Program::ScopedLock lock;
  getExclusiveLock(lock);
  tessil::Log::singleton() << tessil::Log::Note << "Re-scheduling \"" << _name.toStdString() << "\"" << '\n';
  try {
    _schedule = SDFValidScheduler().schedule(_graph);
    _scheduleFitsGraph.store(true, std::memory_order_release);
  } catch (const util::Exception& e) {
    _scheduleFitsGraph.store(false, std::memory_order_release);
    tessil::Log::singleton() << tessil::Log::Error << "Re-scheduling \"" << _name.toStdString()
                             << "\" failed: " << e.what() << '\n';
  }
  notify(observer::PROGRAM_CHANGED, this, Variant());
  notify(observer::SCHEDULE_CHANGED, this, Variant(_schedule));
}

void Model::updateProgram() {
  if (!updatePending()) {
    reschedule();
  }
}

void Model::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SDFVisitor, gen::NoSDFVisitor>(generator).visitModel(getPtr());
}

void Model::acceptStepGenerator(tessil::gen::Generator& generator, bool readDevices, bool writeDevices) {
  morlin::gen::visitorCast<sim::SimulationStepGenerator, gen::NoSDFVisitor>(generator).visitModel(
      getPtr(), readDevices, writeDevices);
}

std::string Model::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addSDFModel(this, _name, true, true);
}

void Model::on_notify(const observer::DataRole& role, const observer::Observable* source,
                      const Variant& value) {
  switch (role) {
  case observer::GRAPH_ELEMENT_ADDED: {
    bool isActor = false;
    const ActorPtr actor = value.get<ActorPtr>(&isActor);
    if (isActor && actor) {
      actor->registerObserver(observer::TYPE_CHANGED, this);
    }
    updateProgram();
    break;
  }
  case observer::GRAPH_ELEMENT_REMOVED:
    updateProgram();
    break;
  case observer::ACTOR_RENAMED:
    notify(observer::ACTOR_RENAMED, this, value);
    notify(observer::PROGRAM_CHANGED, this, Variant());
    break;
  case observer::TYPE_CHANGED:
    notify(observer::PROGRAM_CHANGED, this, Variant());
    break;
  case observer::DELAY_CHANGED:
    updateProgram();
    notify(observer::DELAY_CHANGED, source, value);
    break;
  case observer::EXECUTION_SESSION_CHANGED:
    for (auto range = boost::vertices(_graph->getGraph()); range.first != range.second; ++range.first) {
      const ActorPtr& actor = _graph->getActor(*range.first);
      actor->notify(observer::EXECUTION_SESSION_CHANGED, actor.get(), value);
    }
    break;
  default:
    break;
  }
}

void Model::parseVarExprs(XERCES_CPP_NAMESPACE::DOMElement* element, const char* listName,
                          VarExprValueMap& values, VarExprPropertyMap* properties) {
  using XERCES_CPP_NAMESPACE::DOMElement;
  DOMElement* list = util::DOMUtil::getUniqueChildElementByName(element, listName, false, false);
  if (!list) {
    return;
  }
  const util::XmlString exprName("md:varExpr");
  const util::XmlString propertyName("md:varProperty");
  const util::XmlString nameAttribute("md:name");
  const util::XmlString varnameAttribute("md:varname");
  const util::XmlString valueAttribute("md:value");
  model::forEachChildElement(list, [&](DOMElement* expr) {
    if (exprName != expr->getTagName()) {
      return;
    }
    const std::string name = util::XmlString(expr->getAttribute(varnameAttribute)).toStdString();
    if (properties) {
      std::map<std::string, util::XmlString>& own = (*properties)[name];
      model::forEachChildElement(expr, [&](DOMElement* property) {
        if (propertyName == property->getTagName()) {
          own.insert(std::make_pair(util::XmlString(property->getAttribute(nameAttribute)).toStdString(),
                                    util::XmlString(property->getAttribute(valueAttribute))));
        }
      });
    }
    values[name] = util::XmlString(expr->getAttribute(valueAttribute));
  });
}

} // namespace sdf
} // namespace morlin
