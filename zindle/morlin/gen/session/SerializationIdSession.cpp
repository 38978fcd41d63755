#include "morlin/gen/session/SerializationIdSession.h"

#include <limits>

#include "morlin/model/UnableToGenerateUniqueIdException.h"
#include "tessil/CIdentifier.h"

namespace morlin {
namespace gen {
namespace session {

const std::string SerializationIdSession::_emptyString;

SerializationIdSession::SerializationIdSession() = default;

SerializationIdSession::~SerializationIdSession() = default;

boost::shared_ptr<SerializationIdSession> SerializationIdSession::create() {
  return boost::shared_ptr<SerializationIdSession>(new SerializationIdSession);
}

std::string SerializationIdSession::convertStdString(const std::string& text, bool normalize) {
  if (!normalize) {
    return text;
  }
  std::string result = util::escapeCIdentifier(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return result;
}

std::string SerializationIdSession::convertXmlString(const util::XmlString& text, bool normalize) {
  return convertStdString(text.toStdString(), normalize);
}

template <typename Key>
const std::string& SerializationIdSession::add(Kind<Key>& kind, const Key& key, const char* prefix,
                                               const std::string& name) {
  const auto known = kind.forward.find(key);
  if (known != kind.forward.end()) {
    return known->second;
  }
  const std::string base = std::string(prefix) + name;
  std::string candidate;
  bool free = false;
  if (!name.empty()) {
    if (kind.counter == 0) {
      kind.counter = 1;
    }
    candidate = base;
    free = kind.reverse.find(candidate) == kind.reverse.end();
  }
  while (!free) {
    if (kind.counter == std::numeric_limits<std::uint32_t>::max()) {
      throw UnableToGenerateUniqueIdException(base);
    }
    ++kind.counter;
    candidate = base + std::to_string(kind.counter);
    free = kind.reverse.find(candidate) == kind.reverse.end();
  }
  kind.reverse.emplace(candidate, key);
  return kind.forward.emplace(key, candidate).first->second;
}

template <typename Key>
const std::string& SerializationIdSession::idOf(const Kind<Key>& kind, const Key& key) {
  const auto found = kind.forward.find(key);
  return found != kind.forward.end() ? found->second : _emptyString;
}

template <typename Key>
Key SerializationIdSession::objectOf(const Kind<Key>& kind, const std::string& id, const Key& none) {
  const auto found = kind.reverse.find(convertStdString(id, true));
  return found != kind.reverse.end() ? found->second : none;
}

const std::string& SerializationIdSession::addSDFModel(sdf::Model* model, const util::XmlString& name,
                                                       bool prefix, bool normalize) {
  return add(_sdfModels, model, prefix ? "sdfmodel_" : "", convertXmlString(name, normalize));
}

const std::string& SerializationIdSession::addActor(sdf::Actor* actor, const util::XmlString& name,
                                                    bool prefix, bool normalize) {
  return add(_actors, actor, prefix ? "actor_" : "", convertXmlString(name, normalize));
}

const std::string& SerializationIdSession::addActor(sdf::Actor* actor, const std::string& name, bool prefix,
                                                    bool normalize) {
  return add(_actors, actor, prefix ? "actor_" : "", convertStdString(name, normalize));
}

const std::string& SerializationIdSession::addActorType(sdf::ActorType* actorType,
                                                        const util::XmlString& name, bool prefix,
                                                        bool normalize) {
  return add(_actorTypes, actorType, prefix ? "actortype_" : "", convertXmlString(name, normalize));
}

const std::string&
SerializationIdSession::addActorTypeSpecialization(sdf::ActorTypeSpecialization* specialization,
                                                   const std::string& name, bool prefix, bool normalize) {
  return add(_specializations, specialization, prefix ? "ats_" : "", convertStdString(name, normalize));
}

const std::string& SerializationIdSession::addPort(sdf::Port* port) {
  return add(_ports, port, "port_", std::string());
}

const std::string& SerializationIdSession::addGlobalVariable(model::GlobalVariablePort* port,
                                                             const util::XmlString& name, bool prefix,
                                                             bool normalize) {
  return add(_globalVariables, port, prefix ? "global_" : "", convertXmlString(name, normalize));
}

const std::string& SerializationIdSession::addEdge(const EdgeId& edge) {
  return add(_edges, edge, "edge_", std::string());
}

const std::string& SerializationIdSession::addEdge(const EdgeId& edge, const std::string& name, bool prefix,
                                                   bool normalize) {
  return add(_edges, edge, prefix ? "edge_" : "", convertStdString(name, normalize));
}

const std::string& SerializationIdSession::addSFCModel(sfc::Model* model) {
  return add(_sfcModels, model, "sfcmodel_", std::string());
}

const std::string& SerializationIdSession::addSFCModel(sfc::Model* model, const util::XmlString& name,
                                                       bool prefix, bool normalize) {
  return add(_sfcModels, model, prefix ? "sfcmodel_" : "", convertXmlString(name, normalize));
}

const std::string& SerializationIdSession::addSFCItem(sfc::SFCItem* item) {
  return add(_sfcItems, item, "sfcitem_", std::string());
}

const std::string& SerializationIdSession::addSFCItem(sfc::SFCItem* item, const util::XmlString& name,
                                                      bool prefix, bool normalize) {
  return add(_sfcItems, item, prefix ? "sfcitem_" : "", convertXmlString(name, normalize));
}

const std::string& SerializationIdSession::addSFCItem(sfc::SFCItem* item, const std::string& name,
                                                      bool prefix, bool normalize) {
  return add(_sfcItems, item, prefix ? "sfcitem_" : "", convertStdString(name, normalize));
}

const std::string& SerializationIdSession::getSDFModelId(sdf::Model* model) const {
  return idOf(_sdfModels, model);
}

const std::string& SerializationIdSession::getSFCModelId(sfc::Model* model) const {
  return idOf(_sfcModels, model);
}

const std::string& SerializationIdSession::getActorId(sdf::Actor* actor) const {
  return idOf(_actors, actor);
}

const std::string&
SerializationIdSession::getActorTypeSpecializationId(sdf::ActorTypeSpecialization* specialization) const {
  return idOf(_specializations, specialization);
}

const std::string& SerializationIdSession::getEdgeId(const EdgeId& edge) const { return idOf(_edges, edge); }

sdf::Model* SerializationIdSession::getSDFModel(const util::XmlString& id) const {
  return objectOf<sdf::Model*>(_sdfModels, id.toStdString(), nullptr);
}

sfc::Model* SerializationIdSession::getSFCModel(const util::XmlString& id) const {
  return objectOf<sfc::Model*>(_sfcModels, id.toStdString(), nullptr);
}

sdf::Actor* SerializationIdSession::getActor(const util::XmlString& id) const {
  return objectOf<sdf::Actor*>(_actors, id.toStdString(), nullptr);
}

sfc::SFCItem* SerializationIdSession::getSFCItem(const util::XmlString& id) const {
  return objectOf<sfc::SFCItem*>(_sfcItems, id.toStdString(), nullptr);
}

SerializationIdSession::EdgeId SerializationIdSession::getEdge(const util::XmlString& id) const {
  return objectOf<EdgeId>(_edges, id.toStdString(), EdgeId::null);
}

sdf::ActorTypeSpecialization*
SerializationIdSession::getActorTypeSpecialization(const std::string& id) const {
  return objectOf<sdf::ActorTypeSpecialization*>(_specializations, id, nullptr);
}

} // namespace session
} // namespace gen
} // namespace morlin
