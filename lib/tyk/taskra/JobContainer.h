#ifndef TYK_TASKRA_JOBCONTAINER_H
#define TYK_TASKRA_JOBCONTAINER_H

#include <QAbstractListModel>
#include <QByteArray>
#include <QMap>
#include <QSharedData>

#include "tyk/taskra/Job.h"

namespace tyk {
namespace taskra {

/// The fleet's job list as a list model, rows in ascending job id. Each loaded message is merged
/// into the jobs held, so that views see row insertions, removals and changes, never a reset. Used
/// from the one thread that owns it.
class JobContainer : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
  enum Roles {
    JobIdRole = Qt::UserRole + 1,
    RobotIdRole,
    JobTypeRole,
    JobErrorRole,
    JobStateRole,
    JobKeysRole,
    JobValuesRole
  };

  JobContainer();
  /// Loads the other container's last loaded text; nothing else is copied.
  JobContainer(const JobContainer& other);
  JobContainer& operator=(const JobContainer& other);
  ~JobContainer() override;

  /// Merges a job-list message (JSON text with the jobs under "DATA").
  void load(const QByteArray& text);
  void addJob(Job* job);
  void removeJob(int id);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int count() const { return _jobs.size(); }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  bool isEqual(const QMap<int, Job*>& jobs) const;
  int rowFromId(int id) const;
  int rowWhenAddingId(int id) const;
  void rebuildId2RowMapping();

signals:
  void countChanged();

public slots:
  void on_jobChanged();
  void on_timer_timeout();

private:
  QMap<int, Job*> _jobs;
  QMap<int, int> _rows;
  QByteArray _lastText;
};

/// A job list that a device variable can carry, implicitly shared.
class JobContainerData : public QSharedData {
public:
  JobContainer container;
};

} // namespace taskra
} // namespace tyk

#endif
