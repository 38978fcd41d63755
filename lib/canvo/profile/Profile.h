/*
 * Holds one profile's settings under a unique id and an XML id. The constructor is private, so
 * other code goes through create() and gets the profile in a ProfilePtr from the start;
 * setSettings() replaces the whole set instead of merging.
 */
#ifndef CANVO_PROFILE_PROFILE_H
#define CANVO_PROFILE_PROFILE_H

#include <boost/shared_ptr.hpp>

#include "tessil/KeyValue.h"
#include "tessil/Registrable.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"

namespace canvo {
namespace profile {

class Profile;
typedef boost::shared_ptr<Profile> ProfilePtr;

/// A named set of key/value settings.
class Profile : public util::Registrable<util::UniqueId<Profile>>, public util::SharedForThisEnabled<Profile> {
public:
  static ProfilePtr create(const util::XmlString& xmlId);

  const util::KeyValue& settings() const { return _settings; }
  void setSettings(const util::KeyValue& settings) { _settings = settings; }

private:
  explicit Profile(const util::XmlString& xmlId) : util::Registrable<util::UniqueId<Profile>>(xmlId) {}

  util::KeyValue _settings;
};

} // namespace profile
} // namespace canvo

#endif
