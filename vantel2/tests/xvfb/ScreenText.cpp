#include "ScreenText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace xvfbtest {
namespace {

// English texts of the windows the lessons show that the editor writes itself; none may be read
// back from a German screenshot.
const char* const EditorEnglish[] = {
    "File",           "Edit",
    "View",           "Window",
    "Help",           "Open Example",
    "Save As",        "Recent Projects",
    "Exit",           "Undo",
    "Redo",           "Cut",
    "Copy",           "Paste",
    "Select All",     "Clear Selection",
    "Suspend",        "Terminate",
    "Start all",      "Main program",
    "Subprogram",     "Messages Window",
    "Device Manager", "Magnifier",
    "Zoom in",        "Zoom out",
    "Contents",       "About",
    "Languages",      "Settings",
    "Preferences",    "Properties",
    "Type",           "Value",
    "Last run",       "Add",
    "Remove",         "Rename",
    "Search",         "Inputs",
    "Outputs",        "Internal state",
    "Variables",      "General",
    "Close",          "Toolbar",
    "Upload project", "Import",
    "Export",         "Project",
    "Show Connector", "Tools",
    "Dialogs",        "Opened",
    "Note",           "terminated",
    "Connected",      "Information",
    "Errors",         "Log",
    // The chart editor: its tool bar, a step's menu and list, the question for a new subprogram,
    // the dialog for a new variable.
    "Insert step",    "Go to subprogram",
    "Set timeslice",  "Rename step",
    "alternative branch", "parallel branch",
    "Insert jump",    "Original size",
    "New subprogram", "New Subprogram",
    "Add variable",   "Cancel",
    // A refused entry and a refused connection.
    "Type two or three", "cannot feed",
    "cannot be joined", "connected already",
    // The run's cycle figures in the status bar and the Messages window, its level list.
    "Cycle figures",  "steps",
    "late",           "longest step",
    "mean lateness",  "falls behind",
    "Simulation terminated", "Show",
    "Warnings",       "Details",
    // A block's dialog at the advanced level (the Timer's, the Oscilloscope's).
    "Simple",         "Advanced",
    "Oscilloscope",   "Timer",
    // The robot's windows and blocks of the lessons (the robot plug-in's own texts).
    // "Manipulator" is German as well and so not in the list.
    "Camera",         "Resolution",
    "Frequency",      "Base",
    "World",          "Fit",
    "Clear trail",    "Drive System",
    "Distance Sensor", "Bumper",
    "Constant",       "Robot world",
    "Disable drive system", "Not connected",
};

QString ocrLanguage() {
  static const QString language = [] {
    QProcess list;
    list.start(QStringLiteral("tesseract"), {QStringLiteral("--list-langs")});
    list.waitForFinished(30000);
    return QString::fromUtf8(list.readAllStandardOutput())
                   .contains(QRegularExpression(QStringLiteral("^deu$"), QRegularExpression::MultilineOption))
               ? QStringLiteral("deu")
               : QStringLiteral("eng");
  }();
  return language;
}

} // namespace

// It reads a copy twice the size on a white margin: the screen's small text and a line at the
// picture's edge (the menu bar) are read far more reliably so.
QString readBack(const QString& png) {
  const QImage shown(png);
  QImage large(shown.size() * 2 + QSize(80, 80), QImage::Format_RGB32);
  large.fill(Qt::white);
  {
    QPainter painter(&large);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(40, 40), shown.size() * 2), shown);
  }
  QTemporaryDir work;
  const QString input = work.filePath(QStringLiteral("large.png"));
  EXPECT_TRUE(large.save(input));
  QProcess ocr;
  // Tesseract's OpenMP threads spin while they wait for each other: beside a busy test run one
  // small picture took minutes instead of a fraction of a second. One thread reads it at once.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
  ocr.setProcessEnvironment(environment);
  ocr.start(QStringLiteral("tesseract"), {input, QStringLiteral("stdout"), QStringLiteral("-l"), ocrLanguage()});
  if (!ocr.waitForFinished(120000)) {
    ADD_FAILURE() << "tesseract did not finish on " << png.toStdString();
    return QString();
  }
  const QString text = QString::fromUtf8(ocr.readAllStandardOutput());
  QFile kept(QFileInfo(png).path() + QLatin1Char('/') + QFileInfo(png).completeBaseName() + QStringLiteral(".txt"));
  if (kept.open(QIODevice::WriteOnly)) {
    kept.write(text.toUtf8());
  }
  return text;
}

QStringList englishIn(QString text) {
  // The product's name ("ROVALO ® View") stays as it is in every language.
  text.remove(QRegularExpression(QStringLiteral("rovalo\\W{0,4}(\\d\\W{0,2})?view"),
                                 QRegularExpression::CaseInsensitiveOption));
  QStringList found;
  for (const char* english : EditorEnglish) {
    const QRegularExpression word(QStringLiteral("(?<![\\w&])") +
                                  QRegularExpression::escape(QString::fromUtf8(english)) + QStringLiteral("(?!\\w)"));
    if (word.match(text).hasMatch()) {
      found << QString::fromUtf8(english);
    }
  }
  return found;
}

QString shotPath(const QString& name) {
  QDir().mkpath(QStringLiteral(VANTEL2_TEST_ARTEFACTS));
  return QStringLiteral(VANTEL2_TEST_ARTEFACTS "/%1.png").arg(name);
}

QStringList keepAndRead(const QString& name, QWidget* widget) {
  QApplication::processEvents();
  QScreen* const screen = QGuiApplication::primaryScreen();
  const QPixmap picture = widget ? screen->grabWindow(widget->winId()) : screen->grabWindow(0);
  const QString path = shotPath(name);
  EXPECT_TRUE(picture.save(path)) << path.toStdString();
  return englishIn(readBack(path));
}

} // namespace xvfbtest
