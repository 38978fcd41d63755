#include "canvo/project/actions/ApplyProjectSettings.h"

#include <QCoreApplication>

namespace canvo {
namespace project {
namespace actions {

ApplyProjectSettings::ApplyProjectSettings(const util::KeyValue& settings, util::KeyValue& target)
    : Action(ApplyProjectSettingsId, false), _settings(settings), _target(target) {
  setText(QCoreApplication::translate("canvo::project::actions::ApplyProjectSettings",
                                      "Apply project settings."));
}

void ApplyProjectSettings::mergeInto(const util::KeyValue& source, util::KeyValue& target) {
  // Key order of the source tree; children are merged with an explicit stack, so deep trees do
  // not exhaust the call stack.
  std::vector<std::pair<const util::KeyValue*, util::KeyValue*>> pending{{&source, &target}};
  while (!pending.empty()) {
    const auto next = pending.back();
    pending.pop_back();
    for (auto it = next.first->begin(); it != next.first->end(); ++it) {
      const std::string& key = util::KeyValue::keyFromIterator(it);
      next.second->setValue(key, util::KeyValue::valueFromIterator(it));
      pending.emplace_back(&util::KeyValue::childrenFromIterator(it), &next.second->getChildren(key));
    }
  }
}

void ApplyProjectSettings::redo() {
  _old = _target;
  mergeInto(_settings, _target);
}

void ApplyProjectSettings::undo() { _target = _old; }

} // namespace actions
} // namespace project
} // namespace canvo
