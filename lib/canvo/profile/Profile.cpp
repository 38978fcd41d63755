#include "canvo/profile/Profile.h"

namespace canvo {
namespace profile {

ProfilePtr Profile::create(const util::XmlString& xmlId) { return ProfilePtr(new Profile(xmlId)); }

} // namespace profile
} // namespace canvo
