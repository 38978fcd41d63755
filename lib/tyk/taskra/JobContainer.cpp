/*
 * Keeps jobs in a map ordered by id and presents them as list rows, a job's row being its position
 * in that map. load parses a message into a temporary map, compares it with the held jobs, then
 * assigns matching jobs, adds new ones and removes missing ones. Field signals of held jobs arrive
 * in on_jobChanged, which looks up the row in _rows and emits dataChanged. _rows mirrors the order
 * of _jobs and has to be rebuilt after an insertion or removal.
 */
#include "tyk/taskra/JobContainer.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>
#include <QSize>

namespace tyk {
namespace taskra {

JobContainer::JobContainer() = default;

// Item models can't be copied, so the base starts fresh and the copy parses the text into job
// objects of its own.
JobContainer::JobContainer(const JobContainer& other) : QAbstractListModel() { load(other._lastText); }

JobContainer& JobContainer::operator=(const JobContainer& other) {
  if (this != &other) {
    load(other._lastText);
  }
  return *this;
}

// The jobs have no QObject parent, so the container has to delete them itself.
JobContainer::~JobContainer() { qDeleteAll(_jobs); }

void JobContainer::load(const QByteArray& text) {
  if (text == _lastText) {
    qDebug() << "JobContainer::load - identical data received";
    return;
  }
  // Stored before parsing, so a text that fails to parse is skipped as well when it arrives again.
  _lastText = text;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError) {
    qDebug() << error.errorString();
    return;
  }
  QMap<int, Job*> incoming;
  // Valid JSON without a "DATA" array gives an empty list here, and the merge below then removes
  // all held jobs.
  for (const QJsonValue& element : document.object().value("DATA").toArray()) {
    Job* job = Job::load(element.toObject());
    const auto found = incoming.find(job->jobId());
    // The last job of a repeated id wins; the earlier one is deleted here because only this map
    // refers to it.
    if (found != incoming.end()) {
      delete found.value();
      found.value() = job;
    } else {
      incoming.insert(job->jobId(), job);
    }
  }
  if (isEqual(incoming)) {
    qDebug() << "JobContainer::load - jobs are identical to current jobs";
    qDeleteAll(incoming);
    return;
  }
  QList<int> removed;
  QList<Job*> copied;
  // A held job takes over the new values and keeps its object, row and connections. Missing ids
  // are only noted, because removeJob would change _jobs under this iterator.
  for (auto it = _jobs.begin(); it != _jobs.end(); ++it) {
    const auto match = incoming.find(it.key());
    if (match != incoming.end()) {
      *it.value() = *match.value();
      copied.append(match.value());
    } else {
      removed.append(it.key());
    }
  }
  for (auto it = incoming.begin(); it != incoming.end(); ++it) {
    if (!_jobs.contains(it.key())) {
      addJob(it.value());
    }
  }
  // Insertions come first, so removals use shifted rows: with 5 and 7 held and 2 and 7 arriving, 2
  // enters at row 0 and 5 then leaves from row 1.
  for (int id : removed) {
    removeJob(id);
  }
  // Only the matched parsed jobs are left to delete; the added ones now belong to _jobs.
  qDeleteAll(copied);
}

// Takes ownership of the job. The row is worked out and announced before the map changes, as Qt's
// model protocol demands.
void JobContainer::addJob(Job* job) {
  const int id = job->jobId();
  if (_jobs.contains(id)) {
    qWarning() << "Job" << id << "already exists";
    removeJob(id);
  }
  const int row = rowWhenAddingId(id);
  beginInsertRows(QModelIndex(), row, row);
  _jobs.insert(id, job);
  for (auto signal : {&Job::jobIdChanged, &Job::robotIdChanged, &Job::jobTypeChanged, &Job::jobErrorChanged,
                      &Job::jobStateChanged, &Job::jobPropertiesChanged}) {
    connect(job, signal, this, &JobContainer::on_jobChanged);
  }
  endInsertRows();
  rebuildId2RowMapping();
  emit countChanged();
}

void JobContainer::removeJob(int id) {
  qDebug() << "removeJob" << id;
  const auto row = _rows.find(id);
  if (row != _rows.end() && _jobs.contains(id)) {
    beginRemoveRows(QModelIndex(), row.value(), row.value());
    Job* job = _jobs.take(id);
    delete job;
    endRemoveRows();
    rebuildId2RowMapping();
  }
  emit countChanged();
}

int JobContainer::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _jobs.size(); }

QVariant JobContainer::data(const QModelIndex& index, int role) const {
  if (index.row() < 0 || index.row() >= rowCount()) {
    return QString("index out of range");
  }
  // Row n is n steps from the map's start, which the range check above keeps within bounds.
  const Job* job = *std::next(_jobs.constBegin(), index.row());
  switch (role) {
  case Qt::DisplayRole: {
    QString text = QString("#%1 robot:%2 type:%3 state:%4 error:%5")
                       .arg(job->jobId())
                       .arg(job->robotId())
                       .arg(job->jobType(), job->jobState(), job->jobError());
    text += "\n";
    const QVariantMap properties = job->jobProperties();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
      text += " " + it.key() + ":" + it.value().toString();
    }
    return text;
  }
  case Qt::DecorationRole:
    return QPixmap(":/dev_rovalo_gui/icons/job.png");
  case Qt::SizeHintRole:
    return QSize(200, 50);
  case JobIdRole:
    return job->jobId();
  case RobotIdRole:
    return job->robotId();
  case JobTypeRole:
    return job->jobType();
  case JobErrorRole:
    return job->jobError();
  case JobStateRole:
    return job->jobState();
  // Keys and values both come in the map's key order, so entry i of one list belongs to entry i of
  // the other.
  case JobKeysRole:
    return QVariant(job->jobProperties().keys());
  case JobValuesRole:
    return QVariant(job->jobProperties().values());
  default:
    return QString("na");
  }
}

QHash<int, QByteArray> JobContainer::roleNames() const {
  return {{JobIdRole, "jobId"},        {RobotIdRole, "robotId"},   {JobTypeRole, "jobType"},
          {JobErrorRole, "jobError"},  {JobStateRole, "jobState"}, {JobKeysRole, "jobKeys"},
          {JobValuesRole, "jobValues"}};
}

bool JobContainer::isEqual(const QMap<int, Job*>& jobs) const {
  if (jobs.size() != _jobs.size()) {
    return false;
  }
  // Both maps iterate in ascending id and have equal sizes, so they can be walked in step without
  // b passing its end.
  for (auto a = _jobs.constBegin(), b = jobs.constBegin(); a != _jobs.constEnd(); ++a, ++b) {
    if (a.key() != b.key() || *a.value() != *b.value()) {
      return false;
    }
  }
  return true;
}

int JobContainer::rowFromId(int id) const {
  const auto it = _rows.find(id);
  if (it == _rows.end()) {
    qWarning() << "Can not find row for id " << id;
    return -1;
  }
  return it.value();
}

// Counts the held ids up to the new one: with 5 and 7 held, 6 gives row 1 and 2 gives row 0.
int JobContainer::rowWhenAddingId(int id) const {
  int row = 0;
  for (auto it = _jobs.constBegin(); it != _jobs.constEnd() && it.key() <= id; ++it) {
    ++row;
  }
  return row;
}

void JobContainer::rebuildId2RowMapping() {
  _rows.clear();
  int row = 0;
  for (auto it = _jobs.constBegin(); it != _jobs.constEnd(); ++it) {
    _rows.insert(it.key(), row++);
  }
  qDebug() << _rows;
}

// Relies on sender(), so a direct call does nothing. The empty role list tells views that any role
// may have changed; a merge changing three fields of a job emits dataChanged three times.
void JobContainer::on_jobChanged() {
  const Job* job = qobject_cast<const Job*>(sender());
  if (!job) {
    return;
  }
  const int row = rowFromId(job->jobId());
  qDebug() << "jobId: " << job->jobId() << "  row: " << row;
  if (row >= 0) {
    emit dataChanged(index(row, 0), index(row, 0), {});
  }
}

// Changes job 2, if held, through its setters, so views are told as for a merge. Odd counts add
// five properties to the two fixed ones. The counter is shared by all containers.
void JobContainer::on_timer_timeout() {
  static int counter = 0;
  qDebug() << counter;
  const auto it = _jobs.find(2);
  if (it != _jobs.end()) {
    it.value()->setRobotId(counter);
    QVariantMap properties{{"from", 1}, {"to", 2}};
    if (counter % 2 == 1) {
      properties.insert("q", 2);
      properties.insert("b", 2);
      properties.insert("c", 2);
      properties.insert("d", 2);
      properties.insert("sdfsdfsd", 5);
    }
    it.value()->setJobProperties(properties);
  }
  ++counter;
}

} // namespace taskra
} // namespace tyk
