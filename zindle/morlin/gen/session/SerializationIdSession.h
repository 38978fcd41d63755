#ifndef MORLIN_GEN_SESSION_SERIALIZATIONIDSESSION_H
#define MORLIN_GEN_SESSION_SERIALIZATIONIDSESSION_H

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/UnableToGenerateUniqueIdException.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"

namespace morlin {

class SDFedge;

namespace sdf {
class Model;
class Actor;
class ActorType;
class ActorTypeSpecialization;
class Port;
} // namespace sdf

namespace model {
class GlobalVariablePort;
}

namespace sfc {
class Model;
class SFCItem;
} // namespace sfc

namespace gen {
namespace session {

/// Hands out and resolves the textual ids by which objects of one document refer to each other.
/// Ids are unique per kind within the session; each kind has its own counter, shared by all its
/// objects, for numbering unnamed objects and collisions. Normalised ids are lower-case C
/// identifiers, and lookups by id normalise first, so they ignore case. Objects are keys only and
/// never dereferenced; nothing is removed. One thread uses a session at a time.
class SerializationIdSession {
public:
  typedef util::UniqueId<SDFedge> EdgeId;

  static boost::shared_ptr<SerializationIdSession> create();
  virtual ~SerializationIdSession();

  /// With `normalize`: "_" for empty text, every byte but ASCII letters and digits becomes '_', a
  /// leading digit gets '_' in front, letters are lower-cased. Otherwise the text unchanged.
  static std::string convertStdString(const std::string& text, bool normalize);
  static std::string convertXmlString(const util::XmlString& text, bool normalize);

  // Each add returns the id already given to the object, or makes one from the prefix (when
  // `prefix`) and the converted name, appending the kind's counter on a collision. Throws
  // UnableToGenerateUniqueIdException when the counter runs out.
  const std::string& addSDFModel(sdf::Model* model, const util::XmlString& name, bool prefix, bool normalize);
  const std::string& addActor(sdf::Actor* actor, const util::XmlString& name, bool prefix, bool normalize);
  const std::string& addActor(sdf::Actor* actor, const std::string& name, bool prefix, bool normalize);
  const std::string& addActorType(sdf::ActorType* actorType, const util::XmlString& name, bool prefix,
                                  bool normalize);
  const std::string& addActorTypeSpecialization(sdf::ActorTypeSpecialization* specialization,
                                                const std::string& name, bool prefix, bool normalize);
  const std::string& addPort(sdf::Port* port);
  const std::string& addGlobalVariable(model::GlobalVariablePort* port, const util::XmlString& name,
                                       bool prefix, bool normalize);
  const std::string& addEdge(const EdgeId& edge);
  const std::string& addEdge(const EdgeId& edge, const std::string& name, bool prefix, bool normalize);
  const std::string& addSFCModel(sfc::Model* model);
  const std::string& addSFCModel(sfc::Model* model, const util::XmlString& name, bool prefix, bool normalize);
  const std::string& addSFCItem(sfc::SFCItem* item);
  const std::string& addSFCItem(sfc::SFCItem* item, const util::XmlString& name, bool prefix, bool normalize);
  const std::string& addSFCItem(sfc::SFCItem* item, const std::string& name, bool prefix, bool normalize);

  // An empty id for an object that was never added.
  const std::string& getSDFModelId(sdf::Model* model) const;
  const std::string& getSFCModelId(sfc::Model* model) const;
  const std::string& getActorId(sdf::Actor* actor) const;
  const std::string& getActorTypeSpecializationId(sdf::ActorTypeSpecialization* specialization) const;
  const std::string& getEdgeId(const EdgeId& edge) const;

  // Null (the null edge id) for an id that was never handed out.
  sdf::Model* getSDFModel(const util::XmlString& id) const;
  sfc::Model* getSFCModel(const util::XmlString& id) const;
  sdf::Actor* getActor(const util::XmlString& id) const;
  sfc::SFCItem* getSFCItem(const util::XmlString& id) const;
  EdgeId getEdge(const util::XmlString& id) const;
  sdf::ActorTypeSpecialization* getActorTypeSpecialization(const std::string& id) const;

  /// Ids unique within one space, the way every kind of this session makes them: the prefix and
  /// the name, or, when that is taken (by another key or reserved), the prefix, the name and the
  /// space's counter, which all names of the space share and which numbers unnamed keys too.
  template <typename Key> class IdSpace {
  public:
    /// The id already given to the key, or a new one. Throws UnableToGenerateUniqueIdException
    /// when the counter runs out.
    const std::string& add(const Key& key, const std::string& prefix, const std::string& name);
    /// An id that no key is given, as if taken before the first.
    void reserve(const std::string& id) { _reserved.insert(id); }
    /// Empty for a key never added.
    const std::string& idOf(const Key& key) const;
    Key objectOf(const std::string& id, const Key& none) const;
    /// The number of keys given an id.
    std::size_t size() const { return _forward.size(); }
    /// Numbering goes on after `value`; a test reaches the counter's end with it.
    void setCounter(std::uint32_t value) { _counter = value; }

  private:
    bool taken(const std::string& id) const {
      return _reverse.find(id) != _reverse.end() || _reserved.find(id) != _reserved.end();
    }
    std::map<Key, std::string> _forward;
    std::map<std::string, Key> _reverse;
    std::set<std::string> _reserved;
    std::uint32_t _counter = 0;
  };

protected:
  SerializationIdSession();

  IdSpace<sdf::Model*> _sdfModels;
  IdSpace<sdf::Actor*> _actors;
  IdSpace<sdf::ActorType*> _actorTypes;
  IdSpace<sdf::ActorTypeSpecialization*> _specializations;
  IdSpace<sdf::Port*> _ports;
  IdSpace<model::GlobalVariablePort*> _globalVariables;
  IdSpace<EdgeId> _edges;
  IdSpace<sfc::Model*> _sfcModels;
  IdSpace<sfc::SFCItem*> _sfcItems;

private:
  /// Looks the id up normalised, so that lookups ignore case.
  template <typename Key>
  static Key objectOf(const IdSpace<Key>& kind, const std::string& id, const Key& none) {
    return kind.objectOf(convertStdString(id, true), none);
  }
};

template <typename Key>
const std::string& SerializationIdSession::IdSpace<Key>::add(const Key& key, const std::string& prefix,
                                                             const std::string& name) {
  const auto known = _forward.find(key);
  if (known != _forward.end()) {
    return known->second;
  }
  const std::string base = prefix + name;
  std::string candidate;
  bool free = false;
  if (!name.empty()) {
    if (_counter == 0) {
      _counter = 1;
    }
    candidate = base;
    free = !taken(candidate);
  }
  while (!free) {
    if (_counter == std::numeric_limits<std::uint32_t>::max()) {
      throw UnableToGenerateUniqueIdException(base);
    }
    ++_counter;
    candidate = base + std::to_string(_counter);
    free = !taken(candidate);
  }
  _reverse.emplace(candidate, key);
  return _forward.emplace(key, candidate).first->second;
}

template <typename Key> const std::string& SerializationIdSession::IdSpace<Key>::idOf(const Key& key) const {
  static const std::string none;
  const auto found = _forward.find(key);
  return found != _forward.end() ? found->second : none;
}

template <typename Key>
Key SerializationIdSession::IdSpace<Key>::objectOf(const std::string& id, const Key& none) const {
  const auto found = _reverse.find(id);
  return found != _reverse.end() ? found->second : none;
}

} // namespace session
} // namespace gen
} // namespace morlin

#endif
