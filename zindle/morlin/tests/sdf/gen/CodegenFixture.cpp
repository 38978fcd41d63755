/*
 * Builds a small diagram project, runs the generator passes over it, writes the resulting C files
 * to a temporary folder and can compile and run them with gcc. The free functions work on a
 * CodegenSetup, and the fixture's methods of the same purpose pack their members into one and
 * forward. Control runs from runPasses, which fills a session, through generateAll, which turns
 * that session into files, to compileAndRun, which needs the same session because it takes the
 * prefix and the C identifiers from it. Unit types have to be registered before their templates,
 * since a template is attached to the registered type.
 */
#include "CodegenFixture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "morlin/gen/CLiteral.h"
#include "morlin/gen/CTypeText.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/GenerateFile.h"
#include "morlin/gen/GlobalVariableAllocGenerator.h"
#include "morlin/gen/InlineEvaluationGenerator.h"
#include "morlin/gen/InlineGenerator.h"
#include "morlin/gen/ProgramAllocGenerator.h"
#include "morlin/model/GlobalVariablePort.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/gen/ActorTypeImplementationGenerator.h"
#include "morlin/sdf/gen/ActorTypePrototypeGenerator.h"
#include "morlin/sdf/gen/SDFGenerator.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/gen/session/ConfigurationSession.h"
#include "morlin/sdf/model/ActiveActorTypeSpecializationGenerator.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/gen/c/CHeaderFile.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/gen/c/CSourceFile.h"

namespace codegentest {

namespace fs = boost::filesystem;
using morlin::gen::session::CodegenSession;
using morlin::gen::session::CodegenSessionPtr;
using morlin::sdf::ActorType;
using tessil::gen::c::CInclude;

namespace {

// Binary mode keeps the line ends exactly as built. The stream is a temporary, so the file is
// flushed and closed when the statement ends and a generator, gcc or readText can open it right
// after.
void writeText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file.string(), std::ios::binary) << text;
}

std::string readText(const fs::path& file) {
  std::ifstream in(file.string(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Takes a snapshot of the session's referenced programs, leaving out those that are not SDF
// diagrams. The set holds const pointers while acceptGenerator and the per-diagram lookups are
// called with mutable ones, hence the const_cast. A program inserted after this call is not in the
// returned vector.
std::vector<morlin::sdf::Model*> referencedDiagrams(CodegenSession& session) {
  std::vector<morlin::sdf::Model*> diagrams;
  const auto& programs = session.referencedPrograms();
  for (auto it = programs.beginInOrder(); it != programs.endInOrder(); ++it) {
    if (auto* diagram = dynamic_cast<morlin::sdf::Model*>(const_cast<morlin::model::Program*>(**it))) {
      diagrams.push_back(diagram);
    }
  }
  return diagrams;
}

} // namespace

void CodegenFixture::SetUp() {
  sdftest::SdfProgramFixture::SetUp();
  // The registry is a singleton that outlives a single test, so types left by an earlier test are
  // dropped before this one registers its own.
  morlin::sdf::ActorTypeRegistry::singleton()->clearTypes();
  const std::vector<std::string> scalars = {"float", "int16", "bool"};
  // The four lists are the inputs, the outputs, the state variables and the type variables with
  // the types they may take. A connector such as "value:G" gets its type from the type variable G,
  // which is how one reader or writer type serves float, int16 and bool.
  addUnitType("Adder", {{"a:float", "b:float"}, {"y:float"}, {}, {}});
  addUnitType("Gain", {{"u:float"}, {"y:float"}, {"k:float"}, {}});
  addUnitType("Accu", {{"u:float"}, {"y:float"}, {"acc:float"}, {}});
  addUnitType("Plain", {{"u:float"}, {"y:float", "z:float"}, {}, {}});
  addUnitType("Silent", {{}, {}, {}, {}});
  addUnitType("Test Source", {{}, {"out:int16"}, {}, {}});
  addUnitType("Test Pass", {{"in:int16"}, {"out:int16"}, {}, {}});
  addUnitType("Test Text", {{"in:string"}, {"out:string"}, {}, {}});
  addUnitType("TYK GmbH Global Variable Reader", {{}, {"value:G"}, {}, {{"G", scalars}}});
  addUnitType("TYK GmbH Global Variable Writer",
              {{"new_value:G", "write_enable:bool"}, {}, {}, {{"G", scalars}}});

  // Each marker comment names a connector or state, and the text from it up to the empty comment
  // is what the generator replaces. With a fed by app_port_1, b set to 1 and y stored in
  // app_port_2, this line becomes "app_port_2 = app_port_1 + 1.0f;".
  setTemplate("Adder", ActorType::ROLE_STEP,
              "/*$out(\"y\")*/y/**/ = /*$in(\"a\")*/a/**/ + /*$in(\"b\")*/b/**/;\n", true);
  // Inlining is off here, so a Gain in a diagram yields a call to its own step function, with its
  // state passed by pointer. Tests that expect a call rely on this.
  setTemplate("Gain", ActorType::ROLE_STEP,
              "/*$out(\"y\")*/y/**/ = /*$in(\"u\")*/u/**/ * /*$state(\"k\")*/k/**/;\n", false);
  // The sum is stored before the output is written, so y already contains the current input: with
  // acc at 1 and u at 2, both acc and y end up as 3.
  setTemplate("Accu", ActorType::ROLE_STEP,
              "/*$state(\"acc\")*/acc/**/ = /*$state(\"acc\")*/acc/**/ + /*$in(\"u\")*/u/**/;\n"
              "/*$out(\"y\")*/y/**/ = /*$state(\"acc\")*/acc/**/;\n",
              true);
  setTemplate("Silent", ActorType::ROLE_STEP, "/* silent */\n", true);

  toolChain = testToolChain();
  out = folder / "out";
  // A new build description for each test, because generateAll writes every file it holds and must
  // not write those of another test.
  cmake = morlin::gen::session::CMakeSession::create();
}

CodegenSetup CodegenFixture::setup() const {
  return CodegenSetup{project, program, toolChain, cmake, alsoGenerate, out, folder / "driver"};
}

// Does not store the session: compileAndRun keeps using the one from the last generate().
CodegenSessionPtr CodegenFixture::runPasses(morlin::gen::ServiceLevel level, const std::string& prefix) {
  return codegentest::runPasses(setup(), level, prefix);
}

// The session is kept only when generateAll returns. If it throws, the member still has its former
// value, which is null in a test that has not generated before.
CodegenSessionPtr CodegenFixture::generate(morlin::gen::ServiceLevel level, const std::string& prefix) {
  _session = generateAll(setup(), level, prefix);
  return _session;
}

std::string CodegenFixture::compileAndRun(const std::vector<std::string>& globals, int steps) {
  return codegentest::compileAndRun(setup(), _session, globals, steps);
}

// The session was given the project, so it and the extra diagrams are released before the base
// class takes down its part.
void CodegenFixture::TearDown() {
  alsoGenerate.clear();
  _session.reset();
  sdftest::SdfProgramFixture::TearDown();
}

// Writes the stored code and inline flag of one type and role as a template file, loads that file
// and attaches it to the type. Both maps need an entry for the key first. The ASSERT macros leave
// only this function, so a failure is recorded but the calling test goes on.
void CodegenFixture::writeTemplate(const std::string& unitType, ActorType::CodeTemplateRole role) {
  const std::string& code = _codes[{unitType, role}];
  const bool allowed = _allowed[{unitType, role}];
  // The counter gives every write a new file name, so changing a template never overwrites a file
  // that an earlier CodeTemplate was created from. SetUp uses 1.xml to 4.xml, and the first
  // template a test sets becomes 5.xml.
  const fs::path path = folder / "templates" / (std::to_string(++_templateCount) + ".xml");
  // The CDATA section lets the C code contain characters such as < and & unescaped. The code must
  // not contain the sequence "]]>", which would end the section early.
  writeText(path,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<tmpl:codetemplate xmlns:tmpl=\"http://vantel.invalid/schema/template\""
            " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
            " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
            " xsi:schemaLocation=\"http://vantel.invalid/schema/template template.xsd\">"
            "<tmpl:toolchain tmpl:name=\"default\"><tmpl:template>"
            "<tmpl:attributes><kv:item kv:key=\"inline-allowed\" kv:value=\"" +
                std::string(allowed ? "true" : "false") +
                "\"/></tmpl:attributes>"
                "<tmpl:content><tmpl:code><![CDATA[" +
                code +
                "]]></tmpl:code></tmpl:content></tmpl:template></tmpl:toolchain></tmpl:codetemplate>\n");
  const morlin::sdf::ActorTypePtr type =
      morlin::sdf::ActorTypeRegistry::singleton()->getType(typeId(unitType));
  ASSERT_TRUE(type) << unitType;
  const morlin::CodeTemplatePtr codeTemplate = morlin::CodeTemplate::create(path);
  ASSERT_TRUE(codeTemplate->element()) << "template of " << unitType << " did not load";
  type->setCodeTemplate(role, codeTemplate);
}

// Both maps are filled first because writeTemplate takes its input from them. They also keep the
// code, so that allowInline can write the template again with another flag.
void CodegenFixture::setTemplate(const std::string& unitType, ActorType::CodeTemplateRole role,
                                 const std::string& code, bool allowed) {
  _allowed[{unitType, role}] = allowed;
  _codes[{unitType, role}] = code;
  writeTemplate(unitType, role);
}

void CodegenFixture::allowInline(const std::string& unitType, bool allowed) {
  // Looking up _codes inside writeTemplate does not disturb this loop, since the key is already
  // there and nothing is inserted. For a type without templates, such as "Plain", the call changes
  // nothing.
  for (const auto& entry : _codes) {
    if (entry.first.first == unitType) {
      _allowed[entry.first] = allowed;
      writeTemplate(unitType, static_cast<ActorType::CodeTemplateRole>(entry.first.second));
    }
  }
}

CodegenSessionPtr runPasses(const CodegenSetup& setup, morlin::gen::ServiceLevel level,
                            const std::string& prefix) {
  const morlin::model::ProjectPtr& project = setup.project;
  // A main program that is already set stays, so a test can choose another one and have the
  // fixture's diagram generated only if it is referenced.
  if (!project->getProgramRef()) {
    project->setProgramRef(setup.program);
  }
  const CodegenSessionPtr session =
      CodegenSession::create(setup.out, nullptr, setup.toolChain, level, 1, nullptr, prefix);
  session->setProject(project);
  {
    // Runs first because the session's referenced programs are read directly afterwards.
    morlin::gen::ProgramAllocGenerator pass(session);
    project->acceptGenerator(pass);
  }
  for (const morlin::sdf::ModelPtr& diagram : setup.alsoGenerate) {
    // Must come before the snapshot below, or the extra diagrams would get neither specialisations
    // nor files.
    session->referencedPrograms().insert(diagram.get());
  }
  const std::vector<morlin::sdf::Model*> diagrams = referencedDiagrams(*session);
  for (morlin::sdf::Model* diagram : diagrams) {
    // Collects into the session's own set for this diagram, which generateAll and writeRunFiles
    // later fetch again by the same pointer.
    morlin::sdf::ActiveActorTypeSpecializationGenerator collect(
        session->activeActorTypeSpecializations(diagram));
    diagram->acceptGenerator(collect);
  }
  {
    morlin::gen::InlineGenerator inlinePass(session);
    project->acceptGenerator(inlinePass);
    morlin::gen::InlineEvaluationGenerator evaluation(session);
    project->acceptGenerator(evaluation);
    morlin::gen::GlobalVariableAllocGenerator globals(session);
    project->acceptGenerator(globals);
  }
  return session;
}

// Works in three stages: attach the headers to the specialisations, generate the diagrams and unit
// types into the build description, then write everything to disk.
CodegenSessionPtr generateAll(const CodegenSetup& setup, morlin::gen::ServiceLevel level,
                              const std::string& prefix) {
  const CodegenSessionPtr session = runPasses(setup, level, prefix);
  const fs::path& out = setup.out;
  const std::vector<morlin::sdf::Model*> diagrams = referencedDiagrams(*session);
  // The unit type header of every specialisation is included by the code that uses it.
  std::vector<morlin::sdf::ActorTypeSpecializationPtr> unique;
  // The set decides by its comparator, not by pointer, whether two specialisations are the same.
  // The vector beside it keeps the order of first appearance. If two diagrams use an equal
  // specialisation, it gets one header and one source.
  std::set<morlin::sdf::ActorTypeSpecializationPtr, morlin::sdf::ltActorTypeSpecialization> seen;
  for (morlin::sdf::Model* diagram : diagrams) {
    const auto specializations = session->activeActorTypeSpecializations(diagram);
    for (auto it = specializations->specializationsBegin(); it != specializations->specializationsEnd();
         ++it) {
      const morlin::sdf::ActorTypeSpecializationPtr& specialization = it->first;
      // Done for every occurrence, even one that equals an earlier one, because each diagram's own
      // object needs the include. It precedes the diagram generators so that they find it, and the
      // file name must be formed exactly as for the header written below.
      specialization->addInclude(
          CInclude::create(fs::path("units/primitive") /
                               (morlin::sdf::gen::fileNameFor(
                                    prefix + morlin::sdf::gen::specializationId(*session, specialization)) +
                                ".h"),
                           CInclude::USER_INCLUDE));
      if (seen.insert(specialization).second) {
        unique.push_back(specialization);
      }
    }
  }
  for (morlin::sdf::Model* diagram : diagrams) {
    morlin::sdf::gen::SDFGenerator generator(out, setup.cmake, session);
    diagram->acceptGenerator(generator);
  }
  for (const morlin::sdf::ActorTypeSpecializationPtr& specialization : unique) {
    const std::string name =
        morlin::sdf::gen::fileNameFor(prefix + morlin::sdf::gen::specializationId(*session, specialization));
    morlin::sdf::ActorTypePrototypeGenerator header(out, "units/primitive", name + ".h", session);
    morlin::generateHeaderFile(header, setup.cmake, *specialization, "units");
    morlin::sdf::ActorTypeImplementationGenerator source(out, "units/primitive", name + ".c", session);
    morlin::generateSourceFile(source, setup.cmake, *specialization, "units");
  }
  writeRunFiles(setup, session);
  // The build description holds the generated files; the tests read them from disk at once.
  for (const auto& variable : setup.cmake->files()) {
    for (const auto& entry : variable.second) {
      // An entry of the build description can be null and is then skipped.
      if (entry.second) {
        entry.second->write(false);
      }
    }
  }
  return session;
}

// Collects the text of two header and source pairs in memory and writes them at the end. The
// passes must have run, since the globals, the diagrams and the configuration sets all come from
// the session.
void writeRunFiles(const CodegenSetup& setup, const CodegenSessionPtr& session) {
  const morlin::model::ProjectPtr& project = setup.project;
  const fs::path& out = setup.out;
  // Test stand-ins for the run's global and configuration files.
  const std::string& prefix = session->prefix();
  auto& ids = session->serializationIDs();
  std::ostringstream globalH, globalC, configH, configC;
  globalH << "#ifndef TEST_GLOBAL_H\n#define TEST_GLOBAL_H\n#include \"qz/timer/syncedexec.h\"\n"
          << "extern qz_syncedExec_t syncedExec_handle;\nvoid syncedExec_callback(void);\n";
  globalC << "#include \"sdf/" << prefix << "global.h\"\nqz_syncedExec_t syncedExec_handle;\n"
          << "void syncedExec_callback(void) {}\n";
  // The key is the variable's name in the project, the value its port. With prefix "app_" a float
  // variable "g" gives "extern float app_global_g;" in the header and a definition with the
  // project's current value in the source.
  for (const auto& entry : session->globalVariablePortMappings().globalVariablePortMappings()) {
    const morlin::model::GlobalVariablePortPtr& port = entry.second;
    const std::string type = morlin::gen::cTypeText(*session, port->getPortType(), entry.first, nullptr);
    const std::string name = prefix + port->getIdentifier(ids);
    globalH << "extern " << type << " " << name << ";\n";
    const auto variable = project->globalVariableByName(entry.first);
    globalC << type << " " << name << " = "
            << morlin::gen::formatCLiteral(port->getPortType(), variable->read(), entry.first) << ";\n";
  }
  globalH << "#endif\n";

  configH << "#ifndef TEST_CONFIG_H\n#define TEST_CONFIG_H\n";
  // The type and value texts grow in step, one member and one initialiser per diagram, because the
  // initialiser is positional. They stay apart from configH so that the includes of all diagrams
  // come before the typedef that uses their types.
  std::ostringstream types, values;
  types << "typedef struct {\n";
  values << "const " << prefix << "config_t " << prefix << "default_config = {\n";
  for (morlin::sdf::Model* diagram : referencedDiagrams(*session)) {
    const std::string id = diagram->getIdentifier(ids);
    const auto configuration = session->activeActorTypeSpecializations(diagram)->configurationSession();
    for (auto it = configuration->getIncludesBegin(); it != configuration->getIncludesEnd(); ++it) {
      configH << "#include \"" << (**it)->filename().generic_string() << "\"\n";
    }
    std::ostringstream members, initial;
    for (auto it = configuration->getConfigurationSetsBegin(); it != configuration->getConfigurationSetsEnd();
         ++it) {
      const auto& set = morlin::sdf::gen::session::ConfigurationSession::configurationSetFromIterator(it);
      // A set with two instances becomes an array member of size 2. If their single float states
      // are 1 and 2, the initialiser reads "{{1.0f,},{2.0f,},},"; C99 accepts the trailing commas.
      members << "  " << prefix << set.getIdentifier() << "_t config_" << set.getIdentifier() << "["
              << set.size() << "];\n";
      initial << "{";
      for (auto instance = set.begin(); instance != set.end(); ++instance) {
        initial << "{";
        const auto& variables = set.variableSetFromIterator(instance);
        // The values carry no member names, so this order has to match the member order of the
        // set's struct type.
        for (auto variable = variables.beginInOrder(); variable != variables.endInOrder(); ++variable) {
          const morlin::model::VariablePtr& v = variables.variableFromIterator(variable);
          initial << morlin::gen::formatCLiteral(v->getType(), v->read(), "state") << ",";
        }
        initial << "},";
      }
      initial << "},";
    }
    // Strict C99 has neither empty structs nor empty initialiser braces, so a diagram without
    // configuration gets a dummy member and the value "{0}".
    if (members.str().empty()) {
      members << "  char unused;\n";
      initial << "0";
    }
    types << "struct {\n" << members.str() << "} config_" << id << ";\n";
    values << "{" << initial.str() << "},\n";
  }
  // The closing dummy member keeps the outer struct valid even when no diagram is referenced, and
  // its 0 follows the last diagram's comma.
  types << "char unused;\n} " << prefix << "config_t;\n";
  values << "0};\n";
  configH << types.str() << "extern const " << prefix << "config_t " << prefix << "default_config;\n#endif\n";
  configC << "#include \"sdf/" << prefix << "config.h\"\n" << values.str();
  // The names must agree with the include lines built above. Lying below the output folder, both
  // sources are also picked up by compileAndRun.
  writeText(out / "sdf" / (prefix + "global.h"), globalH.str());
  writeText(out / "sdf" / (prefix + "global.c"), globalC.str());
  writeText(out / "sdf" / (prefix + "config.h"), configH.str());
  writeText(out / "sdf" / (prefix + "config.c"), configC.str());
}

std::string CodegenFixture::file(const std::string& relative) const {
  const fs::path path = out / relative;
  return fs::exists(path) ? readText(path) : std::string();
}

std::vector<std::string> CodegenFixture::files() const { return generatedFiles(out); }

// A folder that does not exist gives an empty list. Directory iteration has no defined order, so
// sorting makes results comparable between runs, and generic_string gives forward slashes on every
// platform.
std::vector<std::string> generatedFiles(const fs::path& out) {
  std::vector<std::string> found;
  if (!fs::exists(out)) {
    return found;
  }
  for (fs::recursive_directory_iterator it(out), end; it != end; ++it) {
    if (fs::is_regular_file(it->path())) {
      found.push_back(fs::relative(it->path(), out).generic_string());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string compileAndRun(const CodegenSetup& setup, const CodegenSessionPtr& session,
                          const std::vector<std::string>& globals, int steps) {
  if (!session) {
    // ADD_FAILURE with an explicit return is used because the ASSERT macros do not compile in a
    // function that returns a value.
    ADD_FAILURE() << "nothing generated";
    return std::string();
  }
  const fs::path& out = setup.out;
  const fs::path& folder = setup.scratch;
  const std::string& prefix = session->prefix();
  const std::string id = setup.program->getIdentifier(session->serializationIDs());
  std::ostringstream driver;
  // The string literal of the printf is left open here and completed below. For the globals g and
  // h the line becomes printf("%.9g %.9g\\n", (double)app_global_g, (double)app_global_h); with no
  // globals each step prints an empty line. Nine digits are enough to tell any two floats apart.
  driver << "#include <stdio.h>\n#include \"sdf/" << morlin::sdf::gen::fileNameFor(id) << "/" << prefix
         << "sdf.h\"\n#include \"sdf/" << prefix << "global.h\"\nint main(void) {\n  int i;\n  " << prefix
         << "start_" << id << "(10);\n  for (i = 0; i < " << steps << "; ++i) {\n    " << prefix << "step_"
         << id << "();\n    printf(\"";
  for (std::size_t i = 0; i < globals.size(); ++i) {
    driver << (i ? " " : "") << "%.9g";
  }
  driver << "\\n\"";
  for (const std::string& name : globals) {
    // The caller passes the variable's name in the project, and the port supplies the C
    // identifier. An unknown name fails the test before gcc is started.
    const auto port = session->globalVariablePortMappings().portFromVariableName(name);
    if (!port) {
      ADD_FAILURE() << "no global " << name;
      return std::string();
    }
    driver << ", (double)" << prefix << port->getIdentifier(session->serializationIDs());
  }
  driver << ");\n  }\n  " << prefix << "stop_" << id << "();\n  return 0;\n}\n";
  writeText(folder / "driver" / "main.c", driver.str());
  std::string sources;
  for (const std::string& relative : generatedFiles(out)) {
    // Headers are left out by the suffix test. The quotes keep a path with blanks together as one
    // argument.
    if (relative.size() > 2 && relative.compare(relative.size() - 2, 2, ".c") == 0) {
      sources += " '" + (out / relative).string() + "'";
    }
  }
  const fs::path stubs(CODEGEN_FIXTURES);
  const fs::path binary = folder / "driver" / "program";
  std::string output;
  // With -Werror any warning in generated code fails the test. Unused parameters and variables are
  // exempt because generated steps may declare a scratch variable that nothing uses. The output
  // folder serves the "sdf/" and "units/" includes, the stub folder the "qz/" ones.
  const int status =
      run("gcc -std=c99 -pedantic-errors -Wall -Wextra -Wno-unused-parameter -Wno-unused-variable "
          "-Werror -I '" +
              out.string() + "' -I '" + stubs.string() + "' -o '" + binary.string() + "' '" +
              (folder / "driver" / "main.c").string() + "' '" + (stubs / "qz" / "stub.c").string() + "'" +
              sources,
          &output);
  if (status != 0) {
    ADD_FAILURE() << "gcc failed:\n" << output;
    return std::string();
  }
  // Cleared so that nothing gcc printed can show up in the program's output.
  output.clear();
  if (run("'" + binary.string() + "'", &output) != 0) {
    ADD_FAILURE() << "the program failed:\n" << output;
    return std::string();
  }
  return output;
}

} // namespace codegentest
