#include "canvo/sdf/model/NameRuns.h"

#include <algorithm>

#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/XmlString.h"

namespace canvo {
namespace sdf {
namespace model {

bool NameRuns::stillTaken(const morlin::sdf::SDFGraph& graph, const QString& prefix, const Run& run) {
  const std::uint64_t released = graph.nameReleases() - run.releases;
  const auto& recent = graph.recentlyReleasedNames();
  if (released > recent.size()) {
    return false;
  }
  for (auto it = recent.end() - static_cast<std::ptrdiff_t>(released); it != recent.end(); ++it) {
    const QString name = QString::fromStdString(it->toStdString());
    if (!name.startsWith(prefix) || !name.endsWith(QLatin1Char(')')) || name.size() < prefix.size() + 3 ||
        name.at(prefix.size()) != QLatin1Char('(')) {
      continue;
    }
    bool ok = false;
    const qint64 number = name.midRef(prefix.size() + 1, name.size() - prefix.size() - 2).toLongLong(&ok);
    // A name that left the index and is held again (a block taken out and put back, as undo
    // commands and pastes do) leaves the run whole.
    if (ok && number >= run.from && number < run.next &&
        name.size() == prefix.size() + QStringLiteral("(%1)").arg(number).size() &&
        graph.isUniqueActorName(*it, nullptr)) {
      return false;
    }
  }
  return true;
}

qint64 NameRuns::skip(const morlin::sdf::SDFGraph& graph, const QString& prefix, qint64 number, qint64 own,
                      qint64* from) {
  if (&graph != _graph) {
    return number;
  }
  const auto found = _runs.find(prefix);
  if (found == _runs.end()) {
    return number;
  }
  Run& run = found.value();
  if (number < run.from || number >= run.next) {
    return number;
  }
  if (!stillTaken(graph, prefix, run)) {
    _runs.erase(found);
    return number;
  }
  run.releases = graph.nameReleases();
  if (from && run.from < *from) {
    *from = run.from;
  }
  // Every number of the run below the block's own is another block's.
  return own >= number && own < run.next ? own : run.next;
}

void NameRuns::record(const morlin::sdf::SDFGraph& graph, const QString& prefix, qint64 from, qint64 next) {
  if (&graph != _graph || _runs.size() >= MAX_PREFIXES) {
    _runs.clear();
    _graph = &graph;
  }
  if (from >= next) {
    return;
  }
  Run fresh{from, next, graph.nameReleases()};
  const auto found = _runs.constFind(prefix);
  if (found != _runs.constEnd()) {
    // A run that meets the new one and is still whole joins it.
    const Run& old = found.value();
    if (old.from <= next && from <= old.next && stillTaken(graph, prefix, old)) {
      fresh.from = std::min(old.from, from);
      fresh.next = std::max(old.next, next);
    }
  }
  _runs.insert(prefix, fresh);
}

} // namespace model
} // namespace sdf
} // namespace canvo
