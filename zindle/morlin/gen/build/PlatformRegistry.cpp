/*
 * Turns platform descriptions in XML into Platform objects and keeps them in one registry for the
 * process. A file or a text in memory is parsed first, then registerDocument reads the sections
 * into a new platform through the load methods. The platform is added and announced only after
 * that, so observers find it complete. Parse errors are logged here, while errors in the structure
 * leave as exceptions, which the folder scan catches and logs per file.
 */
#include "morlin/gen/build/PlatformRegistry.h"

#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/build/DescriptionScan.h"
#include "morlin/gen/build/DescriptionXml.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/PathConversions.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/xercesc/XmlSerializer.h"

using namespace XERCES_CPP_NAMESPACE;

namespace morlin {
namespace gen {
namespace build {

namespace {

// A plain function pointer, so the lambdas passed as adders must not capture anything.
typedef void (*Adder)(Platform&, const boost::filesystem::path&);

// Shared by the sections that are plain path lists. The adder picks the platform's list, and each
// path is resolved against the platform's folder first; children with another name are ignored.
void loadPaths(DOMElement* section, const char* name, Platform& platform, Adder add) {
  forEachChild(section, name, [&](DOMElement* entry) {
    add(platform, PlatformRegistry::getPath(attributeOf(entry, "path:path"), attributeOf(entry, "path:base"),
                                            platform));
  });
}

// Gives null only for an absent section that is not required, so callers test the result just for
// the optional ones.
DOMElement* section(DOMElement* parent, const char* name, bool required) {
  return util::DOMUtil::getUniqueChildElementByName(parent, name, required, false);
}

// Line breaks at the end of the message are cut because one is added on output; a text ending in
// two breaks is logged with one.
void logLoaderError(const std::exception& e) {
  std::string text = e.what();
  while (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  tessil::Log::singleton() << tessil::Log::Error << text << '\n';
}

} // namespace

PlatformRegistry& PlatformRegistry::singleton() {
  // Created on the first call, so it does not depend on the initialization order of other static
  // objects.
  static PlatformRegistry registry;
  return registry;
}

PlatformRegistry::PlatformRegistry() = default;
PlatformRegistry::~PlatformRegistry() = default;

// Assigns a fresh registry to that base alone, so the Observable part is left as it is, and no
// REGISTRY_CHANGED is sent for the platforms removed.
void PlatformRegistry::init() { static_cast<Registry&>(*this) = Registry(); }
void PlatformRegistry::done() { static_cast<Registry&>(*this) = Registry(); }

void PlatformRegistry::loadPlatforms(const boost::filesystem::path& folder) {
  scanDescriptionFolder(
      folder,
      [](const boost::filesystem::path& file) {
        if (file.filename() == "platform.xml") {
          // The platforms go into the singleton, since this method is static. An exception from
          // here ends only this file, because the scan logs it with the prefix and goes on.
          singleton().loadPlatform(file);
        }
      },
      "Error loading platform: ");
}

void PlatformRegistry::loadPlatform(const boost::filesystem::path& file) {
  util::XmlSerializer serializer;
  DocumentHolder document;
  try {
    document.reset(serializer.load(file, true));
  } catch (const util::Exception& e) {
    logLoaderError(e);
    return;
  }
  // Outside the try block, so a missing section reaches the caller instead of being logged as a
  // load error.
  registerDocument(document.get(), file);
}

void PlatformRegistry::loadPlatformFromMem(const std::string& text, const boost::filesystem::path& file) {
  util::XmlSerializer serializer;
  serializer.setRefuseDocumentType(true);
  DocumentHolder document;
  try {
    document.reset(serializer.loadFromMem(text, true, file));
  } catch (const util::Exception& e) {
    logLoaderError(e);
    return;
  }
  registerDocument(document.get(), file);
}

void PlatformRegistry::registerDocument(DOMDocument* document, const boost::filesystem::path& file) {
  // A null document and a document without a root element end in the same exception.
  DOMElement* const root = document ? document->getDocumentElement() : nullptr;
  if (!root) {
    throw util::Exception("The platform description \"" + file.string() + "\" has no root element.");
  }
  const util::XmlString id = attributeOf(root, "pt:id");
  // The XML id doubles as the name. The folder must be set before the sections are read, because
  // getPath joins relative entries to it: "boards/mini/platform.xml" gives "boards/mini".
  const PlatformPtr platform = Platform::create(id, id, file.parent_path());
  // A required section that is missing throws here, before addPlatform, so a partly filled
  // platform is never registered.
  DOMElement* const files = section(root, "pt:files", true);
  loadToolchains(section(files, "pt:toolchains", true), *platform);
  loadTemplates(section(files, "pt:templates", true), *platform);
  loadLibraries(section(files, "pt:libraries", true), *platform);
  loadSources(section(files, "pt:sources", true), *platform);
  loadHeaders(section(files, "pt:headers", true), *platform);
  DOMElement* const paths = section(root, "pt:paths", true);
  loadLdPaths(section(paths, "pt:ldpaths", true), *platform);
  loadInclPaths(section(paths, "pt:inclpaths", true), *platform);
  if (DOMElement* const clocks = section(root, "pt:clockFrequencies", false)) {
    loadClockFrequencies(clocks, *platform);
  }
  if (DOMElement* const defines = section(root, "pt:defines", false)) {
    loadDefines(defines, *platform);
  }
  // With a duplicate id the platform registered first stays, the new one is dropped with a
  // warning, and observers hear nothing.
  if (addPlatform(platform->getId(), platform->getXmlId(), platform)) {
    notify(observer::REGISTRY_CHANGED, this, tyk::core::variant::Variant(platform->getXmlId()));
  } else {
    tessil::Log::singleton() << tessil::Log::Warning << "Could not register platform \""
                             << platform->getXmlId().toStdString() << "\" : duplicate ID." << '\n';
  }
}

bool PlatformRegistry::addPlatform(const util::UniqueId<Platform>& id, const util::XmlString& xmlId,
                                   const PlatformPtr& platform) {
  return add(id, xmlId, platform);
}

PlatformPtr PlatformRegistry::findPlatform(const util::XmlString& xmlId) const { return get(xmlId); }

boost::filesystem::path PlatformRegistry::getPath(const util::XmlString& path, const util::XmlString& base,
                                                  const Platform& platform) {
  const boost::filesystem::path written = util::XmlStringToPath(path);
  // The base is compared exactly. In the folder "boards/mini", "lib/x.a" becomes
  // "boards/mini/lib/x.a" with the base "platform" and stays "lib/x.a" with any other base or
  // none.
  return base == u"platform" ? platform.getPath() / written : written;
}

// Stores the ids alone, in document order and with repeats; whether such a tool chain exists is
// not checked here.
void PlatformRegistry::loadToolchains(DOMElement* section, Platform& platform) {
  forEachChild(section, "pt:tc",
               [&](DOMElement* entry) { platform.addToolChain(attributeOf(entry, "pt:id")); });
}

void PlatformRegistry::loadTemplates(DOMElement* section, Platform& platform) {
  forEachChild(section, "pt:tmpl", [&](DOMElement* entry) {
    platform.addTemplate(getPath(attributeOf(entry, "path:path"), attributeOf(entry, "path:base"), platform),
                         util::XmlStringToPath(attributeOf(entry, "path:dest")));
  });
}

void PlatformRegistry::loadLibraries(DOMElement* section, Platform& platform) {
  loadPaths(section, "pt:lib", platform,
            [](Platform& p, const boost::filesystem::path& path) { p.addLibrary(path); });
}

void PlatformRegistry::loadSources(DOMElement* section, Platform& platform) {
  loadPaths(section, "pt:src", platform,
            [](Platform& p, const boost::filesystem::path& path) { p.addSource(path); });
}

void PlatformRegistry::loadHeaders(DOMElement* section, Platform& platform) {
  loadPaths(section, "pt:hdr", platform,
            [](Platform& p, const boost::filesystem::path& path) { p.addHeader(path); });
}

void PlatformRegistry::loadLdPaths(DOMElement* section, Platform& platform) {
  loadPaths(section, "pt:ldpath", platform,
            [](Platform& p, const boost::filesystem::path& path) { p.addLinkLibraryPath(path); });
}

void PlatformRegistry::loadInclPaths(DOMElement* section, Platform& platform) {
  loadPaths(section, "pt:inclpath", platform,
            [](Platform& p, const boost::filesystem::path& path) { p.addIncludePath(path); });
}

// The value is the key and the string its text, so of two entries with the same value the later
// one's text remains.
void PlatformRegistry::loadClockFrequencies(DOMElement* section, Platform& platform) {
  forEachChild(section, "pt:clockFrequency", [&](DOMElement* entry) {
    platform.addClockFrequency(attributeOf(entry, "pt:value"), attributeOf(entry, "pt:string"));
  });
}

void PlatformRegistry::loadDefines(DOMElement* section, Platform& platform) {
  forEachChild(section, "pt:define", [&](DOMElement* entry) {
    // A define without a value attribute is still stored, with empty text as its value.
    platform.addDefine(attributeOf(entry, "pt:name"), attributeOf(entry, "pt:value"));
  });
}

} // namespace build
} // namespace gen
} // namespace morlin
