// The editor's dialogs with German chosen, at the size they open with: every label, button, box
// title and list shows its whole German text, nothing is cut off. Their pictures go to
// test-artefacts/canvo as german_dialog_<name>.png.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <gtest/gtest.h>

#include "../project/EditorTestSupport.h"
#include "canvo/gui/CreateVariableDialog.h"
#include "canvo/gui/RenameDialog.h"
#include "canvo/gui/TimeSliceDialog.h"
#include "canvo/gui/option/Dialog.h"
#include "canvo/project/Project.h"
#include "canvo/project/exportdialogs/PdfPsExportDialog.h"
#include "canvo/project/settings/SettingsDialog.h"
#include "tyk/qt/exportdialogs/ImgExportDialog.h"

namespace {

using editortest::cutTexts;

// A factory instead of a finished dialog, so that each one is built in the loop, after the
// translators are installed. The name goes into the failure trace and the picture's file name, and
// the caller owns what make returns.
struct Case {
  const char* name;
  std::function<QDialog*()> make;
};

TEST(GermanDialogsTest, EveryTextFitsAtTheSizeTheDialogOpensWith) {
  // The application keeps only pointers to installed translators, so this vector has to hold them
  // until they are removed.
  std::vector<std::unique_ptr<QTranslator>> translators;
  for (const QString& file :
       {QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_de.qm"), QStringLiteral(EDITOR_TRANSLATIONS_DIR "/tyk_qt_de.qm"),
        QStringLiteral(EDITOR_TRANSLATIONS_DIR "/tyk_qt_widgets_de.qm"),
        QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")}) {
    translators.emplace_back(new QTranslator);
    ASSERT_TRUE(translators.back()->load(file)) << file.toStdString();
    QCoreApplication::installTranslator(translators.back().get());
  }
  // The project and the action are captured by reference and must outlive the dialogs made from
  // them.
  canvo::project::Project project;
  project.createPlainProject();
  QAction preferences(nullptr);
  const std::vector<Case> cases = {
      {"time_slice", [] { return new canvo::gui::TimeSliceDialog(nullptr, 0.01); }},
      {"create_variable", [] { return new canvo::gui::CreateVariableDialog(nullptr, nullptr); }},
      {"new_subprogram", [] { return new canvo::gui::RenameDialog(nullptr, true, QStringLiteral("Drive"), nullptr); }},
      {"rename_subprogram",
       [] { return new canvo::gui::RenameDialog(nullptr, false, QStringLiteral("Drive"), nullptr); }},
      {"export_project", [] { return new canvo::project::exportdialogs::PdfPsExportDialog(true); }},
      {"export_program", [] { return new canvo::project::exportdialogs::PdfPsExportDialog(false); }},
      {"export_image", [] { return new tyk::qt::exportdialogs::ImgExportDialog(true, true); }},
      {"project_settings", [&project] { return new canvo::project::settings::SettingsDialog(&project, nullptr); }},
      {"preferences", [&preferences] { return new canvo::gui::option::Dialog(nullptr, &preferences); }},
  };
  // Saving a picture does not create missing folders, so the path is made first.
  QDir().mkpath(QStringLiteral(EDITOR_INSTALL_DIR "/test-artefacts/canvo"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QDialog> dialog(c.make());
    // No resize comes before this, so the dialog takes its own opening size; the pending events
    // then finish the layout before anything is measured.
    dialog->show();
    QApplication::processEvents();
    // Comparing with an empty list makes a failure print the texts that are cut, and the loop
    // still goes on to the other dialogs.
    EXPECT_EQ(std::vector<std::string>(), cutTexts(*dialog));
    EXPECT_TRUE(
        dialog->grab().save(QStringLiteral(EDITOR_INSTALL_DIR "/test-artefacts/canvo/german_dialog_%1.png").arg(c.name)));
    // Hidden and not closed: the preferences dialog is deleted after a close, as OptionDialogTest
    // shows, and the unique_ptr would then delete it again.
    dialog->hide();
  }
  // Other tests in the same process expect the English texts, such as the title "Preferences".
  for (const auto& translator : translators) {
    QCoreApplication::removeTranslator(translator.get());
  }
}

} // namespace
