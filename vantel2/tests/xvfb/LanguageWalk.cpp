#include "LanguageWalk.h"

#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include "EditorTestSupport.h"
#include "ScreenText.h"
#include "tyk/qt/log/Log.h"
#include "vantel/MainWindow.h"

namespace mainwindowtest {

QString translated(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

void LanguageWalk::SetUp() {
  DiagramWindowFixture::SetUp();
  if (tyk::qt::log::Log* const log = tyk::qt::log::Log::singleton()) {
    log->clear();
  }
  if (german()) {
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(QStringLiteral("de")));
  }
}

void LanguageWalk::TearDown() {
  for (const QString& file : _toRead) {
    EXPECT_EQ("", xvfbtest::englishIn(xvfbtest::readBack(xvfbtest::shotPath(file))).join(", ").toStdString())
        << file.toStdString();
  }
  DiagramWindowFixture::TearDown();
}

bool LanguageWalk::german() const { return QLatin1String(GetParam()) == QLatin1String("de"); }

QString LanguageWalk::shotName(const QString& name) const {
  return german() ? QStringLiteral("lesson_de_") + QString(name).remove(QRegularExpression(QStringLiteral("^lesson_")))
                  : name;
}

void LanguageWalk::look(const QString& name, QWidget* shown) {
  QWidget* const of = shown ? shown : window;
  const QString file = shotName(name);
  // A view lays out its new rows on a zero timer and paints them on the update request that
  // follows: the events of a few rounds, so that the picture shows what the widgets hold.
  for (int round = 0; round < 3; ++round) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
  EXPECT_TRUE(of->screen()->grabWindow(of->winId()).save(xvfbtest::shotPath(file))) << file.toStdString();
  if (german()) {
    EXPECT_EQ(std::vector<std::string>(), editortest::cutTexts(*of)) << file.toStdString();
    _toRead << file;
  }
}

std::string languageName(const ::testing::TestParamInfo<const char*>& info) {
  return std::string(info.param) == "de" ? "German" : "English";
}

} // namespace mainwindowtest
