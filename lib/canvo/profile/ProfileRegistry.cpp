/*
 * Reads profiles from XML files into the one registry and tells observers of them. loadProfiles()
 * walks the folders and hands each .xml file to loadProfile(), which parses it and passes the root
 * to loadProfilesElement(); there a profile is made, filled, entered and announced, in that order.
 * A failed parse is logged at the file, while other exceptions travel up to loadProfiles(), which
 * logs them and goes on. Reading adds to what is already held, so init() or done() comes first
 * where an empty registry is wanted.
 */
#include "canvo/profile/ProfileRegistry.h"

#include <exception>
#include <memory>
#include <set>
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>

#include <boost/filesystem/operations.hpp>
#include <xercesc/dom/DOM.hpp>

#include "tessil/Exception.h"
#include "tessil/KeyValue.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/core/variant/Variant.h"

namespace fs = boost::filesystem;
using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;
using XERCES_CPP_NAMESPACE::DOMNode;

namespace canvo {
namespace profile {

// Built at the first call; C++11 guards that one construction against other threads, not the later
// use of the registry.
ProfileRegistry* ProfileRegistry::singleton() {
  static ProfileRegistry registry;
  return &registry;
}

namespace {

// One line in the Messages window for a profile that could not be read.
void logLoadError(const std::exception& error) {
  tessil::Log::singleton() << tessil::Log::Error
                           << QCoreApplication::translate("canvo::profile::ProfileRegistry",
                                                          "Error loading profile: %1")
                                  .arg(QString::fromLocal8Bit(error.what()))
                                  .toStdString()
                           << '\n';
}

} // namespace

void ProfileRegistry::clear() {
  // Starts again at the first entry after each removal, since no iterator is kept across one. The
  // second loop takes what is left under an XML id alone.
  while (Base::getByIdBegin() != Base::getByIdEnd()) {
    const ProfilePtr profile = Base::getByIdBegin()->second;
    Base::remove(Base::getByIdBegin()->first, profile ? profile->getXmlId() : util::XmlString());
  }
  while (Base::getByXmlIdBegin() != Base::getByXmlIdEnd()) {
    Base::remove(util::UniqueId<Profile>::null, Base::getByXmlIdBegin()->first);
  }
}

void ProfileRegistry::init() { singleton()->clear(); }

void ProfileRegistry::done() { singleton()->clear(); }

void ProfileRegistry::loadProfiles(const fs::path& folder) {
  boost::system::error_code error;
  // The error_code form does not throw: a missing folder simply is no folder, and nothing is
  // logged.
  if (!fs::is_directory(folder, error)) {
    return;
  }
  // Walked with a list of folders still to read instead of recursion, and each folder read once
  // by its canonical path, so that a directory link pointing back up ends the walk.
  std::set<fs::path> visited;
  std::vector<fs::path> pending{folder};
  while (!pending.empty()) {
    const fs::path current = pending.back();
    pending.pop_back();
    try {
      const fs::path canonical = fs::canonical(current);
      if (!visited.insert(canonical).second) {
        continue;
      }
      // The listing is finished before a file is loaded, so an error while listing skips the files
      // of this folder as a whole.
      std::vector<fs::path> entries;
      for (fs::directory_iterator it(current), end; it != end; ++it) {
        entries.push_back(it->path());
      }
      // Put on the stack back to front: of a and b, b goes in first, so a and the folders below it
      // are read before b.
      std::vector<fs::path> subfolders;
      for (const fs::path& entry : entries) {
        try {
          // Links are followed, and the extension is compared with its case: "a.XML" is not read.
          if (fs::is_directory(entry)) {
            subfolders.push_back(entry);
          } else if (fs::is_regular_file(entry) && entry.extension() == ".xml") {
            singleton()->loadProfile(entry);
          }
        } catch (const std::exception& e) {
          logLoadError(e);
        }
      }
      // Folders are read in the order they were listed.
      pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
    } catch (const std::exception& e) {
      logLoadError(e);
    }
  }
}

void ProfileRegistry::loadProfile(const fs::path& file) {
  DOMDocument* document = nullptr;
  try {
    util::XmlSerializer serializer;
    document = serializer.load(file, true);
  } catch (const util::Exception& e) {
    tessil::Log::singleton() << tessil::Log::Error << e.what() << '\n';
    return;
  }
  // Xerces documents are given back with release(), not delete. The holder does this on each way
  // out below, also when loadProfilesElement() throws.
  struct Release {
    void operator()(DOMDocument* d) const {
      if (d) {
        d->release();
      }
    }
  };
  std::unique_ptr<DOMDocument, Release> holder(document);
  // Profiles are plain settings: a document type declaration (and the entities it may declare)
  // has no place in them.
  if (document && document->getDoctype()) {
    tessil::Log::singleton() << tessil::Log::Error
                             << QCoreApplication::translate(
                                    "canvo::profile::ProfileRegistry",
                                    "Error loading profile: \"%1\" declares a document type")
                                    .arg(QString::fromStdString(file.string()))
                                    .toStdString()
                             << '\n';
    return;
  }
  DOMElement* const root = document ? document->getDocumentElement() : nullptr;
  // The tag is compared with its prefix as written, so another prefix for the same namespace does
  // not match.
  if (root && util::XmlString(root->getTagName()) == "pro:profiles") {
    loadProfilesElement(root);
  }
}

void ProfileRegistry::loadProfilesElement(DOMElement* profilesElement) {
  Q_ASSERT(profilesElement);
  if (!profilesElement) {
    return;
  }
  for (DOMNode* node = profilesElement->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
      continue;
    }
    DOMElement* const element = static_cast<DOMElement*>(node);
    if (util::XmlString(element->getTagName()) != "pro:profile") {
      continue;
    }
    const util::XmlString xmlId(element->getAttribute(util::XmlString("pro:id")));
    const ProfilePtr profile = Profile::create(xmlId);
    // Filled before it is entered: if this throws, the profile stays out of the registry, those
    // before it in the file stay in, and the ones after it are not read.
    loadProfileElement(element, profile);
    addProfile(profile->getId(), xmlId, profile);
    notify(morlin::observer::REGISTRY_CHANGED, this, tyk::core::variant::Variant(xmlId));
  }
}

void ProfileRegistry::loadProfileElement(DOMElement* profileElement, const ProfilePtr& profile) {
  Q_ASSERT(profileElement && profile);
  DOMElement* const settingsElement =
      util::DOMUtil::getUniqueChildElementByName(profileElement, "pro:settings", true, false);
  if (!settingsElement) {
    throw util::Exception("A profile element lacks its pro:settings element.");
  }
  profile->setSettings(util::KeyValue(settingsElement));
}

// Sends no notification itself; loadProfilesElement() does that after the call.
bool ProfileRegistry::addProfile(const util::UniqueId<Profile>& id, const util::XmlString& xmlId,
                                 const ProfilePtr& profile) {
  return Base::add(id, xmlId, profile);
}

} // namespace profile
} // namespace canvo
