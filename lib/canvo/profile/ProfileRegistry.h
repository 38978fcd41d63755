#ifndef CANVO_PROFILE_PROFILEREGISTRY_H
#define CANVO_PROFILE_PROFILEREGISTRY_H

#include <boost/filesystem/path.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "canvo/profile/Profile.h"
#include "morlin/observer/DataRole.h"
#include "tessil/Registry.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace canvo {
namespace profile {

/// The user profiles read from the profile files below a folder, by unique id and by XML id.
/// Observers hear REGISTRY_CHANGED with the XML id of each profile read. No lock of its own.
class ProfileRegistry : private util::Registry<util::UniqueId<Profile>, ProfilePtr>,
                        public morlin::observer::Observable {
public:
  typedef util::Registry<util::UniqueId<Profile>, ProfilePtr> Base;

  static ProfileRegistry* singleton();
  /// Empty both indexes of the singleton.
  static void init();
  static void done();

  /// Reads every ".xml" file below the folder; a file that fails is logged and the next one read.
  /// A folder reached twice (through directory links) is read once.
  void loadProfiles(const boost::filesystem::path& folder);
  /// Reads one profile file; a file whose root is not pro:profiles is ignored.
  void loadProfile(const boost::filesystem::path& file);
  void loadProfilesElement(XERCES_CPP_NAMESPACE::DOMElement* profilesElement);
  /// Throws util::Exception when the element lacks its one pro:settings child.
  void loadProfileElement(XERCES_CPP_NAMESPACE::DOMElement* profileElement, const ProfilePtr& profile);
  bool addProfile(const util::UniqueId<Profile>& id, const util::XmlString& xmlId, const ProfilePtr& profile);

  using Base::get;
  using Base::getByIdBegin;
  using Base::getByIdEnd;
  using Base::getByXmlIdBegin;
  using Base::getByXmlIdEnd;
  using Base::size;

private:
  ProfileRegistry() = default;
  void clear();
};

} // namespace profile
} // namespace canvo

#endif
