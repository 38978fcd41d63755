#ifndef CANVO_SDF_MODEL_NAMERUNS_H
#define CANVO_SDF_MODEL_NAMERUNS_H

#include <cstdint>

#include <QHash>
#include <QString>

namespace morlin {
namespace sdf {
class SDFGraph;
}
} // namespace morlin

namespace canvo {
namespace sdf {
namespace model {

/// Runs of taken counter suffixes of block names, per name prefix ("Add " for "Add (2)",
/// "Add (3)", ...), seen by earlier renames in one graph: a rename that meets a run jumps to its
/// end instead of trying every number of it again. A run is dropped once one of its names has
/// left the graph's name index and is free, or when the graph cannot tell any more which names
/// left it.
class NameRuns {
public:
  /// Where a search for a free number under `prefix`, standing at `number`, goes on: `number`
  /// itself unless a run holds it. Past such a run, except that the block's own name (`own`, its
  /// number under the prefix, 0 for none), when in the run and not below `number`, is where the
  /// search ends, as that name is free for the block. `from` is lowered to the run's start when
  /// the search jumps.
  qint64 skip(const morlin::sdf::SDFGraph& graph, const QString& prefix, qint64 number, qint64 own,
              qint64* from);
  /// Every number from `from` to before `next` is taken under `prefix` now.
  void record(const morlin::sdf::SDFGraph& graph, const QString& prefix, qint64 from, qint64 next);

  /// More prefixes than this and the runs are forgotten, so that they cannot pile up.
  static constexpr int MAX_PREFIXES = 256;

private:
  struct Run {
    qint64 from;
    qint64 next;
    /// The graph's name releases when the run was last seen whole.
    std::uint64_t releases;
  };
  /// False when a name of the run may have become free since it was seen.
  static bool stillTaken(const morlin::sdf::SDFGraph& graph, const QString& prefix, const Run& run);

  const morlin::sdf::SDFGraph* _graph = nullptr;
  QHash<QString, Run> _runs;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
