#ifndef MORLIN_DEVICE_MODEL_MISSINGDEVICEVARIABLE_H
#define MORLIN_DEVICE_MODEL_MISSINGDEVICEVARIABLE_H

#include <string>

#include "tyk/core/Message.h"

namespace morlin {
namespace device {

/// The warning of a device's plug-in that asks for a variable its device lacks, made alike by the
/// device of a project being edited and by its run-time session: what was asked, the kind of
/// variable (a word of the message, translated with it), its name and the device's.
namespace missing {

enum Access {
  ReadFromAccess,
  WriteToAccess,
  RetrievePropertyAccess,
  SetPropertyAccess,
  ReadPropertyAccess,
  WritePropertyAccess
};
/// The device being edited names its connectors "input" and "output", the run "input connector"
/// and "output connector".
enum Kind { Input, Output, InputConnector, OutputConnector, State, Config };

inline tyk::core::Message kindWord(Kind kind) {
  switch (kind) {
  case Input:
    return TYK_MESSAGE("morlin::device::MissingVariable", "input");
  case Output:
    return TYK_MESSAGE("morlin::device::MissingVariable", "output");
  case InputConnector:
    return TYK_MESSAGE("morlin::device::MissingVariable", "input connector");
  case OutputConnector:
    return TYK_MESSAGE("morlin::device::MissingVariable", "output connector");
  case State:
    return TYK_MESSAGE("morlin::device::MissingVariable", "state variable");
  case Config:
    break;
  }
  return TYK_MESSAGE("morlin::device::MissingVariable", "configuration variable");
}

inline const char* accessTemplate(Access access) {
  static const char* const templates[] = {
      QT_TRANSLATE_NOOP("morlin::device::MissingVariable",
                        "Attempt to read from nonexistent %1 \"%2\" of device \"%3\"!"),
      QT_TRANSLATE_NOOP("morlin::device::MissingVariable",
                        "Attempt to write to nonexistent %1 \"%2\" of device \"%3\"!"),
      QT_TRANSLATE_NOOP("morlin::device::MissingVariable",
                        "Attempt to retrieve property \"%4\" of nonexistent %1 \"%2\" of device \"%3\"!"),
      QT_TRANSLATE_NOOP("morlin::device::MissingVariable",
                        "Attempt to set property \"%4\" of nonexistent %1 \"%2\" of device \"%3\"!"),
      QT_TRANSLATE_NOOP("morlin::device::MissingVariable",
                        "Attempt to read property \"%4\" of nonexistent %1 \"%2\" of device \"%3\"!"),
      QT_TRANSLATE_NOOP("morlin::device::MissingVariable",
                        "Attempt to write property \"%4\" of nonexistent %1 \"%2\" of device \"%3\"!"),
  };
  return templates[access];
}

/// The warning; `property` is the property's name for the accesses of a property.
inline tyk::core::Message variable(Access access, Kind kind, const char* name, const std::string& device,
                                   const char* property = nullptr) {
  tyk::core::Message message("morlin::device::MissingVariable", accessTemplate(access));
  message.arg(kindWord(kind)).arg(name ? name : "").arg(device);
  if (access != ReadFromAccess && access != WriteToAccess) {
    message.arg(property ? property : "");
  }
  return message;
}

} // namespace missing

} // namespace device
} // namespace morlin

#endif
