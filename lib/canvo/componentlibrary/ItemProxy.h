#ifndef CANVO_COMPONENTLIBRARY_ITEMPROXY_H
#define CANVO_COMPONENTLIBRARY_ITEMPROXY_H

#include <QHash>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace canvo {
namespace project {
namespace settings {
class Skill;
}
} // namespace project
namespace componentlibrary {

class Library;

/// Filters a library by search terms, skill levels and hidden device instances. A device stays
/// only while one of its variants, directly or through a sub-device, passes.
class ItemProxy : public QSortFilterProxyModel {
  Q_OBJECT
public:
  explicit ItemProxy(Library* source);

  const QStringList& terms() const { return _terms; }

public slots:
  void invalidate();
  void on_filterTermChanged(const QString& term);
  void on_pnpDevicesChanged();

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
  /// Every term found, ignoring case, in one of the item's keywords.
  bool filter(const QModelIndex& sourceIndex) const;
  bool hasVisibleChild(const QModelIndex& sourceIndex) const;

  Library* _library;
  project::settings::Skill* _skill;
  QStringList _terms;
  mutable QHash<QPersistentModelIndex, bool> _visibleChild;
};

} // namespace componentlibrary
} // namespace canvo

#endif
