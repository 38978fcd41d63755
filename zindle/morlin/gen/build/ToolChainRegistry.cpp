/*
 * Reads tool chain descriptions from XML and registers one tool chain for each "tc:toolchain"
 * element. Loading from a folder, a file or memory ends in loadDocument(), which passes the
 * elements one by one to the element overload of loadToolChain(). That overload builds the tool
 * chain completely and adds it to the registry last, so observers hear only of finished ones. The
 * current tool chain is kept as an id rather than a pointer and is looked up again whenever it is
 * asked for.
 */
#include "morlin/gen/build/ToolChainRegistry.h"

#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/build/DescriptionScan.h"
#include "morlin/gen/build/DescriptionXml.h"
#include "morlin/model/Type.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/Config.h"
#include "tessil/Exception.h"
#include "tessil/KeyValueFilter.h"
#include "tessil/Log.h"
#include "tessil/PathConversions.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/xercesc/XmlSerializer.h"

using namespace XERCES_CPP_NAMESPACE;

namespace morlin {
namespace gen {
namespace build {

namespace {

// Callers pass true for sections they use without a null check, and false for those they test
// first.
DOMElement* toolChainSection(DOMElement* parent, const char* name, bool required) {
  return util::DOMUtil::getUniqueChildElementByName(parent, name, required, false);
}

} // namespace

ToolChainRegistry& ToolChainRegistry::singleton() {
  static ToolChainRegistry registry;
  return registry;
}

ToolChainRegistry::ToolChainRegistry() = default;
ToolChainRegistry::~ToolChainRegistry() = default;

// Only the Registry base is replaced by an empty one. The current id and the Observable base lie
// outside it and are left alone, and no REGISTRY_CHANGED is sent.
void ToolChainRegistry::init() { static_cast<Registry&>(*this) = Registry(); }
void ToolChainRegistry::done() { static_cast<Registry&>(*this) = Registry(); }

void ToolChainRegistry::loadToolChains(const boost::filesystem::path& folder) {
  scanDescriptionFolder(
      folder,
      [](const boost::filesystem::path& file) {
        if (file.extension() == ".xml") {
          // The enclosing function is static, so the files go to the singleton and not to some
          // other instance.
          singleton().loadToolChain(file);
        }
      },
      "Error loading tool chain: ");
}

void ToolChainRegistry::loadToolChain(const boost::filesystem::path& file) {
  util::XmlSerializer serializer;
  DocumentHolder document(serializer.load(file, true));
  loadDocument(document.get(), file);
}

void ToolChainRegistry::loadToolChainFromMem(const std::string& text, const boost::filesystem::path& file) {
  util::XmlSerializer serializer;
  // This has to be set before loadFromMem(), which does the parsing.
  serializer.setRefuseDocumentType(true);
  DocumentHolder document(serializer.loadFromMem(text, true, file));
  loadDocument(document.get(), file);
}

void ToolChainRegistry::loadDocument(DOMDocument* document, const boost::filesystem::path& file) {
  // A null document is reported in the same way as one without a root element.
  DOMElement* const root = document ? document->getDocumentElement() : nullptr;
  if (!root) {
    throw util::Exception("The tool chain description \"" + file.string() + "\" has no root element.");
  }
  forEachChild(root, "tc:toolchain", [&](DOMElement* element) { loadToolChain(element, file); });
}

// A missing required section throws before add() is reached, even when the tool chain object
// already exists, so a failed element leaves nothing of itself in the registry.
void ToolChainRegistry::loadToolChain(DOMElement* element, const boost::filesystem::path& file) {
  const util::XmlString id = attributeOf(element, "tc:id");
  const util::XmlString architecture = attributeOf(element, "tc:arch");
  DOMElement* const cmake = toolChainSection(element, "tc:cmake", true);
  DOMElement* const make = toolChainSection(element, "tc:make", true);
  // Stays empty when the optional "tc:toolchain" element is absent, and is passed to create() like
  // that.
  util::XmlString cmakeToolChainFile;
  if (DOMElement* const cmakeFile = toolChainSection(cmake, "tc:toolchain", false)) {
    boost::filesystem::path path = util::XmlStringToPath(attributeOf(cmakeFile, "path:path"));
    // With base "toolchain", the path "cmake/arm.cmake" in "/opt/tc/arm.xml" becomes
    // "/opt/tc/cmake/arm.cmake". With another base, or none, the path is taken as written.
    if (attributeOf(cmakeFile, "path:base") == u"toolchain") {
      path = file.parent_path() / path;
    }
    cmakeToolChainFile = util::pathToXmlString(path);
  }
  DOMElement* const compiler = toolChainSection(element, "tc:compiler", true);
  DOMElement* const linker = toolChainSection(element, "tc:linker", true);
  DOMElement* const archiver = toolChainSection(element, "tc:archiver", true);
  // The arguments are matched by position: id, architecture, makefile generator, make, the CMake
  // file, then compiler, linker and archiver, with the command before the flags in each pair.
  const ToolChainPtr toolChain = ToolChain::create(
      id, architecture, attributeOf(cmake, "tc:makefileGenerator"), attributeOf(make, "tc:command"),
      attributeOf(make, "tc:flags"), cmakeToolChainFile, attributeOf(compiler, "tc:command"),
      attributeOf(compiler, "tc:flags"), attributeOf(linker, "tc:command"), attributeOf(linker, "tc:flags"),
      attributeOf(archiver, "tc:command"), attributeOf(archiver, "tc:flags"));
  if (DOMElement* const config = toolChainSection(element, "tc:config", false)) {
    toolChain->setConfig(util::Config(config));
  }
  if (DOMElement* const environment = toolChainSection(element, "tc:environment", false)) {
    if (DOMElement* const configure = toolChainSection(environment, "tc:configureEnvironment", false)) {
      toolChain->setConfigEnvironment(util::KeyValueFilter(configure));
    }
    if (DOMElement* const build = toolChainSection(environment, "tc:buildEnvironment", false)) {
      toolChain->setBuildEnvironment(util::KeyValueFilter(build));
    }
  }
  // The "tc:defines" section must be present, but it may be empty, which adds no defines.
  forEachChild(toolChainSection(element, "tc:defines", true), "tc:define", [&](DOMElement* define) {
    toolChain->addDefine(attributeOf(define, "tc:name"), attributeOf(define, "tc:value"));
  });
  const model::TypeRegistry& catalogue = model::TypeRegistry::singleton();
  forEachChild(toolChainSection(element, "tc:ptmaps", true), "tc:ptmap", [&](DOMElement* map) {
    // A mapping whose type the catalogue does not know is skipped without a message. The type
    // registry therefore has to be filled before tool chains are loaded, or their mappings are
    // lost.
    const model::TypePtr type = catalogue.getType(attributeOf(map, "tc:typeid"));
    if (!type) {
      return;
    }
    const model::TypeId typeId = type->getId(false);
    // The return leaves only the lambda: the second mapping is dropped with its name and includes,
    // and the loop goes on with the next "tc:ptmap".
    if (toolChain->isTypeMapped(typeId)) {
      tessil::Log::singleton() << tessil::Log::Warning << tessil::Log::logFile(map) << "The type \""
                               << type->getXmlId(false).toStdString()
                               << "\" is mapped twice in the tool chain \"" << id.toStdString()
                               << "\"; the first mapping stays." << '\n';
      return;
    }
    toolChain->registerTypeId(typeId);
    toolChain->setTypeCIdentifier(typeId, attributeOf(map, "tc:name").toStdString());
    forEachChild(map, "tc:include", [&](DOMElement* include) {
      const util::XmlString kind = attributeOf(include, "tc:type");
      const boost::filesystem::path header = util::XmlStringToPath(attributeOf(include, "tc:file"));
      // An include of a kind other than "user" or "system" is not added, while the type's C
      // identifier stays set.
      if (kind == u"user") {
        toolChain->addTypeIncludeReference(
            typeId, tessil::gen::c::CInclude::create(header, tessil::gen::c::CInclude::USER_INCLUDE));
      } else if (kind == u"system") {
        toolChain->addTypeIncludeReference(
            typeId, tessil::gen::c::CInclude::create(header, tessil::gen::c::CInclude::SYSTEM_INCLUDE));
      }
    });
  });
  if (DOMElement* const uploaders = toolChainSection(element, "tc:uploaders", false)) {
    forEachChild(uploaders, "tc:uploader",
                 [&](DOMElement* uploader) { toolChain->addUploader(attributeOf(uploader, "tc:id")); });
  }
  if (DOMElement* const debuggers = toolChainSection(element, "tc:debuggers", false)) {
    forEachChild(debuggers, "tc:debugger",
                 [&](DOMElement* debugger) { toolChain->addDebugger(attributeOf(debugger, "tc:id")); });
  }
  // A duplicate id costs only this tool chain: it is logged, no observer is told, and nothing is
  // thrown, so later elements of the file are still read.
  if (add(toolChain->getId(), toolChain->getXmlId(), toolChain)) {
    notify(observer::REGISTRY_CHANGED, this, tyk::core::variant::Variant(toolChain->getXmlId()));
  } else {
    tessil::Log::singleton() << tessil::Log::Warning << "Could not register toolchain \""
                             << toolChain->getXmlId().toStdString() << "\" : duplicate ID." << '\n';
  }
}

// The lookup on each call keeps a stale id harmless: after done() the result is empty, not a
// pointer to a removed tool chain.
ToolChainPtr ToolChainRegistry::getCurrent() const {
  return _current == util::UniqueId<ToolChain>::null ? ToolChainPtr() : get(_current);
}

// An unknown id clears the current tool chain instead of keeping the previous one, so tool chains
// have to be loaded before one is chosen.
void ToolChainRegistry::setCurrent(const util::UniqueId<ToolChain>& id) {
  _current = get(id) ? id : util::UniqueId<ToolChain>::null;
}

// Resolves the XML id to the unique id at once; as above, an unknown one clears the selection.
void ToolChainRegistry::setCurrent(const util::XmlString& xmlId) {
  const ToolChainPtr toolChain = get(xmlId);
  _current = toolChain ? toolChain->getId() : util::UniqueId<ToolChain>::null;
}

} // namespace build
} // namespace gen
} // namespace morlin
