#ifndef CANVO_PROJECT_ACTIONS_APPLYPROJECTSETTINGS_H
#define CANVO_PROJECT_ACTIONS_APPLYPROJECTSETTINGS_H

#include "canvo/project/actions/Action.h"
#include "tessil/KeyValue.h"

namespace canvo {
namespace project {
namespace actions {

/// Merges new settings into a settings tree; undo puts the tree back as it was.
class ApplyProjectSettings : public Action {
public:
  ApplyProjectSettings(const util::KeyValue& settings, util::KeyValue& target);
  void redo() override;
  void undo() override;

  /// Sets every key of `source` in `target` and merges their children, recursively; keys only
  /// `target` has stay.
  static void mergeInto(const util::KeyValue& source, util::KeyValue& target);

private:
  util::KeyValue _settings;
  util::KeyValue& _target;
  util::KeyValue _old;
};

} // namespace actions
} // namespace project
} // namespace canvo

#endif
