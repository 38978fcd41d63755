/*
 * Keeps three skill levels in step with the project's key-value settings, where they are stored as
 * decimal text. The constructor reads each stored level, or takes the application's level and
 * stores it through the setter, so that the project then has its own copy. The setters update the
 * member, the settings and then the listeners.
 */
#include "canvo/project/settings/Skill.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <QSettings>

namespace canvo {
namespace project {
namespace settings {

namespace {

const char* const DeviceKey = "deviceSkillLevel";
const char* const UnitKey = "unitSkillLevel";
const char* const TypeSystemFeatureKey = "typeSystemFeatureSkillLevel";

// The leading decimal digits (with an optional sign) as a level; no digits give 0, and values
// beyond the range of int are clamped.
int leadingInteger(const std::string& text) {
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // No digits were consumed, as for "abc" or an empty text; "12abc" gives 12.
  if (end == text.c_str()) {
    return 0;
  }
  if (value > INT_MAX) {
    return INT_MAX;
  }
  if (value < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(value);
}

} // namespace

Skill::Skill(QObject* parent, util::KeyValue& settings) : QObject(parent), _settings(settings) {
  int level = 0;
  // A stored level is assigned directly, without being written again or signalled.
  if (stored(DeviceKey, &level)) {
    _device = level;
  } else {
    setDeviceSkillLevel(applicationLevel(DeviceKey, -1));
  }
  if (stored(UnitKey, &level)) {
    _unit = level;
  } else {
    setUnitSkillLevel(applicationLevel(UnitKey, -1));
  }
  if (stored(TypeSystemFeatureKey, &level)) {
    _typeSystemFeature = level;
  } else {
    setTypeSystemFeatureSkillLevel(applicationLevel(TypeSystemFeatureKey, 0));
  }
}

bool Skill::stored(const char* key, int* level) const {
  // A key that is present counts as stored even if its text holds no number; the level is then 0,
  // not the application's.
  if (!_settings.isSet(key)) {
    return false;
  }
  *level = leadingInteger(_settings.getValue(key, std::string()));
  return true;
}

int Skill::applicationLevel(const char* key, int defaultLevel) {
  QSettings settings;
  settings.beginGroup("Skill");
  bool ok = false;
  const int level = settings.value(key, defaultLevel).toInt(&ok);
  // Text that is not wholly a number falls back to the default, unlike the project's levels, where
  // leading digits suffice.
  return ok ? level : defaultLevel;
}

void Skill::setDeviceSkillLevel(int level) {
  // The member and settings change before the signal, so receivers already read the new level.
  _device = level;
  _settings.setValue(DeviceKey, std::to_string(level));
  emit deviceSkillLevelChanged(level);
}

void Skill::setUnitSkillLevel(int level) {
  _unit = level;
  _settings.setValue(UnitKey, std::to_string(level));
  emit unitSkillLevelChanged(level);
}

void Skill::setTypeSystemFeatureSkillLevel(int level) {
  _typeSystemFeature = level;
  _settings.setValue(TypeSystemFeatureKey, std::to_string(level));
  emit typeSystemFeatureSkillLevelChanged(level);
}

} // namespace settings
} // namespace project
} // namespace canvo
