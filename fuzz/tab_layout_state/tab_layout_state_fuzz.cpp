// The dock layout of a subprogram tab as read from a project file: the input is the saved layout
// state, restored into an open tab with two floating dialogs and into a tab built from it. The
// tab keeps its diagram, no dialog comes or goes, and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QDockWidget>

#include <boost/filesystem/path.hpp>

#include "FuzzQtApplication.h"
#include "FuzzSetup.h"
#include "canvo/project/Project.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/View.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"

namespace {

void addDialog(canvo::project::SDFView* tab, const char* name) {
  auto* const dialog = new QDockWidget(QString::fromLatin1(name), tab);
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setAllowedAreas(Qt::NoDockWidgetArea);
  tab->addDockWidget(Qt::BottomDockWidgetArea, dialog);
  dialog->setFloating(true);
}

void check(canvo::project::SDFView* tab, int dialogs) {
  if (!tab || !tab->centralWidget() || !tab->diagramView()) {
    fuzz::fail("a restored layout lost the diagram");
  }
  if (tab->dialogs().size() != dialogs) {
    fuzz::fail("a restored layout made dialogs come or go");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static canvo::project::View* view = [] {
    fuzz::qtApplication();
    fuzz::FuzzSetup::instance();
    util::DeprecatedTypeMap::init();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(VANTEL_UNITS_DIR);
    tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                  tessil::Log::VerbosityAlways);
    auto* const project = new canvo::project::Project;
    project->createPlainProject();
    // The view owns the project; both live as long as the process.
    return new canvo::project::View(project);
  }();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
  const auto subprogram = *view->project()->morlinProject()->getSDFModelsBegin();
  const auto model = view->project()->getModelController(subprogram);

  view->on_raiseView(subprogram, true);
  canvo::project::SDFView* tab = view->sdfView(model);
  addDialog(tab, "first");
  addDialog(tab, "second");
  tab->restoreState(bytes, 0);
  check(tab, 2);

  // A tab built from the layout.
  view->removeSDFView(model);
  model->setViewLayoutData(bytes);
  view->on_raiseView(subprogram, true);
  check(view->sdfView(model), 0);
  view->removeSDFView(model);
  return 0;
}
