/*
 * Builds the error text for an unregistered actor; a null actor is shown as an empty name.
 */
#include "morlin/model/ActorNotRegistered.h"

#include "morlin/sdf/model/Actor.h"

namespace morlin {

ActorNotRegistered::ActorNotRegistered(const boost::shared_ptr<sdf::Actor>& actor)
    : util::Exception("The actor \"" + (actor ? actor->getName().toStdString() : std::string()) +
                      "\" has not been registered!") {}

} // namespace morlin
