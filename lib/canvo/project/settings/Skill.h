#ifndef CANVO_PROJECT_SETTINGS_SKILL_H
#define CANVO_PROJECT_SETTINGS_SKILL_H

#include <QObject>

#include "tessil/KeyValue.h"

namespace canvo {
namespace project {
namespace settings {

/// The three skill levels of one project (devices, units, type-system features), kept in the
/// project's "skill" settings so that they are saved with it. A project without levels takes
/// those of the application settings group "Skill".
class Skill : public QObject {
  Q_OBJECT
public:
  static constexpr int SKILL_ANY = -1;
  static constexpr int SKILL_EASY = 0;
  static constexpr int SKILL_MEDIUM = 5;
  static constexpr int SKILL_ADVANCED = 10;
  static constexpr int SIMPLE_SKILL_EASY = 0;
  static constexpr int SIMPLE_SKILL_MEDIUM = 5;
  static constexpr int SIMPLE_SKILL_ADVANCED = 15;

  /// `settings` is the project's "skill" settings; it outlives this object.
  Skill(QObject* parent, util::KeyValue& settings);

  int deviceSkillLevel() const { return _device; }
  int unitSkillLevel() const { return _unit; }
  int typeSystemFeatureSkillLevel() const { return _typeSystemFeature; }

  void setDeviceSkillLevel(int level);
  void setUnitSkillLevel(int level);
  void setTypeSystemFeatureSkillLevel(int level);

  /// True when the project's level of that kind is negative or at least `required`.
  bool isDeviceEnabled(int required) const { return enabled(_device, required); }
  bool isUnitEnabled(int required) const { return enabled(_unit, required); }
  bool isTypeSystemFeatureEnabled(int required) const { return enabled(_typeSystemFeature, required); }

signals:
  void deviceSkillLevelChanged(int level);
  void unitSkillLevelChanged(int level);
  void typeSystemFeatureSkillLevelChanged(int level);

private:
  static bool enabled(int level, int required) { return level < 0 || level >= required; }
  /// The stored level, or none when the project settings lack the key.
  bool stored(const char* key, int* level) const;
  static int applicationLevel(const char* key, int defaultLevel);

  util::KeyValue& _settings;
  int _device = -1;
  int _unit = -1;
  int _typeSystemFeature = 0;
};

} // namespace settings
} // namespace project
} // namespace canvo

#endif
