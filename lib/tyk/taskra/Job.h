#ifndef TYK_TASKRA_JOB_H
#define TYK_TASKRA_JOB_H

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

namespace tyk {
namespace taskra {

/// One job of a fleet's job list, with a change signal per field.
class Job : public QObject {
  Q_OBJECT
  Q_PROPERTY(int jobId READ jobId WRITE setJobId NOTIFY jobIdChanged)
  Q_PROPERTY(int robotId READ robotId WRITE setRobotId NOTIFY robotIdChanged)
  Q_PROPERTY(QString jobType READ jobType WRITE setJobType NOTIFY jobTypeChanged)
  Q_PROPERTY(QString jobError READ jobError WRITE setJobError NOTIFY jobErrorChanged)
  Q_PROPERTY(QString jobState READ jobState WRITE setJobState NOTIFY jobStateChanged)
  Q_PROPERTY(QVariantMap jobProperties READ jobProperties WRITE setJobProperties NOTIFY jobPropertiesChanged)

public:
  Job();

  /// A new job from one job object of a job-list message; the caller owns it. Keys other than the
  /// five named ones become properties.
  static Job* load(const QJsonObject& object);

  int jobId() const { return _jobId; }
  int robotId() const { return _robotId; }
  QString jobType() const { return _jobType; }
  QString jobError() const { return _jobError; }
  QString jobState() const { return _jobState; }
  QVariantMap jobProperties() const { return _jobProperties; }

  void setJobId(int id);
  void setRobotId(int id);
  void setJobType(const QString& type);
  void setJobError(const QString& error);
  void setJobState(const QString& state);
  void setJobProperties(const QVariantMap& properties);

  bool operator!=(const Job& other) const;
  /// Takes the other job's fields through the setters, so only changed fields signal.
  Job& operator=(const Job& other);

signals:
  void jobIdChanged();
  void robotIdChanged();
  void jobTypeChanged();
  void jobErrorChanged();
  void jobStateChanged();
  void jobPropertiesChanged();

private:
  int _jobId = -1;
  int _robotId = -1;
  QString _jobType;
  QString _jobError;
  QString _jobState;
  QVariantMap _jobProperties;
};

} // namespace taskra
} // namespace tyk

#endif
