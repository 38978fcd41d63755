// The Preferences dialog: its title, and the action that opened it disabled while it exists.
#include <QAction>
#include <QPointer>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "canvo/gui/option/Dialog.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/tests/WaitFor.h"

TEST(OptionDialogTest, PreferencesKeepsItsActionDisabledWhileOpen) {
  // The dialog keeps its geometry in the settings: a file of the test's own.
  QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelTests"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QAction action(nullptr);
  QPointer<canvo::gui::option::Dialog> dialog(new canvo::gui::option::Dialog(nullptr, &action));
  EXPECT_EQ(dialog->windowTitle(), "Preferences");
  EXPECT_FALSE(action.isEnabled());
  dialog->setWindowTitle("something else");
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  EXPECT_EQ(dialog->windowTitle(), "Preferences");
  dialog->show();
  dialog->close();
  ASSERT_WAIT_TRUE(dialog.isNull());
  EXPECT_TRUE(action.isEnabled());
}
