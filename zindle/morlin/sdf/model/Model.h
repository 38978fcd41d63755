#ifndef MORLIN_SDF_MODEL_MODEL_H
#define MORLIN_SDF_MODEL_MODEL_H

#include <cstdint>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Identifiable.h"
#include "morlin/model/Interfaceable.h"
#include "morlin/model/Program.h"
#include "morlin/model/Protection.h"
#include "morlin/model/TypeId.h"
#include "morlin/observer/DataRole.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"
#include "tessil/gen/c/CGeneratable.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace model {
class Project;
class Type;
} // namespace model
namespace sdf {

class Actor;

class SDFGraph;
class SDFScheduleNode;
class Model;
typedef boost::shared_ptr<Model> ModelPtr;

/// A function-block diagram (SDF program) of a project: a named lock node that owns the graph of
/// its units and the schedule computed for it. Every structural edit of the graph reschedules at
/// once (or once when the outermost edit bracket closes), under the program's exclusive lock.
///
/// When a rescheduling fails, the previous schedule stays for observers, but it no longer fits the
/// graph: scheduleFitsGraph() turns false until a rescheduling succeeds, and a run must not fire
/// it then.
class Model : public model::Program,
              public observer::Observable,
              public observer::Observer,
              public util::SharedForThisEnabled<Model>,
              public tessil::gen::c::CGeneratable,
              public model::Interfaceable {
public:
  /// Largest production or consumption rate and largest delay an edge read from a file may have;
  /// larger ones are refused at load, since the run's buffers grow with them.
  static const std::uint32_t MaxEdgeRate = 65536;
  static const std::uint32_t MaxEdgeDelay = 65536;

  /// An empty program whose name is made unique among the project's programs. The caller adds it
  /// to the project.
  static ModelPtr create(model::Project* project, const util::XmlString& name);
  /// Reads a program from its md:sdf element of a project file: announces it to the project
  /// (SDF_PROGRAM_CREATED, so that the device instances bind their variants to it), registers it in
  /// the session under the md:id it was written with, then reads its units and edges and schedules
  /// it once. The caller adds it to the project. Any error ends the reading and passes on after the
  /// program has been discarded (see discard), so a failed read leaves nothing behind.
  static ModelPtr create(model::Project* project, XERCES_CPP_NAMESPACE::DOMElement* element,
                         const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  /// Reads every md:sdf child of an md:sdfs element in document order (the project reader and
  /// the import of programs). When one fails, every program read by this call is discarded before
  /// the error passes on. The caller adds the programs to the project.
  static std::vector<ModelPtr>
  readPrograms(model::Project* project, XERCES_CPP_NAMESPACE::DOMElement* sdfs,
               const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  ~Model() override;

  /// How many programs this process has destroyed so far. A holder of weak references to
  /// programs that finds the count unchanged since it last looked knows that none of them is gone
  /// without looking at each.
  static std::uint64_t destroyedCount() { return _destroyed.load(std::memory_order_acquire); }

  /// A number that stays with the program and is never handed to another one in this process.
  typedef util::UniqueId<Model> Id;
  const Id& getId() const { return _id; }

  /// Withdraws a program that will not join its project (it failed to read): removes its units
  /// from the graph, so their variants free what they claimed, has every device instance of the
  /// project drop its bound copies and resource records for it, and removes whatever variants are
  /// still registered for it.
  void discard();

  /// Applies one unit's specialisation (md:utspec element) and its variable lists (from the md:unit
  /// element): first the lists' names the unit lacks are logged as Warnings, then the templates
  /// are specialised, then input values are written and the display and debug properties set.
  /// Throws ProjectParserException for an md:curr the unit does not know; a failure is logged
  /// ("Error applying actor type specialization ...") and passes on.
  static void applyActorTypeSpecialization(
      const boost::shared_ptr<Actor>& actor, XERCES_CPP_NAMESPACE::DOMElement* utspec,
      XERCES_CPP_NAMESPACE::DOMElement* unit,
      const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  /// Selects `typeId` as current specialisation of `type` when it is a template whose own XML id is
  /// `templateXmlId`; other types are left alone. Throws InvalidTypeSpecializationException when the
  /// template does not offer the type.
  static void applyTypeSpecialization(const boost::shared_ptr<model::Type>& type,
                                      const util::XmlString& templateXmlId, const model::TypeId& typeId);

  /// Variable name -> value text, in name order.
  typedef std::map<std::string, util::XmlString> VarExprValueMap;
  /// Variable name -> property name -> value text.
  typedef std::map<std::string, std::map<std::string, util::XmlString>> VarExprPropertyMap;

  /// Collects one variable list: the optional unique child `listName` of `element` holds md:varExpr
  /// items (md:varname, md:value). The last item of a name sets its value (empty when md:value is
  /// absent); with a property map, the md:varProperty children (md:name, md:value) add properties,
  /// the first of a property name winning. With a name set, it holds the names whose last item
  /// carries an md:value. Nothing is collected when the list is absent; a second list of that name
  /// throws the unique-child error.
  static void parseVarExprs(XERCES_CPP_NAMESPACE::DOMElement* element, const char* listName,
                            VarExprValueMap& values, VarExprPropertyMap* properties = nullptr,
                            std::set<std::string>* valued = nullptr);

  const util::XmlString& getName() const { return _name; }
  /// Stores the name made unique among the project's programs and notifies NAME_CHANGED. The
  /// current name changes nothing.
  void setName(const util::XmlString& name);
  Protection_t protection() const { return _protection; }
  /// Notifies PROTECTION_CHANGED, also for an unchanged value.
  void setProtection(Protection_t protection);

  const boost::shared_ptr<SDFGraph>& getSDFGraph() const { return _graph; }
  /// Null when there is none.
  const boost::shared_ptr<SDFScheduleNode>& getSchedule() const { return _schedule; }
  model::Project* getProject() const { return _project; }
  /// True while there is no schedule.
  bool isEmpty() const;
  /// False after a failed rescheduling (the schedule kept for observers belongs to an earlier
  /// graph), true again after the next successful one.
  bool scheduleFitsGraph() const { return _scheduleFitsGraph.load(std::memory_order_acquire); }

  /// Recomputes the schedule; a failure is logged and keeps the previous schedule. Notifies
  /// PROGRAM_CHANGED, then SCHEDULE_CHANGED with the schedule in force.
  void reschedule();
  /// Reschedules unless an edit bracket is open.
  void updateProgram() override;
  /// Closes an edit bracket; a program change held back while it was open is announced now when
  /// no rescheduling announces it.
  void endUpdate(bool notify) override;

  /// Hands the program to an SDF visitor; throws gen::NoSDFVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  /// Hands the program to a step generator with both device flags; throws gen::NoSDFVisitor for
  /// any other generator.
  void acceptStepGenerator(tessil::gen::Generator& generator, bool readDevices, bool writeDevices);
  /// Registers the program under its name ("sdfmodel_" prefix, C identifier).
  virtual std::string getIdentifier(morlin::gen::session::SerializationIdSession& session);

  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

private:
  Model(model::Project* project, const util::XmlString& name);
  /// Observes the graph and announces the program to its project.
  void init();

  /// Reads the units and edges of an md:sdf element into this program.
  void read(XERCES_CPP_NAMESPACE::DOMElement* element,
            const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  void readUnits(XERCES_CPP_NAMESPACE::DOMElement* units,
                 const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  void readEdges(XERCES_CPP_NAMESPACE::DOMElement* edges,
                 const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);

  /// PROGRAM_CHANGED now, or when the open edit bracket closes.
  void programChanged();

  Id _id;
  util::XmlString _name;
  Protection_t _protection;
  boost::shared_ptr<SDFGraph> _graph;
  boost::shared_ptr<SDFScheduleNode> _schedule;
  model::Project* _project;
  std::atomic<bool> _scheduleFitsGraph;
  /// A rename or type change inside an edit bracket, announced as one PROGRAM_CHANGED when it closes.
  bool _programChangePending = false;
  static std::atomic<std::uint64_t> _destroyed;
};

} // namespace sdf
} // namespace morlin

#endif
