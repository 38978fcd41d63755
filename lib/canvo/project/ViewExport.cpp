// The view's export commands: programs and projects to PDF or PostScript pages, programs to images.
#include <algorithm>

#include <QImageWriter>
#include <QMessageBox>

#include "canvo/project/ProgramExporter.h"
#include "canvo/project/Project.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/SFCView.h"
#include "canvo/project/View.h"
#include "canvo/project/exportdialogs/PdfPsExportDialog.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sfc/schematic/Model.h"
#include "tyk/qt/exportdialogs/ImgExportDialog.h"

namespace canvo {
namespace project {

namespace {

// Copies the choices out of the dialog as plain values; both PDF exports call it after the dialog
// was accepted and while it still exists.
ProgramExporter::Options options(const exportdialogs::PdfPsExportDialog& dialog) {
  ProgramExporter::Options chosen;
  chosen.resolution = dialog.resolution();
  chosen.paperSize = dialog.paperSize();
  chosen.fullPage = dialog.fullPage();
  return chosen;
}

} // namespace

void View::exportProgramToPdfPs(const QString& fileName) {
  QGraphicsScene* const scene = currentScene();
  // Tested before the options dialog opens, so the user is not asked for page settings that would
  // go unused.
  if (ProgramExporter::isEmpty(scene)) {
    QMessageBox::information(this, tr("Empty program"),
                             tr("The program is empty and therefore cannot be exported to PDF format."),
                             QMessageBox::Ok);
    return;
  }
  exportdialogs::PdfPsExportDialog dialog(false, this);
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  ProgramExporter::Page page;
  page.scene = scene;
  if (!ProgramExporter::writePdfPs(fileName, {page}, options(dialog))) {
    QMessageBox::warning(this, tr("Error"), tr("The file could not be saved."), QMessageBox::Ok);
  }
}

void View::exportProjectToPdfPs(const QString& fileName) {
  // The cast gives null when there is no tab 0 or it holds something other than a chart view; the
  // export then ends without a message.
  auto* const chart = qobject_cast<SFCView*>(widget(0));
  if (!_project || !chart) {
    return;
  }
  exportdialogs::PdfPsExportDialog dialog(true, this);
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }

  // The loop below switches and opens tabs, so the current tab, the layout flag and the raise
  // setting are noted first and put back at the end.
  QWidget* const current = currentWidget();
  const bool layoutModified = _project->isLayoutModified();
  // The subprograms' tabs are opened and raised even while the view otherwise keeps its tabs.
  const bool raise = _raiseTabOnModelChange;
  _raiseTabOnModelChange = true;
  QList<boost::shared_ptr<sdf::model::Model>> opened;

  QList<ProgramExporter::Page> pages;
  ProgramExporter::Page mainPage;
  mainPage.scene = chart->model().get();
  mainPage.captioned = true;
  mainPage.caption =
      _project->sfcModel()->data(sfc::model::ModelIndex::null, sfc::model::NameRole).toString();
  // The main program is the first page even when it is empty; only subprograms are tested for
  // content.
  pages.append(mainPage);

  QList<boost::shared_ptr<sdf::model::Model>> subprograms = _project->sdfModels();
  // Sorts the local list by name, which leaves the project's own order alone; subprograms that
  // compare equal keep their relative order.
  std::stable_sort(subprograms.begin(), subprograms.end(), &sdf::model::Model::nameLessThan);
  for (const boost::shared_ptr<sdf::model::Model>& subprogram : subprograms) {
    if (ProgramExporter::isEmpty(*subprogram)) {
      continue;
    }
    // Has to be asked before the tab is raised, since afterwards the subprogram would have a tab
    // either way. If A and C of A, B and C are already open, only B is noted and closed again
    // later.
    if (getTab(subprogram) < 0) {
      opened.append(subprogram);
    }
    on_raiseView(subprogram->subprogram(), true);
    SDFView* const tab = sdfView(subprogram);
    if (!tab) {
      continue;
    }
    ProgramExporter::Page page;
    // The page takes a bare pointer from the tab's scene, which is why each subprogram needs an
    // open tab until the file is written.
    page.scene = tab->model().get();
    page.captioned = true;
    page.caption = subprogram->data(sdf::model::ModelIndex::null, sdf::model::NameRole).toString();
    pages.append(page);
  }

  // Must come before the opened tabs are removed, because the pages still point to their scenes.
  // The result is kept rather than reported at once, so a failed write also goes through the
  // restoring steps below.
  const bool written = ProgramExporter::writePdfPs(fileName, pages, options(dialog));

  for (const boost::shared_ptr<sdf::model::Model>& subprogram : opened) {
    removeSDFView(subprogram);
  }
  // indexOf() gives -1 if the widget is no longer one of the tabs, and the selection is then left
  // as it is.
  if (indexOf(current) >= 0) {
    setCurrentWidget(current);
  }
  _raiseTabOnModelChange = raise;
  // Comes after the tabs are removed, as removeSDFView() marks the layout modified: a project
  // whose flag was false before the export has it false again afterwards.
  _project->setLayoutModified(layoutModified);

  if (!written) {
    QMessageBox::warning(this, tr("Error"), tr("The file could not be saved."), QMessageBox::Ok);
  }
}

void View::exportProgramToImage(const QString& fileName) {
  QGraphicsScene* const scene = currentScene();
  if (ProgramExporter::isEmpty(scene)) {
    QMessageBox::information(this, tr("Empty program"),
                             tr("The program is empty and therefore cannot be exported to an image."),
                             QMessageBox::Ok);
    return;
  }
  QImageWriter writer(fileName, QByteArray());
  // A false result ends the export without a message; only a failed write is reported.
  if (!tyk::qt::exportdialogs::ImgExportDialog::setupWriter(&writer, nullptr)) {
    return;
  }
  if (!ProgramExporter::writeImage(scene, &writer, fileName)) {
    QMessageBox::warning(this, tr("Error"), tr("The image file could not be saved."), QMessageBox::Ok);
  }
}

} // namespace project
} // namespace canvo
