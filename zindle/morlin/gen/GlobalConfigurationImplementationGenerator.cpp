/*
 * Writes the C source text for a run's default configuration, the synchronisation globals and,
 * outside plain mode, the object identifier tables with the functions that search them.
 * visitProject drives the work: fillTypeMap gathers variables and connectors through
 * addTypeMapEntry into rows keyed by C type and access mode, writeTables numbers the objects and
 * prints the tables, and writeServiceFunctions prints the lookups. One map is handed to both
 * writers, so the row count in the lookups matches the printed table. Output goes straight to the
 * source file, so the order of calls is also the order of definitions in the generated C.
 */
#include "morlin/gen/GlobalConfigurationImplementationGenerator.h"

#include <sstream>

#include <boost/graph/adjacency_list.hpp>
#include <boost/range/iterator_range.hpp>

#include "morlin/gen/CLiteral.h"
#include "morlin/gen/CTypeText.h"
#include "morlin/gen/GlobalConfigurationPrototypeGenerator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/RemoteSession.h"
#include "morlin/model/PrimitiveType.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/gen/session/ConfigurationSession.h"
#include "morlin/sdf/gen/session/PortMappingSession.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/model/StateVariable.h"
#include "morlin/sdf/sched/Port.h"
#include "tessil/CIdentifier.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/gen/oindentstream.h"

namespace morlin {
namespace gen {

using tessil::gen::c::CInclude;

namespace {

// Gives lowercase digits without the 0x prefix, which the callers write themselves: 26 becomes
// "1a".
std::string hex(unsigned int value) {
  std::ostringstream text;
  text << std::hex << value;
  return text.str();
}

// The argument is an access mode number, not a bit mask: mode 1 is read-only, while mode 2 becomes
// both bits, 0x03 in the generated code. Other numbers give MODE_NONE, for which the generated
// read and write functions both answer access denied.
const char* flagsText(unsigned int flags) {
  switch (flags) {
  case 1:
    return "MODE_READ";
  case 2:
    return "MODE_READ | MODE_WRITE";
  default:
    return "MODE_NONE";
  }
}

std::string diagramHeader(session::CodegenSession& session, sdf::Model& diagram) {
  return "sdf/" + sdf::gen::fileNameFor(diagram.getIdentifier(session.serializationIDs())) + "/" +
         session.prefix() + "sdf.h";
}

} // namespace

GlobalConfigurationImplementationGenerator::GlobalConfigurationImplementationGenerator(
    const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
    const boost::shared_ptr<session::CodegenSession>& session)
    : CSourceFileGenerator(file), _session(session) {}

GlobalConfigurationImplementationGenerator::GlobalConfigurationImplementationGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName, const boost::shared_ptr<session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, fileName), _session(session) {}

GlobalConfigurationImplementationGenerator::~GlobalConfigurationImplementationGenerator() = default;

void GlobalConfigurationImplementationGenerator::visitProjectSettings(
    boost::shared_ptr<model::ProjectSettings>) {}

// The two casts are tried in turn. A null variable fails both and so gives a null unit as well.
boost::shared_ptr<sdf::Actor> GlobalConfigurationImplementationGenerator::actorFromVariable(
    const boost::shared_ptr<model::Variable>& variable) {
  if (const auto* state = dynamic_cast<const sdf::StateVariable*>(variable.get())) {
    return state->getActor();
  }
  if (const auto* connector = dynamic_cast<const sdf::Connector*>(variable.get())) {
    return connector->getActor();
  }
  return boost::shared_ptr<sdf::Actor>();
}

// The type is looked up in the registry by its current specialization id, and only a primitive
// result is accepted. A missing type ends in the same exception with an empty name. All checks
// come before the first change to the map, so a refused variable leaves it as it was.
void GlobalConfigurationImplementationGenerator::addTypeMapEntry(
    TypeMap& map, const boost::shared_ptr<model::Variable>& variable, sdf::Model* diagram,
    std::uint32_t instance) {
  const model::TypePtr type = variable->getType();
  const model::TypePtr catalogued =
      type ? model::TypeRegistry::singleton().getType(type->getCurrentSpecializationId()) : model::TypePtr();
  const auto* primitive = dynamic_cast<const model::PrimitiveType*>(catalogued.get());
  if (!primitive) {
    throw util::Exception("Only primive data types are currently supported in code generation, but type \"" +
                          (type ? type->getXmlId(false).toStdString() : std::string()) +
                          "\" is not primitive!");
  }
  const std::string name = cTypeText(*_session, type, variable->getVarName(), nullptr);
  const unsigned int flags = static_cast<unsigned int>(variable->accessMode());
  // A variable is entered once: a later entry replaces the earlier one.
  for (auto& row : map) {
    for (auto it = row.second.objects.begin(); it != row.second.objects.end(); ++it) {
      if (it->variable == variable) {
        // Erasing invalidates the iterator, so the scan of this row has to stop here. One removal
        // per row is enough, since every insertion made by this method first clears out the older
        // entry.
        row.second.objects.erase(it);
        break;
      }
    }
  }
  // The subscript creates the row on first use. Two variables of the same C type, one with mode 1
  // and one with mode 2, therefore end up in two rows, because the mode is part of the key.
  TypeMapEntry& entry = map[std::make_pair(name, flags)];
  entry.width = primitive->getWidth();
  entry.flags = flags;
  entry.objects.push_back(TypeMapObject{variable, diagram, instance});
}

// Walks the diagrams in the order of referencedDiagrams and enters configuration variables first,
// then connectors. Within a row the objects keep the order of entry, and writeTables hands out
// identifiers in that order, so reordering these steps renumbers the objects of the generated
// interface. A connector entered by both the service and the debug step is kept once, at its later
// position.
void GlobalConfigurationImplementationGenerator::fillTypeMap(TypeMap& map) {
  session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  for (sdf::Model* diagram : referencedDiagrams(session)) {
    const auto specializations = session.activeActorTypeSpecializations(diagram);
    if (session.isDebugMode()) {
      const auto configuration = specializations->configurationSession();
      for (auto set = configuration->getConfigurationSetsBegin();
           set != configuration->getConfigurationSetsEnd(); ++set) {
        const auto& configurationSet =
            sdf::gen::session::ConfigurationSession::configurationSetFromIterator(set);
        for (auto instance = configurationSet.begin(); instance != configurationSet.end(); ++instance) {
          const auto& variables = configurationSet.variableSetFromIterator(instance);
          for (auto it = variables.beginInOrder(); it != variables.endInOrder(); ++it) {
            const model::VariablePtr& variable = variables.variableFromIterator(it);
            const auto actor = actorFromVariable(variable);
            // The instance number becomes the array index that objectTarget prints. The 0 for a
            // variable without a unit only fills the field, because objectTarget throws for such a
            // variable.
            addTypeMapEntry(map, variable, diagram,
                            actor ? specializations->actorInstanceNumber(actor.get()) : 0);
          }
        }
      }
    }
    const boost::shared_ptr<sdf::SDFGraph> graph = diagram->getSDFGraph();
    // Only the connector steps need the graph; the configuration variables of this diagram have
    // already been entered above.
    if (!graph) {
      continue;
    }
    const sdf::SDFAdjacencyList& g = graph->getGraph();
    const sdf::gen::session::PortMappingSession& ports = session.portMappings(diagram);
    for (const auto v : boost::make_iterator_range(vertices(g))) {
      const sdf::ActorPtr& actor = g[v].actor;
      const sdf::ActorTypePtr type = actor ? actor->getActorType() : sdf::ActorTypePtr();
      if (!type) {
        continue;
      }
      if (session.isServiceMode() && type->getXmlId() == "OBU Service Interface") {
        const sdf::ConnectorPtr input = actor->getInConnector("default_value");
        const sdf::ConnectorPtr output = actor->getOutConnector("value");
        if (!input || !output) {
          tessil::Log::singleton()
              << tessil::Log::Warning << "Service interface unit \"" << actor->getName().toStdString()
              << "\" lacks its input \"default_value\" or its output \"value\"; it is ignored." << '\n';
          // This leaves the unit altogether, so the debug step below does not see its connectors
          // either.
          continue;
        }
        // The output decides first: if it has edges, the output's buffer becomes the object, and a
        // connected input only causes the warning. The input becomes the object only when the
        // output has no edges. With neither connected, nothing is entered.
        if (output->getNumConnectedEdges() > 0) {
          if (input->getNumConnectedEdges() > 0) {
            tessil::Log::singleton()
                << tessil::Log::Warning
                << "Service interface currently does not support both reading and writing a service variable!"
                << '\n';
          }
          addTypeMapEntry(map, output, diagram, portMarker);
        } else if (input->getNumConnectedEdges() > 0) {
          addTypeMapEntry(map, input, diagram, portMarker);
        } else {
          tessil::Log::singleton() << tessil::Log::Note << "Ignoring unconnected service variable!" << '\n';
        }
        out.addInclude(CInclude::create(diagramHeader(session, *diagram), CInclude::USER_INCLUDE));
      }
      if (session.isDebugMode()) {
        bool entered = false;
        // Side 0 walks the input connectors and side 1 the outputs, so inputs get their place in a
        // row before outputs of the same unit.
        for (int side = 0; side < 2; ++side) {
          auto it = side == 0 ? actor->getInConnectorsBegin() : actor->getOutConnectorsBegin();
          const auto end = side == 0 ? actor->getInConnectorsEnd() : actor->getOutConnectorsEnd();
          for (; it != end; ++it) {
            const sdf::ConnectorPtr& connector = sdf::Actor::ConnectorContainer::connectorFromIterator(it);
            // Connectors without a port are left out because objectTarget finds the buffer through
            // the port and throws when there is none.
            if (ports.portFromConnector(connector)) {
              addTypeMapEntry(map, connector, diagram, portMarker);
              entered = true;
            }
          }
        }
        if (entered) {
          out.addInclude(CInclude::create(diagramHeader(session, *diagram), CInclude::USER_INCLUDE));
        }
      }
    }
  }
}

// Builds the C expression whose address goes into a mapping table. A connector marked with
// portMarker gives the prefix and the identifier of its port. A configuration variable gives a
// member of its unit's instance array: instance 2 yields the array name, then "[2].", then the
// member name. The marker has to be tested first, since it is stored in the same field as real
// instance numbers.
std::string GlobalConfigurationImplementationGenerator::objectTarget(const TypeMapObject& object) {
  session::CodegenSession& session = *_session;
  if (object.instance == portMarker) {
    const auto connector = boost::dynamic_pointer_cast<sdf::Connector>(object.variable);
    const auto port = connector ? session.portMappings(object.diagram).portFromConnector(connector)
                                : boost::shared_ptr<sdf::Port>();
    if (!port) {
      throw util::Exception("Code generation: the service variable \"" + object.variable->getVarName() +
                            "\" has no buffer.");
    }
    return session.prefix() + port->getIdentifier(session.serializationIDs());
  }
  const auto actor = actorFromVariable(object.variable);
  if (!actor || !actor->getActorTypeSpecialization()) {
    throw util::Exception("Code generation: the configuration variable \"" + object.variable->getVarName() +
                          "\" belongs to no unit.");
  }
  const auto& specialization = actor->getActorTypeSpecialization();
  return sdf::gen::instanceArrayName(session, specialization, *object.diagram) + "[" +
         std::to_string(object.instance) + "]." +
         sdf::gen::unitNames(session, specialization).state.at(object.variable->getVarName());
}

// Prints one mapping table of addresses per row and then the table of rows that points to them. It
// has side effects beyond the text: each object draws a new identifier from the remote session and
// is registered there under it, so a second call would number the objects again. The map must not
// be empty, because the array of rows would then have length 0; visitProject checks this.
void GlobalConfigurationImplementationGenerator::writeTables(const TypeMap& map) {
  session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  const std::string& prefix = session.prefix();
  const unsigned int alignment = session.objectIdAlignment();
  // Row texts are held back here because a row needs its identifier range, known only once its
  // objects are numbered, and because the C code must declare the mapping tables before the rows
  // take their addresses.
  std::ostringstream rows;
  out << "/* Protocol dependent object identifier alignment. */\n";
  out << "#define OBJECT_ID_ALIGNMENT " << alignment << "\n\n";
  out << "/* Type definition for an object identifier table item. */\n";
  out << "typedef struct\n{\n" << util::indent;
  out << "uint16_t base; /* Lowest object identifier used for this row */\n";
  out << "uint16_t max; /* Highest object identifier used for this row */\n";
  out << "uint8_t size; /* Data type size of all data in this row */\n";
  out << "uint8_t flags; /* Access mode flags (e.g., read-only, read-write) */\n";
  out << "qz_service_marshalCallback_t marshal_cb; /* Marshal callback used when sending data */\n";
  out << "qz_service_demarshalCallback_t demarshal_cb; /* Demarshal callback used when receiving data */\n";
  out << "QZ_RAM_CONST(void)** table; /* Pointer to actual object identifier mapping table */\n";
  out << util::rev_indent << "} " << prefix << "object_id_table_t;\n\n";
  for (const auto& row : map) {
    const std::string& type = row.first.first;
    const TypeMapEntry& entry = row.second;
    // Width is in bits and is rounded up to whole bytes: 1 bit gives 1 byte, 12 bits give 2.
    const unsigned int size = (entry.width + 7) / 8;
    // Rows of one type that differ in access mode get tables of their own.
    const std::string e = util::escapeCIdentifier(type) + (row.first.second == 1   ? std::string("_ro")
                                                           : row.first.second == 0 ? "_none"
                                                                                   : "");
    out << "/* Object identifier mapping for " << type << " */\n";
    out << "QZ_RAM_CONST(void)* " << prefix << "object_id_to_address_" << e << "_table["
        << entry.objects.size() << "] =\n{\n"
        << util::indent;
    unsigned int base = 0;
    for (std::size_t i = 0; i < entry.objects.size(); ++i) {
      // All objects of a row draw their identifiers in one run before the next row begins. The
      // generated lookup depends on this, as it turns an identifier into a table index by its
      // distance from the row's base.
      const std::uint16_t id = session.remoteSession()->getNextObjectId(static_cast<std::uint16_t>(size));
      session.remoteSession()->addVariable(entry.objects[i].variable, id);
      if (i == 0) {
        base = id;
      }
      out << "(QZ_RAM_CONST(void)*)&" << objectTarget(entry.objects[i]) << ", /* #" << id << " (0x" << hex(id)
          << ") */\n";
    }
    out << util::rev_indent << "};\n\n";
    // Each object takes as many identifiers as it has alignment units, rounded up. With size 4 and
    // alignment 2 the step is 2, so three objects from base 10 have the identifiers 10, 12 and 14,
    // and max is 14. Max is thus the first identifier of the last object. The mask keeps the value
    // within the uint16_t column.
    const unsigned int step = (size + alignment - 1) / alignment;
    const unsigned int max = (base + static_cast<unsigned int>(entry.objects.size() - 1) * step) & 0xFFFFu;
    // The marshal callbacks depend on the type alone, so their names use the type without the
    // access mode suffix that the table names carry.
    const std::string c = util::escapeCIdentifier(type);
    rows << "{ 0x" << hex(base) << ", 0x" << hex(max) << ", " << size << ", " << flagsText(entry.flags)
         << ", &qz_service_marshal_" << c << ", &qz_service_demarshal_" << c << ", &" << prefix
         << "object_id_to_address_" << e << "_table[0] }, /* " << entry.objects.size() << "x */\n";
  }
  out << "/* Object identifier tables, grouped by data type and flags */\n";
  out << "QZ_RAM_CONST(" << prefix << "object_id_table_t) " << prefix << "object_id_tables[" << map.size()
      << "] =\n{\n"
      << util::indent;
  std::istringstream lines(rows.str());
  for (std::string line; std::getline(lines, line);) {
    out << line << "\n";
  }
  out << util::rev_indent << "};\n\n";
}

// Prints the three functions from one template, with kind 0 for flags, 1 for read and 2 for write.
// Each searches the rows for the range that holds the identifier. The functions are printed even
// for an empty map, but then without any mention of the row table, which writeTables has not
// defined in that case.
void GlobalConfigurationImplementationGenerator::writeServiceFunctions(const TypeMap& map) {
  tessil::gen::c::CSourceFile& out = *sourceFile();
  const std::string table = _session->prefix() + "object_id_tables[i]";
  const char* const heads[] = {
      "qz_service_status_t qz_localService_getFlags (void* internal, qz_service_object_t object, "
      "qz_service_flags_t* buffer) {",
      "qz_service_status_t qz_localService_read (void* internal, qz_service_object_t object, void* buffer, "
      "uint8_t* size) {",
      "qz_service_status_t qz_localService_write (void* internal, qz_service_object_t object, void* value, "
      "uint8_t* size) {"};
  for (int kind = 0; kind < 3; ++kind) {
    out << "\n" << heads[kind] << "\n" << util::indent;
    if (map.empty()) {
      out << "/* The service interface for this model is empty */\n";
      out << "return QZ_SERVICE_STATUS_INVALID_OBJECT_ID;\n";
      out << util::rev_indent << "}\n";
      continue;
    }
    out << "uint8_t i;\n";
    out << "for (i=0; i<(uint8_t)" << map.size() << "; i++) {\n" << util::indent;
    out << "if (" << table << ".base <= object && object <= " << table << ".max) {\n" << util::indent;
    out << "/* Identifiers per object of this row; one inside an object names none */\n";
    out << "const uint16_t ids = (uint16_t)((" << table
        << ".size + OBJECT_ID_ALIGNMENT - 1) / OBJECT_ID_ALIGNMENT);\n";
    // With base 10 and two identifiers per object, 13 lies 3 past the base and is refused, while
    // 14 lies 4 past it and selects slot 2. The generated code must make this test before the
    // division in the slot expression, which would otherwise round 13 down to slot 1.
    out << "if ((uint16_t)(object - " << table << ".base) % ids != 0) {\n"
        << util::indent << "return QZ_SERVICE_STATUS_INVALID_OBJECT_ID;\n"
        << util::rev_indent << "}\n\n";
    if (kind == 0) {
      out << "*buffer = (qz_service_flags_t)" << table << ".flags;\n";
      out << "return QZ_SERVICE_STATUS_SUCCESS;\n";
    } else {
      // A size of 0 from the caller means that any size is accepted; the real size is reported
      // back through the same pointer. Another size must match exactly.
      out << "if (*size != 0 && " << table << ".size != *size) {\n"
          << util::indent << "return QZ_SERVICE_STATUS_DATA_TYPE_MISMATCH;\n"
          << util::rev_indent << "}\n\n";
      // This test precedes the store to *size, so a refused access leaves the caller's size
      // unchanged.
      out << "if (!(" << table << ".flags & " << (kind == 1 ? "MODE_READ" : "MODE_WRITE") << ")) {\n"
          << util::indent << "return QZ_SERVICE_STATUS_ACCESS_DENIED;\n"
          << util::rev_indent << "}\n\n";
      out << "/* Return the actual size of the data type */\n";
      out << "*size = " << table << ".size;\n\n";
      const std::string slot = table + ".table[(uint16_t)(object - " + table + ".base) / ids]";
      if (kind == 1) {
        out << "/* Read value from target location */\n";
        out << table << ".marshal_cb((uint8_t*)buffer, (void*)" << slot << ");\n\n";
        out << "/* Modbus requires 16 bit alignment of data, however the marshaller can't  */\n";
        out << "/* know this. Hence, set the second (low) byte manually if it is not used. */\n";
        // For a one-byte object the filler goes into the second byte, so the caller's buffer needs
        // room for two bytes even then. The reported size stays 1.
        out << "if (*size < (uint8_t)2) {\n" << util::indent;
        out << "buffer = (uint8_t*)buffer + *size;\n";
        out << "*(uint8_t*)buffer = 0xCC;\n";
        out << util::rev_indent << "}\n\n";
      } else {
        out << "/* Write value to target location */\n";
        out << table << ".demarshal_cb((void*)" << slot << ", (uint8_t*)value);\n\n";
      }
      out << "return QZ_SERVICE_STATUS_SUCCESS;\n";
    }
    out << util::rev_indent << "}\n";
    out << util::rev_indent << "}\n\n";
    out << "return QZ_SERVICE_STATUS_INVALID_OBJECT_ID;\n";
    out << util::rev_indent << "}\n";
  }
}

// Printing follows the needs of the C code: the tables come before the service functions that use
// them. In plain mode the map stays unused, and only the configuration and the synchronisation
// globals are written.
void GlobalConfigurationImplementationGenerator::visitProject(boost::shared_ptr<model::Project>) {
  session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  const std::string& prefix = session.prefix();
  const bool remote = !session.isPlainMode();
  if (remote) {
    out << "/* Note: We do not put service_program_id into ROM, because we want to be able */\n";
    out << "/*       to directly copy the value to the output buffer when marshalling!     */\n";
    out << "QZ_RAM_CONST(uint32_t) service_program_id = 0x" << hex(session.remoteSession()->getProgramId())
        << ";\n\n";
  }
  TypeMap map;
  if (remote) {
    fillTypeMap(map);
  }
  if (remote && !map.empty()) {
    out.addInclude(CInclude::create("qz/codegen.h", CInclude::USER_INCLUDE));
    out.addInclude(CInclude::create("qz/remote/marshal.h", CInclude::USER_INCLUDE));
    writeTables(map);
  }

  // Keeps only diagrams with at least one configuration set, the same condition under which the
  // prototype generator declares a member. The two must stay in step, because the initializer
  // below is positional: an extra or missing diagram would shift all later values to the wrong
  // member.
  std::vector<std::pair<sdf::Model*, sdf::gen::session::ConfigurationSessionPtr>> configured;
  for (sdf::Model* diagram : referencedDiagrams(session)) {
    const auto configuration = session.activeActorTypeSpecializations(diagram)->configurationSession();
    if (configuration->getConfigurationSetsBegin() != configuration->getConfigurationSetsEnd()) {
      configured.emplace_back(diagram, configuration);
    }
  }
  if (configured.empty()) {
    out << "/* No global configuration since the model contains no internal state */\n";
  } else {
    out << "/* Default configuration */\n";
    out << "QZ_ROM_CONST(" << prefix << "config_t) " << prefix << "default_config =\n{\n" << util::indent;
    for (const auto& entry : configured) {
      const auto& configuration = entry.second;
      out << "/* " << entry.first->getIdentifier(session.serializationIDs()) << " */\n{\n" << util::indent;
      // The braces nest as diagram, configuration set, instance and then values, mirroring a
      // struct of arrays of structs. The sets must be visited in the same order as in the
      // prototype generator, since the names appear only in comments and the C compiler matches by
      // position.
      for (auto set = configuration->getConfigurationSetsBegin();
           set != configuration->getConfigurationSetsEnd(); ++set) {
        const auto& configurationSet =
            sdf::gen::session::ConfigurationSession::configurationSetFromIterator(set);
        const std::string& s = configurationSet.getIdentifier();
        out << "/* config_" << s << " */\n{\n" << util::indent;
        for (auto instance = configurationSet.begin(); instance != configurationSet.end(); ++instance) {
          out << "/* config_" << s << "[" << configurationSet.instanceNumberFromIterator(instance)
              << "] */\n{\n"
              << util::indent;
          const auto& variables = configurationSet.variableSetFromIterator(instance);
          // Values are matched to struct members by position too, so the in-order iteration
          // decides which member each value initialises. Each value is the one the variable holds
          // at the time of generation.
          for (auto it = variables.beginInOrder(); it != variables.endInOrder(); ++it) {
            const model::VariablePtr& variable = variables.variableFromIterator(it);
            // Names come from unit descriptions: as C identifiers they cannot end the comment.
            out << formatCLiteral(variable->getType(), variable->read(), variable->getVarName()) << ", /* "
                << util::escapeCIdentifier(variable->getIdentifier(session.serializationIDs())) << " */\n";
          }
          out << util::rev_indent << "},\n";
        }
        out << util::rev_indent << "},\n";
      }
      out << util::rev_indent << "},\n";
    }
    out << util::rev_indent << "};\n";
  }
  out << "\n/* Synchronized execution handle */\n";
  out << "qz_syncedExec_handle_t syncedExec_handle;\n\n";
  out << "/* Synchronization callback function pointer */\n";
  out << "qz_syncedExec_callback_t syncedExec_callback = 0;\n";
  if (remote) {
    writeServiceFunctions(map);
  }
}

} // namespace gen
} // namespace morlin
