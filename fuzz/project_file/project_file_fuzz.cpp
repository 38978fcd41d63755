// Project files (".vtp2" plain, ".vtpx" gzip): the input is the file's bytes, read with the shipped
// type catalogue, the device type "Test Camera" and the unit types "Test Source" and "Test Pass"
// installed. A document that loads is read into a project; a project that reads is written again, read back
// and must keep its global variables and device instances. The same document read with its diagrams'
// units and edges kept compactly (as the interpreter reads it) must make the same project. The gzip
// codec is also fed the raw input.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <regex>
#include <string>

#include <boost/filesystem/operations.hpp>

#include <boost/filesystem/path.hpp>
#include <xercesc/dom/DOM.hpp>

#include "FuzzSetup.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/GzipCodec.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Exception.h"
#include "tessil/xercesc/XmlSerializer.h"

using morlin::gen::session::SerializationIdSession;
using morlin::model::ProjectFile;
using morlin::model::ProjectPtr;

namespace {

// The device type and unit types the seed projects use, installed as a program's start-up would.
void installTypes() {
  const boost::filesystem::path folder =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vantel-fuzz-%%%%-%%%%");
  boost::filesystem::create_directories(folder / "devices");
  boost::filesystem::create_directories(folder / "units" / "test.unit");
  const std::string prefixes = " xmlns:var=\"http://vantel.invalid/schema/variable\""
                               " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
  std::ofstream((folder / "devices" / "camera.xml").string())
      << "<?xml version=\"1.0\"?><dev:device xmlns:dev=\"http://vantel.invalid/schema/device\"" << prefixes
      << " xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\" dev:id=\"Test Camera\""
         " dev:toplevel=\"true\"><dev:config><dev:configvar var:type=\"int16\" var:varname=\"port\"/>"
         "<dev:configvar var:type=\"string\" var:varname=\"label\"/></dev:config></dev:device>";
  std::ofstream((folder / "units" / "test.unit" / "unit.xml").string())
      << "<?xml version=\"1.0\"?><unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\"" << prefixes
      << " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>"
         "<unit:unittype unit:id=\"Test Source\"><unit:typeTemplates/><unit:connectors><unit:in/><unit:out>"
         "<unit:connector var:varname=\"out\" var:type=\"int16\"/></unit:out></unit:connectors><unit:state/>"
         "</unit:unittype><unit:unittype unit:id=\"Test "
         "Pass\"><unit:typeTemplates/><unit:connectors><unit:in>"
         "<unit:connector var:varname=\"in\" var:type=\"int16\"/></unit:in><unit:out>"
         "<unit:connector var:varname=\"out\" var:type=\"int16\"/></unit:out></unit:connectors><unit:state/>"
         "</unit:unittype></unit:unittypes></unit:units>";
  morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(folder / "devices");
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(folder / "units");
  boost::system::error_code error;
  boost::filesystem::remove_all(folder, error);
}

// `compact`: the document keeps the diagrams' units and edges compactly, as the interpreter loads it.
ProjectPtr read(const std::string& content, bool compact = false) {
  util::XmlSerializer& serializer = fuzz::FuzzSetup::instance().serializer();
  struct PlainAgain {
    util::XmlSerializer& serializer;
    ~PlainAgain() { serializer.setCompactChildrenOf({}); }
  } plainAgain{serializer};
  if (compact) {
    ProjectFile::setCompactDiagrams(serializer);
  }
  try {
    fuzz::DocumentHolder document(ProjectFile::loadDocument(serializer, content, "fuzz.vtpx"));
    return morlin::model::Project::create(document.get()->getDocumentElement(),
                                          SerializationIdSession::create(), ProjectFile::defaultTimeSlice());
  } catch (const util::Exception&) {
    // Refused files and errors inside them are normal answers to hostile input.
    return ProjectPtr();
  }
}

std::size_t globalCount(const ProjectPtr& project) {
  std::size_t count = 0;
  for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
    ++count;
  }
  return count;
}

// The project as the writer writes it, or an empty text when it holds a text XML cannot carry.
std::string written(const ProjectPtr& project) {
  util::XmlSerializer& serializer = fuzz::FuzzSetup::instance().serializer();
  try {
    fuzz::DocumentHolder document(ProjectFile::createDocument(serializer));
    ProjectFile::generate(project, document.get());
    ProjectFile::checkRepresentable(document.get(), "fuzz.vtp2");
    const tyk::core::memory::ByteArray bytes = serializer.saveToMem(document.get());
    return std::string(bytes.constData_s(), static_cast<std::size_t>(bytes.size()));
  } catch (const util::Exception&) {
    return std::string();
  }
}

// The text with every stored password hash alike: each write salts afresh.
std::string withoutSalts(const std::string& text) {
  static const std::regex hash("pbkdf2-sha256\\$[0-9]+\\$[0-9a-f]*\\$[0-9a-f]*");
  return std::regex_replace(text, hash, "pbkdf2-sha256$");
}

void writeAndReadBack(const ProjectPtr& project) {
  const std::string text = written(project);
  if (text.empty()) {
    return;
  }
  const ProjectPtr copy = read(morlin::model::GzipCodec::compress(text, ProjectFile::CompressionLevel));
  if (!copy) {
    fuzz::fail("a project written by the writer does not read back");
  }
  if (globalCount(copy) != globalCount(project) ||
      copy->getDeviceInstancesCount() != project->getDeviceInstancesCount()) {
    fuzz::fail("a project written and read back has other global variables or devices");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] {
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    installTypes();
    return true;
  }();
  (void)initialised;

  const std::string content(reinterpret_cast<const char*>(data), size);
  try {
    morlin::model::GzipCodec::decompress(content, std::size_t(1) << 24);
  } catch (const util::Exception&) {
  }
  const ProjectPtr project = read(content);
  if (project) {
    writeAndReadBack(project);
  }
  // A read can register the document's own device types, which changes what a later read makes:
  // the compact read is compared with a plain one that meets the same registered types.
  const ProjectPtr compact = read(content, true);
  const ProjectPtr plain = read(content);
  if (!compact != !plain) {
    fuzz::fail("a document reads into a project only when its diagrams are kept compactly, or only when not");
  }
  if (plain && withoutSalts(written(compact)) != withoutSalts(written(plain))) {
    fuzz::fail("a document whose diagrams are kept compactly reads into another project");
  }
  return 0;
}
