#include "FuzzSetup.h"

#include <cstdio>
#include <cstdlib>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/navigation/Navigation.h"

namespace fuzz {

namespace {

// The body wrapper: a root from the permissive fuzz schema with every prefix the readers look for.
const char kBodyHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"fuzz.xsd\""
    " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\" xmlns:env=\"http://vantel.invalid/schema/env\""
    " xmlns:cfg=\"http://vantel.invalid/schema/cfg\" xmlns:dev=\"http://vantel.invalid/schema/device\""
    " xmlns:desc=\"http://vantel.invalid/schema/description\" "
    "xmlns:unit=\"http://vantel.invalid/schema/unit\">";
const char kBodyTail[] = "</root>";

} // namespace

FuzzSetup& FuzzSetup::instance() {
  static FuzzSetup setup;
  return setup;
}

FuzzSetup::FuzzSetup() {
  // The catalogues must outlive this object, whose destructor empties them: a function-local
  // static created during this constructor is destroyed after it.
  morlin::model::TypeRegistry::singleton();
  morlin::sdf::ActorTypeRegistry::singleton();
  // The order of the framework's start-up: the XML platform, the UTF-8 transcoder of XmlString,
  // then the serializer that keeps the shared parser.
  XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
  util::XmlString::transcoder_init("UTF-8");
  // Made here, after the XML library it keeps strings of, so that it too outlives this object.
  morlin::device::model::DeviceTypeRegistry::singleton();
  _serializer.reset(new util::XmlSerializer);
  util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_FUZZ_SCHEMA_DIR);
  util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
  tyk::navigation::init();
}

FuzzSetup::~FuzzSetup() {
  morlin::model::TypeRegistry::singleton().done();
  morlin::sdf::ActorTypeRegistry::singleton()->done();
  // Its plug-in kinds are strings of the XML library too.
  morlin::device::model::DeviceTypeRegistry::singleton()->done();
  // The renaming table's strings belong to the XML library: free them before it goes.
  util::DeprecatedTypeMap::done();
  _serializer.reset();
  util::XmlString::transcoder_done();
  XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
}

XERCES_CPP_NAMESPACE::DOMDocument* FuzzSetup::load(const std::uint8_t* data, std::size_t size) {
  try {
    return _serializer->loadFromMem(reinterpret_cast<const char*>(data), static_cast<int>(size), true,
                                    std::string(VANTEL_FUZZ_SCHEMA_DIR) + "/input.xml");
  } catch (const util::Exception&) {
    return nullptr;
  }
}

XERCES_CPP_NAMESPACE::DOMDocument* FuzzSetup::loadBody(const std::uint8_t* data, std::size_t size) {
  std::string text(kBodyHead);
  text.append(reinterpret_cast<const char*>(data), size);
  text.append(kBodyTail);
  return load(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void FuzzSetup::readBody(const std::uint8_t* data, std::size_t size,
                         const std::function<void(XERCES_CPP_NAMESPACE::DOMElement*)>& read) {
  DocumentHolder document(loadBody(data, size));
  if (!document.get()) {
    return;
  }
  try {
    read(document.get()->getDocumentElement());
    for (XERCES_CPP_NAMESPACE::DOMElement* child = document.firstChild(); child;
         child = child->getNextElementSibling()) {
      read(child);
    }
  } catch (const util::Exception&) {
  }
}

DocumentHolder::~DocumentHolder() {
  if (_document) {
    _document->release();
  }
}

XERCES_CPP_NAMESPACE::DOMElement* DocumentHolder::firstChild() const {
  XERCES_CPP_NAMESPACE::DOMElement* root = _document ? _document->getDocumentElement() : nullptr;
  return root ? root->getFirstElementChild() : nullptr;
}

void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
  std::abort();
}

} // namespace fuzz
