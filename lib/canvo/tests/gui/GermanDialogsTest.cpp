// The editor's dialogs with German chosen, at the size they open with: every label, button, box
// title and list shows its whole German text, nothing is cut off. Their pictures go to
// test-artefacts/canvo as german_dialog_<name>.png.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>

#include <gtest/gtest.h>

#include "canvo/gui/CreateVariableDialog.h"
#include "canvo/gui/RenameDialog.h"
#include "canvo/gui/TimeSliceDialog.h"
#include "canvo/gui/option/Dialog.h"
#include "canvo/project/Project.h"
#include "canvo/project/exportdialogs/PdfPsExportDialog.h"
#include "canvo/project/settings/SettingsDialog.h"
#include "tyk/qt/exportdialogs/ImgExportDialog.h"

namespace {

/// The widgets of the dialog whose text does not fit their width, each as "kind: text".
std::vector<std::string> cutTexts(const QDialog& dialog) {
  std::vector<std::string> cut;
  const auto note = [&cut](const char* kind, const QString& text) {
    cut.push_back(std::string(kind) + ": " + text.toStdString());
  };
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty() &&
        label->sizeHint().width() > label->width()) {
      note("label", label->text());
    }
  }
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    if (button->isVisible() && !button->text().isEmpty() && button->sizeHint().width() > button->width()) {
      note("button", button->text());
    }
  }
  for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
    if (box->isVisible() && box->fontMetrics().horizontalAdvance(box->title()) + 16 > box->width()) {
      note("box", box->title());
    }
  }
  for (const QComboBox* list : dialog.findChildren<QComboBox*>()) {
    if (list->isVisible() && !list->isEditable() && list->minimumSizeHint().width() > list->width()) {
      note("list", list->currentText());
    }
  }
  return cut;
}

struct Case {
  const char* name;
  std::function<QDialog*()> make;
};

TEST(GermanDialogsTest, EveryTextFitsAtTheSizeTheDialogOpensWith) {
  std::vector<std::unique_ptr<QTranslator>> translators;
  for (const QString& file :
       {QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_de.qm"), QStringLiteral(EDITOR_TRANSLATIONS_DIR "/tyk_qt_de.qm"),
        QStringLiteral(EDITOR_TRANSLATIONS_DIR "/tyk_qt_widgets_de.qm"),
        QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")}) {
    translators.emplace_back(new QTranslator);
    ASSERT_TRUE(translators.back()->load(file)) << file.toStdString();
    QCoreApplication::installTranslator(translators.back().get());
  }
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
  QDir().mkpath(QStringLiteral(EDITOR_INSTALL_DIR "/test-artefacts/canvo"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QDialog> dialog(c.make());
    dialog->show();
    QApplication::processEvents();
    EXPECT_EQ(std::vector<std::string>(), cutTexts(*dialog));
    EXPECT_TRUE(
        dialog->grab().save(QStringLiteral(EDITOR_INSTALL_DIR "/test-artefacts/canvo/german_dialog_%1.png").arg(c.name)));
    dialog->hide();
  }
  for (const auto& translator : translators) {
    QCoreApplication::removeTranslator(translator.get());
  }
}

} // namespace
