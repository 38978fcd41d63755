/*
 * Turns one JSON job object into a QObject whose fields announce their changes. load writes the
 * fields directly, since nothing can be connected to a job still being built, while later changes
 * go through setters that compare first and emit only on a difference. Assignment uses the same
 * setters, so merging a newer job into a held one signals field by field.
 */
#include "tyk/taskra/Job.h"

#include <cmath>

namespace tyk {
namespace taskra {

namespace {

/// An integral JSON number as int; 0 for anything else.
int integral(const QJsonValue& value) {
  if (!value.isDouble()) {
    return 0;
  }
  const double d = value.toDouble();
  // The range is tested before the cast because converting a double outside int's range is
  // undefined: 5.0 gives 5, while 1.5 and 3e9 give 0.
  return std::isfinite(d) && std::trunc(d) == d && d >= -2147483648.0 && d <= 2147483647.0 ? int(d) : 0;
}

} // namespace

Job::Job() : QObject(nullptr) {}

Job* Job::load(const QJsonObject& object) {
  Job* job = new Job;
  job->_jobId = integral(object.value("id"));
  job->_robotId = integral(object.value("robotid"));
  job->_jobType = object.value("type").toString();
  job->_jobError = object.value("error-state").toString();
  job->_jobState = object.value("state").toString();
  for (auto it = object.begin(); it != object.end(); ++it) {
    const QString& key = it.key();
    if (key != "id" && key != "robotid" && key != "type" && key != "error-state" && key != "state") {
      job->_jobProperties.insert(key, it.value().toVariant());
    }
  }
  return job;
}

void Job::setJobId(int id) {
  if (_jobId != id) {
    _jobId = id;
    emit jobIdChanged();
  }
}

void Job::setRobotId(int id) {
  if (_robotId != id) {
    _robotId = id;
    emit robotIdChanged();
  }
}

void Job::setJobType(const QString& type) {
  if (_jobType != type) {
    _jobType = type;
    emit jobTypeChanged();
  }
}

void Job::setJobError(const QString& error) {
  if (_jobError != error) {
    _jobError = error;
    emit jobErrorChanged();
  }
}

void Job::setJobState(const QString& state) {
  if (_jobState != state) {
    _jobState = state;
    emit jobStateChanged();
  }
}

void Job::setJobProperties(const QVariantMap& properties) {
  if (_jobProperties != properties) {
    _jobProperties = properties;
    emit jobPropertiesChanged();
  }
}

bool Job::operator!=(const Job& other) const {
  return _jobId != other._jobId || _robotId != other._robotId || _jobType != other._jobType ||
         _jobError != other._jobError || _jobState != other._jobState ||
         _jobProperties != other._jobProperties;
}

// Connections and parent stay as they are. Each setter emits at once, so a slot called for an
// early field still sees the old values of the later ones.
Job& Job::operator=(const Job& other) {
  setJobId(other._jobId);
  setRobotId(other._robotId);
  setJobType(other._jobType);
  setJobError(other._jobError);
  setJobState(other._jobState);
  setJobProperties(other._jobProperties);
  return *this;
}

} // namespace taskra
} // namespace tyk
