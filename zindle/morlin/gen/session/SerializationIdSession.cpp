/*
 * Gives each object of a document a textual id and finds the object again from that id. The add
 * methods turn a name into its final spelling and choose a prefix, then pass both to the IdSpace
 * of that kind, which keeps the id unique. The get methods search the same spaces, by object or by
 * id. An object therefore has to be added before either lookup can find it, and the first add
 * fixes its id: later calls return that id whatever name, prefix or normalisation they bring.
 */
#include "morlin/gen/session/SerializationIdSession.h"

#include "tessil/CIdentifier.h"

namespace morlin {
namespace gen {
namespace session {

SerializationIdSession::SerializationIdSession() = default;

SerializationIdSession::~SerializationIdSession() = default;

boost::shared_ptr<SerializationIdSession> SerializationIdSession::create() {
  // The constructor is protected, which boost::make_shared could not reach, so the object is made
  // with new here.
  return boost::shared_ptr<SerializationIdSession>(new SerializationIdSession);
}

std::string SerializationIdSession::convertStdString(const std::string& text, bool normalize) {
  if (!normalize) {
    return text;
  }
  // Escaping comes first and leaves only ASCII letters, digits and '_', so the range test below
  // catches every capital without depending on a locale. "2 Pumps" becomes "_2_Pumps" and then
  // "_2_pumps".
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

const std::string& SerializationIdSession::addSDFModel(sdf::Model* model, const util::XmlString& name,
                                                       bool prefix, bool normalize) {
  // Names that differ only in case or in escaped characters can become equal once normalised; the
  // space then appends its counter. With prefix, "Main" gives "sdfmodel_main", and a second model
  // called "main" gives "sdfmodel_main2".
  return _sdfModels.add(model, prefix ? "sdfmodel_" : "", convertXmlString(name, normalize));
}

const std::string& SerializationIdSession::addActor(sdf::Actor* actor, const util::XmlString& name,
                                                    bool prefix, bool normalize) {
  // An empty name that is normalised arrives as "_" and so counts as a name: the first such actor
  // gets "actor__", not a number. Without normalising it stays empty and is numbered.
  return _actors.add(actor, prefix ? "actor_" : "", convertXmlString(name, normalize));
}

const std::string& SerializationIdSession::addActor(sdf::Actor* actor, const std::string& name, bool prefix,
                                                    bool normalize) {
  // Shares the space with the XmlString overload, so ids from both overloads are kept apart from
  // each other.
  return _actors.add(actor, prefix ? "actor_" : "", convertStdString(name, normalize));
}

const std::string& SerializationIdSession::addActorType(sdf::ActorType* actorType,
                                                        const util::XmlString& name, bool prefix,
                                                        bool normalize) {
  return _actorTypes.add(actorType, prefix ? "actortype_" : "", convertXmlString(name, normalize));
}

const std::string&
SerializationIdSession::addActorTypeSpecialization(sdf::ActorTypeSpecialization* specialization,
                                                   const std::string& name, bool prefix, bool normalize) {
  return _specializations.add(specialization, prefix ? "ats_" : "", convertStdString(name, normalize));
}

const std::string& SerializationIdSession::addPort(sdf::Port* port) {
  // The empty name makes the space number the port at once: "port_1", then "port_2".
  return _ports.add(port, "port_", std::string());
}

const std::string& SerializationIdSession::addGlobalVariable(model::GlobalVariablePort* port,
                                                             const util::XmlString& name, bool prefix,
                                                             bool normalize) {
  return _globalVariables.add(port, prefix ? "global_" : "", convertXmlString(name, normalize));
}

const std::string& SerializationIdSession::addEdge(const EdgeId& edge) {
  // Named and unnamed edges draw on one counter, and the first named edge moves it to 1. An
  // unnamed edge added after the named "edge_a" is thus "edge_2".
  return _edges.add(edge, "edge_", std::string());
}

const std::string& SerializationIdSession::addEdge(const EdgeId& edge, const std::string& name, bool prefix,
                                                   bool normalize) {
  return _edges.add(edge, prefix ? "edge_" : "", convertStdString(name, normalize));
}

const std::string& SerializationIdSession::addSFCModel(sfc::Model* model) {
  return _sfcModels.add(model, "sfcmodel_", std::string());
}

const std::string& SerializationIdSession::addSFCModel(sfc::Model* model, const util::XmlString& name,
                                                       bool prefix, bool normalize) {
  return _sfcModels.add(model, prefix ? "sfcmodel_" : "", convertXmlString(name, normalize));
}

const std::string& SerializationIdSession::addSFCItem(sfc::SFCItem* item) {
  return _sfcItems.add(item, "sfcitem_", std::string());
}

const std::string& SerializationIdSession::addSFCItem(sfc::SFCItem* item, const util::XmlString& name,
                                                      bool prefix, bool normalize) {
  return _sfcItems.add(item, prefix ? "sfcitem_" : "", convertXmlString(name, normalize));
}

const std::string& SerializationIdSession::addSFCItem(sfc::SFCItem* item, const std::string& name,
                                                      bool prefix, bool normalize) {
  return _sfcItems.add(item, prefix ? "sfcitem_" : "", convertStdString(name, normalize));
}

const std::string& SerializationIdSession::getSDFModelId(sdf::Model* model) const {
  // The reference stays valid as long as the session, since entries are never removed; for an
  // unknown model it refers to a shared empty string.
  return _sdfModels.idOf(model);
}

const std::string& SerializationIdSession::getSFCModelId(sfc::Model* model) const {
  return _sfcModels.idOf(model);
}

const std::string& SerializationIdSession::getActorId(sdf::Actor* actor) const { return _actors.idOf(actor); }

const std::string&
SerializationIdSession::getActorTypeSpecializationId(sdf::ActorTypeSpecialization* specialization) const {
  return _specializations.idOf(specialization);
}

const std::string& SerializationIdSession::getEdgeId(const EdgeId& edge) const { return _edges.idOf(edge); }

sdf::Model* SerializationIdSession::getSDFModel(const util::XmlString& id) const {
  // The id searched for is normalised, so "SDFModel_Main" finds "sdfmodel_main". Stored ids are
  // compared as they are, so one added without normalising is found only if it already has the
  // normalised form.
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
  // Edges are keyed by id and not by pointer, so the null edge id takes the place of nullptr as
  // the answer for no match.
  return objectOf<EdgeId>(_edges, id.toStdString(), EdgeId::null);
}

sdf::ActorTypeSpecialization*
SerializationIdSession::getActorTypeSpecialization(const std::string& id) const {
  return objectOf<sdf::ActorTypeSpecialization*>(_specializations, id, nullptr);
}

} // namespace session
} // namespace gen
} // namespace morlin
