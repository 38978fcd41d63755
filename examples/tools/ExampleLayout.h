#ifndef EXAMPLES_TOOLS_EXAMPLELAYOUT_H
#define EXAMPLES_TOOLS_EXAMPLELAYOUT_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/model/Project.h"

namespace canvo {
namespace project {
class Project;
}
namespace sdf {
namespace model {
class Model;
}
} // namespace sdf
} // namespace canvo

namespace examples {

/// Places every block of the subprogram's diagram that has no item yet, left to right in data-flow
/// order: a block's column is the longest chain of connections leading to it (bounded by the
/// number of blocks, so that a feedback loop cannot push it on for ever), its row its place among
/// the blocks of that column in the diagram's order. Blocks are measured as the editor's scene
/// draws them (with connector labels and name), columns are as wide as their widest block, and
/// gaps between columns and blocks leave room for the connections; every point lies on the
/// editor's grid. Then shows every connection that no net shows yet as a net of its own. Throws
/// util::Exception when a connection names an input or output its block does not show. The
/// editor's unit-type registry must be started (canvo::sdf::ActorTypeRegistry::init), or blocks
/// are measured without their pictures.
void layOutDiagram(const boost::shared_ptr<canvo::sdf::model::Model>& model);

/// Writes the example as the editor saves it: the model part (with the protection of every program,
/// see `writeProtection`) and the layout part `md:layout` with one `md:sdf` per subprogram, its
/// blocks placed by `layOutDiagram`, and the main chart's `md:sfc` marked as the current tab, so
/// that the editor opens the chart. The project is read into an editor project from a temporary
/// file first, so that the layout is the editor's own. Needs a QApplication, the type catalogue,
/// the unit library and the device library; errors are util::Exception.
void writeEditorExample(const morlin::model::ProjectPtr& project, const boost::filesystem::path& file);

} // namespace examples

#endif
