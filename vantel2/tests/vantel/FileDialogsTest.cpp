// The real file dialogs of the window's commands, driven as a person would: a name typed into Qt's
// own dialog and accepted.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "vantel/FileDialogs.h"
#include "vantel/MainWindow.h"

namespace {

// Types the name into the next modal file dialog and accepts it; `filter` picks a name filter first.
void typeIntoNextFileDialog(const QString& name, const QString& filter) {
  auto* const timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, name, filter] {
    auto* const dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    if (!filter.isEmpty()) {
      dialog->selectNameFilter(filter);
    }
    auto* const edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit);
    edit->clear();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
  });
  timer->start();
}

TEST(FileDialogsTest, ATypedNameWithoutSuffixGetsTheDefaultSuffixBeforeTheDialogCloses) {
  QTemporaryDir folder;
  const QStringList filters = vantel::MainWindow::saveFilters();
  QString filter = filters.first();
  typeIntoNextFileDialog(QStringLiteral("typed"), filters.at(1));
  vantel::FileDialogs dialogs;
  const QString name = dialogs.saveFileName(nullptr, QStringLiteral("Save Project As"), folder.path(),
                                            filters, &filter, "vtpx");
  EXPECT_EQ(name.toStdString(), folder.filePath("typed.vtpx").toStdString());
  EXPECT_EQ(filter, filters.at(1)) << "the filter in use is reported";
}

TEST(FileDialogsTest, ANameWithItsOwnSuffixKeepsIt) {
  QTemporaryDir folder;
  const QStringList filters = vantel::MainWindow::saveFilters();
  QString filter = filters.first();
  typeIntoNextFileDialog(QStringLiteral("plain.vtp2"), QString());
  vantel::FileDialogs dialogs;
  const QString name = dialogs.saveFileName(nullptr, QStringLiteral("Save Project As"), folder.path(),
                                            filters, &filter, "vtpx");
  EXPECT_EQ(name.toStdString(), folder.filePath("plain.vtp2").toStdString());
}

} // namespace
