#ifndef EXAMPLES_TOOLS_EXAMPLEPROJECTS_H
#define EXAMPLES_TOOLS_EXAMPLEPROJECTS_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/model/Project.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace examples {

/// One example project of the examples/ folder: its file name, how it is built and the values its
/// global variables hold when its chart has run to its end, up to `tolerance` (a robot's pose is
/// measured, not computed). An example without such values promises an outcome of a run in real
/// time (a pose reached, a file written, values read by a client), which its interpreter test
/// checks.
struct ExampleProject {
  std::string fileName;
  std::function<morlin::model::ProjectPtr()> build;
  std::map<std::string, float> finalValues;
  float tolerance = 0.0f;
};

/// Every example project, in file name order. Building one needs the type catalogue, the unit
/// library and the device library loaded.
const std::vector<ExampleProject>& exampleProjects();
/// The examples with final values.
std::vector<ExampleProject> examplesWithFinalValues();

/// Writes an example project's model part as the project file writer does, with the protection of
/// every program written out (see `writeProtection`). The file has no layout part; the editor's
/// form with it is written by `writeEditorExample` (ExampleLayout.h).
void writeExample(const morlin::model::ProjectPtr& project, const boost::filesystem::path& file);

/// Writes the protection of every program of the document's model part (the `md:sdf` and `md:sfc`
/// children of the root's `md:sdfs` and `md:sfcs`) even when it is 0: a program without it makes
/// the reader warn, and the examples load without a warning. The layout part is left alone.
void writeProtection(XERCES_CPP_NAMESPACE::DOMDocument* document);

} // namespace examples

#endif
