#ifndef MORLIN_SDF_MODEL_MISSINGVARIABLE_H
#define MORLIN_SDF_MODEL_MISSINGVARIABLE_H

#include <string>

#include "tyk/core/Message.h"

namespace morlin {
namespace sdf {

/// The warning of a unit's plug-in that asks for a variable its unit lacks, made alike by the unit
/// of a diagram being edited and by its run-time session: what was asked, the kind of variable
/// (a word of the message, translated with it), its name and the unit's. Units have no
/// configuration variables: the warning about one says so.
namespace missing {

enum Access {
  ReadFromAccess,
  WriteToAccess,
  RetrievePropertyAccess,
  SetPropertyAccess,
  ReadPropertyAccess,
  WritePropertyAccess
};
enum Kind { Input, Output, State, Config };

inline tyk::core::Message kindWord(Kind kind) {
  switch (kind) {
  case Input:
    return TYK_MESSAGE("morlin::sdf::MissingVariable", "input connector");
  case Output:
    return TYK_MESSAGE("morlin::sdf::MissingVariable", "output connector");
  case State:
    return TYK_MESSAGE("morlin::sdf::MissingVariable", "state variable");
  case Config:
    break;
  }
  return TYK_MESSAGE("morlin::sdf::MissingVariable", "configuration variable");
}

/// The template of an access: [access][whether the variable is a configuration variable].
inline const char* accessTemplate(Access access, bool config) {
  static const char* const templates[][2] = {
      {QT_TRANSLATE_NOOP("morlin::sdf::MissingVariable",
                         "Attempt to read from nonexistent %1 \"%2\" of actor \"%3\"!"),
       QT_TRANSLATE_NOOP("morlin::sdf::MissingVariable",
                         "Attempt to read from nonexistent %1 \"%2\" of actor \"%3\" (actors do not have "
                         "configuration variables)!")},
      {QT_TRANSLATE_NOOP("morlin::sdf::MissingVariable",
                         "Attempt to write to nonexistent %1 \"%2\" of actor \"%3\"!"),
       QT_TRANSLATE_NOOP("morlin::sdf::MissingVariable",
                         "Attempt to write to nonexistent %1 \"%2\" of actor \"%3\" (actors do not have "
                         "configuration variables)!")},
      {QT_TRANSLATE_NOOP("morlin::sdf::MissingVariable",
                         "Attempt to retrieve property \"%4\" of nonexistent %1 \"%2\" of actor \"%3\"!"),
       QT_TRANSLATE_NOOP(
           "morlin::sdf::MissingVariable",
           "Attempt to retrieve property \"%4\" of nonexistent %1 \"%2\" of actor \"%3\" (actors do not "
           "have configuration variables)!")},
      {QT_TRANSLATE_NOOP("morlin::sdf::MissingVariable",
                         "Attempt to set property \"%4\" of nonexistent %1 \"%2\" of actor \"%3\"!"),
       QT_TRANSLATE_NOOP(
           "morlin::sdf::MissingVariable",
           "Attempt to set property \"%4\" of nonexistent %1 \"%2\" of actor \"%3\" (actors do not "
           "have configuration variables)!")},
      {QT_TRANSLATE_NOOP("morlin::sdf::MissingVariable",
                         "Attempt to read property \"%4\" of nonexistent %1 \"%2\" of actor \"%3\"!"),
       QT_TRANSLATE_NOOP(
           "morlin::sdf::MissingVariable",
           "Attempt to read property \"%4\" of nonexistent %1 \"%2\" of actor \"%3\" (actors do not "
           "have configuration variables)!")},
      {QT_TRANSLATE_NOOP("morlin::sdf::MissingVariable",
                         "Attempt to write property \"%4\" of nonexistent %1 \"%2\" of actor \"%3\"!"),
       QT_TRANSLATE_NOOP(
           "morlin::sdf::MissingVariable",
           "Attempt to write property \"%4\" of nonexistent %1 \"%2\" of actor \"%3\" (actors do not "
           "have configuration variables)!")},
  };
  return templates[access][config ? 1 : 0];
}

/// The warning; `property` is the property's name for the accesses of a property.
inline tyk::core::Message variable(Access access, Kind kind, const char* name, const std::string& unit,
                                   const char* property = nullptr) {
  tyk::core::Message message("morlin::sdf::MissingVariable", accessTemplate(access, kind == Config));
  message.arg(kindWord(kind)).arg(name).arg(unit);
  if (access != ReadFromAccess && access != WriteToAccess) {
    message.arg(property);
  }
  return message;
}

} // namespace missing

} // namespace sdf
} // namespace morlin

#endif
