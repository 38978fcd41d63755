/*
 * Builds platforms behind shared pointers and passes them to generators. The constructor is
 * private, so outside code goes through create, which gives getPtr a shared owner to refer to when
 * acceptGenerator hands the platform on to visitPlatform.
 */
#include "morlin/gen/build/Platform.h"

#include "morlin/gen/VisitorCast.h"
#include "morlin/model/GenericVisitor.h"
#include "morlin/model/NoGenericVisitor.h"

namespace morlin {
namespace gen {
namespace build {

PlatformPtr Platform::create(const util::XmlString& id, const util::XmlString& name,
                             const boost::filesystem::path& path) {
  return PlatformPtr(new Platform(id, name, path));
}

Platform::Platform(const util::XmlString& id, const util::XmlString& name,
                   const boost::filesystem::path& path)
    : util::Registrable<util::UniqueId<Platform>>(id), _name(name), _path(path) {}

Platform::~Platform() = default;

void Platform::acceptGenerator(tessil::gen::Generator& generator) {
  visitorCast<GenericVisitor, NoGenericVisitor>(generator).visitPlatform(getPtr());
}

} // namespace build
} // namespace gen
} // namespace morlin
