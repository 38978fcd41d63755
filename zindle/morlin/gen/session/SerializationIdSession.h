#ifndef MORLIN_GEN_SESSION_SERIALIZATIONIDSESSION_H
#define MORLIN_GEN_SESSION_SERIALIZATIONIDSESSION_H

#include <cstdint>
#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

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

protected:
  /// The id kinds, each with its own maps and counter.
  template <typename Key> struct Kind {
    std::map<Key, std::string> forward;
    std::map<std::string, Key> reverse;
    std::uint32_t counter = 0;
  };

  SerializationIdSession();

  Kind<sdf::Model*> _sdfModels;
  Kind<sdf::Actor*> _actors;
  Kind<sdf::ActorType*> _actorTypes;
  Kind<sdf::ActorTypeSpecialization*> _specializations;
  Kind<sdf::Port*> _ports;
  Kind<model::GlobalVariablePort*> _globalVariables;
  Kind<EdgeId> _edges;
  Kind<sfc::Model*> _sfcModels;
  Kind<sfc::SFCItem*> _sfcItems;

private:
  template <typename Key>
  static const std::string& add(Kind<Key>& kind, const Key& key, const char* prefix, const std::string& name);
  template <typename Key> static const std::string& idOf(const Kind<Key>& kind, const Key& key);
  template <typename Key> static Key objectOf(const Kind<Key>& kind, const std::string& id, const Key& none);

  static const std::string _emptyString;
};

} // namespace session
} // namespace gen
} // namespace morlin

#endif
