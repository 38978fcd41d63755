/*
 * Builds the error text that quotes the id of the actor type not found.
 */
#include "morlin/model/ActorTypeNotRegistered.h"

namespace morlin {

ActorTypeNotRegistered::ActorTypeNotRegistered(const util::XmlString& xmlId)
    : util::Exception("Actor type \"" + xmlId.toStdString() + "\" could not be found!") {}

} // namespace morlin
