/*
 * Decides which rows of the library the palette shows, from the split search terms, the project's
 * skill levels and each item's hidden flag. filterAcceptsRow judges one row at a time and asks
 * hasVisibleChild about rows that have children. Those answers are cached per source index,
 * because parents and children ask for the same ones. invalidate empties the cache and filters
 * again, and the term, skill and row signals all lead to it.
 */
#include "canvo/componentlibrary/ItemProxy.h"

#include <QApplication>
#include <QRegularExpression>

#include "canvo/componentlibrary/Item.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/VariableDevice.h"

namespace canvo {
namespace componentlibrary {

ItemProxy::ItemProxy(Library* source) : QSortFilterProxyModel(), _library(source), _skill(nullptr) {
  setSourceModel(source);
  setDynamicSortFilter(true);
  Q_ASSERT(_library);
  if (_library && _library->model() && _library->model()->project()) {
    _skill = _library->model()->project()->skill();
  }
  Q_ASSERT(_skill);
  if (_skill) {
    connect(_skill, &project::settings::Skill::deviceSkillLevelChanged, this, &ItemProxy::invalidate);
    connect(_skill, &project::settings::Skill::unitSkillLevelChanged, this, &ItemProxy::invalidate);
  }
  if (_library) {
    // The cached answer for a parent depends on its children, so a row that comes or goes makes
    // the cache stale.
    connect(_library, &QAbstractItemModel::rowsInserted, this, &ItemProxy::invalidate);
    connect(_library, &QAbstractItemModel::rowsRemoved, this, &ItemProxy::invalidate);
  }
  connect(canvo::device::DeviceTypeRegistry::singleton(), &canvo::device::DeviceTypeRegistry::pnpDevicesChanged,
          this, &ItemProxy::on_pnpDevicesChanged);
}

void ItemProxy::invalidate() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The cache is emptied first: invalidateFilter runs filterAcceptsRow again, which would
  // otherwise reuse answers worked out for the old terms and levels.
  _visibleChild.clear();
  invalidateFilter();
  QApplication::restoreOverrideCursor();
}

void ItemProxy::on_pnpDevicesChanged() {}

void ItemProxy::on_filterTermChanged(const QString& term) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  // Empty parts are dropped, so " temp  in " gives the two terms "temp" and "in", and a text of
  // blanks gives none, which filter() lets pass.
  _terms = term.split(blanks, Qt::SkipEmptyParts);
  invalidate();
}

bool ItemProxy::filter(const QModelIndex& sourceIndex) const {
  if (_terms.isEmpty()) {
    return true;
  }
  // Every term must be found, but each may be found in a different keyword: "temp in" accepts a
  // row with the keywords "Temperature" and "Input" and refuses one with "Temperature" alone.
  const QStringList keywords = sourceIndex.data(Item::KEYWORDS_ROLE).toStringList();
  for (const QString& term : _terms) {
    Q_ASSERT(!term.isEmpty());
    bool found = false;
    for (const QString& keyword : keywords) {
      if (keyword.contains(term, Qt::CaseInsensitive)) {
        found = true;
        break;
      }
    }
    if (!found) {
      return false;
    }
  }
  return true;
}

bool ItemProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
  const int level = static_cast<int>(index.data(Item::SKILL_ROLE).toUInt());
  const int kind = index.data(Item::TYPE_ROLE).toInt();
  if (kind == Item::ACTOR_VARIANT_ITEM_TYPE) {
    if (!(_skill && _skill->isUnitEnabled(level)) || !filter(index)) {
      return false;
    }
  } else if (kind == Item::DEVICE_ITEM_TYPE) {
    if (!(_skill && _skill->isDeviceEnabled(level))) {
      return false;
    }
    const project::Device* const device = _library->getDevice(index);
    // A variable device returns here, before the search, the child test and the hidden flag: only
    // its skill level can remove it.
    if (device && dynamic_cast<const morlin::device::model::VariableDevice*>(device->deviceInstance().get())) {
      return true;
    }
    if (!sourceModel()->hasChildren(index)) {
      // A device that offers no block yet (a data exchange device before its channels are added)
      // stays reachable for its menu and dialog, unless a search passes it by.
      if (!filter(index)) {
        return false;
      }
    } else if (!hasVisibleChild(index)) {
      return false;
    }
  } else if (sourceModel()->hasChildren(index) && !hasVisibleChild(index)) {
    // A family row goes with the last of its blocks.
    return false;
  }
  // Reached by rows that passed the test for their kind; the hidden flag can still remove them.
  return !index.data(Item::HIDDEN_ROLE).toBool();
}

// For a block variant the answer concerns the row itself, which ends the recursion; for other rows
// it is whether a descendant variant passes.
bool ItemProxy::hasVisibleChild(const QModelIndex& index) const {
  const QPersistentModelIndex key(index);
  const auto cached = _visibleChild.constFind(key);
  if (cached != _visibleChild.constEnd()) {
    return cached.value();
  }
  const int level = static_cast<int>(index.data(Item::SKILL_ROLE).toUInt());
  const int kind = index.data(Item::TYPE_ROLE).toInt();
  bool visible = false;
  if (kind == Item::ACTOR_VARIANT_ITEM_TYPE) {
    visible = _skill && _skill->isUnitEnabled(level) && filter(index);
  } else if (sourceModel()->hasChildren(index) && _skill && _skill->isDeviceEnabled(level)) {
    // Devices and the family rows under them show while one of their blocks does.
    const int rows = sourceModel()->rowCount(index);
    // Stops at the first visible child, so later siblings enter the cache only when they are asked
    // about themselves.
    for (int row = 0; row < rows && !visible; ++row) {
      visible = hasVisibleChild(sourceModel()->index(row, 0, index));
    }
  }
  _visibleChild.insert(key, visible);
  return visible;
}

} // namespace componentlibrary
} // namespace canvo
