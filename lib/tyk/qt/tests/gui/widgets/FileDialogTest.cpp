// Qt's own file chooser in German, opened as the editor and the block dialogs open it: the titles
// of its detail list's columns ("Änderungsdatum" the longest) are whole, not cut to "Änderungsdat…".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/FileDialog.h"

using tyk::qt::gui::widgets::FileDialog;

namespace {

/// The columns whose title is cut, as "title: shown width < needed width", and the columns that
/// run past the list's right edge.
QStringList cutColumns(const QTreeView& list) {
  const QHeaderView& header = *list.header();
  QStringList cut;
  for (int section = 0; section < header.count(); ++section) {
    if (!header.isSectionHidden(section) && header.sectionSize(section) < header.sectionSizeHint(section)) {
      cut << QStringLiteral("%1: %2 < %3")
                 .arg(header.model()->headerData(section, Qt::Horizontal).toString())
                 .arg(header.sectionSize(section))
                 .arg(header.sectionSizeHint(section));
    }
    if (!header.isSectionHidden(section) &&
        header.sectionViewportPosition(section) + header.sectionSize(section) > list.viewport()->width()) {
      cut << QStringLiteral("%1 past the edge")
                 .arg(header.model()->headerData(section, Qt::Horizontal).toString());
    }
  }
  return cut;
}

/// What the chooser showed: its column titles and the cut ones.
struct Seen {
  bool opened = false;
  QStringList titles;
  QStringList cut;
};

/// Looks at the next modal chooser once its columns are laid out, keeps its picture and closes it.
void lookAtChooser(Seen* seen, const QString& picture) {
  QTimer::singleShot(0, [=] {
    QFileDialog* box = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
              return box && box->isVisible();
            },
            5000)) {
      return;
    }
    seen->opened = true;
    QPointer<QFileDialog> guard(box);
    auto* const list = box->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list) {
      // The columns get their widths once the dialog is laid out; a cut title stays cut.
      static_cast<void>(QTest::qWaitFor([&] { return cutColumns(*list).isEmpty(); }, 1000));
      const QHeaderView& header = *list->header();
      for (int section = 0; section < header.count(); ++section) {
        seen->titles << header.model()->headerData(section, Qt::Horizontal).toString();
      }
      seen->cut = cutColumns(*list);
      QDir().mkpath(QStringLiteral(TYK_QT_TEST_ARTEFACTS));
      box->grab().save(QStringLiteral(TYK_QT_TEST_ARTEFACTS "/") + picture + QStringLiteral(".png"));
    }
    if (guard) {
      guard->reject();
    }
  });
}

struct ChooserCase {
  const char* name;
  std::function<void(const QString& folder)> open;
};

class FileDialogTest : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(FileDialogTest, TheGermanColumnTitlesAreWhole) {
  QTranslator qt;
  ASSERT_TRUE(qt.load(QStringLiteral("qtbase_de"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
      << "Qt's German catalogue (qttranslations5-l10n)";
  QApplication::installTranslator(&qt);
  QTemporaryDir folder;
  QFile file(QDir(folder.path()).filePath(QStringLiteral("Messwerte.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  Seen seen;
  lookAtChooser(&seen, QStringLiteral("file_dialog_de_") + QLatin1String(GetParam().name));
  GetParam().open(folder.path());
  QApplication::removeTranslator(&qt);
  ASSERT_TRUE(seen.opened);
  EXPECT_TRUE(seen.titles.contains(QStringLiteral("Änderungsdatum"))) << seen.titles.join(", ").toStdString();
  EXPECT_TRUE(seen.cut.isEmpty()) << seen.cut.join("; ").toStdString();
}

const ChooserCase Choosers[] = {
    {"open",
     [](const QString& folder) { FileDialog::openFileName(nullptr, QStringLiteral("Öffnen"), folder); }},
    {"open_several",
     [](const QString& folder) {
       FileDialog::openFileNames(nullptr, QStringLiteral("Bilder wählen"), folder);
     }},
    {"save",
     [](const QString& folder) {
       FileDialog::saveFileName(nullptr, QStringLiteral("Speichern"), QDir(folder).filePath("neu.txt"));
     }},
    {"folder",
     [](const QString& folder) {
       FileDialog::existingDirectory(nullptr, QStringLiteral("Ordner wählen"), folder);
     }},
};

INSTANTIATE_TEST_SUITE_P(Choosers, FileDialogTest, ::testing::ValuesIn(Choosers),
                         [](const ::testing::TestParamInfo<ChooserCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace
