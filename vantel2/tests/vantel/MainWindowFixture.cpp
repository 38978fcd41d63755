#include "MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QDialog>
#include <QMessageBox>
#include <QSettings>

#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tyk/qt/log/Log.h"
#include "vantel/MainWindow.h"
#include "vantel/toolbar/Bar.h"

namespace mainwindowtest {

ScriptedFileDialogs::Answer ScriptedFileDialogs::next() {
  if (_answers->empty()) {
    return Answer();
  }
  const Answer answer = _answers->front();
  _answers->erase(_answers->begin());
  return answer;
}

QString ScriptedFileDialogs::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                          const QString& filter) {
  FileQuestion question;
  question.caption = caption;
  question.start = folder;
  question.filters = QStringList(filter);
  question.hadParent = parent != nullptr;
  _questions->push_back(question);
  return next().name;
}

QString ScriptedFileDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                                          const QStringList& filters, QString* selectedFilter,
                                          const QString& defaultSuffix) {
  FileQuestion question;
  question.caption = caption;
  question.start = proposed;
  question.filters = filters;
  question.preselected = selectedFilter ? *selectedFilter : QString();
  question.defaultSuffix = defaultSuffix;
  question.hadParent = parent != nullptr;
  _questions->push_back(question);
  const Answer answer = next();
  if (selectedFilter && !answer.filter.isEmpty()) {
    *selectedFilter = answer.filter;
  }
  return answer.name;
}

ModalAnswerer::ModalAnswerer(int button, std::function<bool(QWidget*)> other)
    : _button(button), _other(std::move(other)) {
  _timer.setInterval(5);
  QObject::connect(&_timer, &QTimer::timeout, [this] {
    QWidget* const modal = QApplication::activeModalWidget();
    if (!modal) {
      return;
    }
    if (auto* const box = qobject_cast<QMessageBox*>(modal)) {
      const ShownBox shown{box->windowTitle(), box->text(), box->informativeText()};
      // A box waits for its condition at most 15 s, so that a test fails instead of hanging.
      if (!_waiting.isValid()) {
        _waiting.start();
      }
      if (_ready && !_ready(shown) && _waiting.elapsed() < 15000) {
        return;
      }
      _waiting.invalidate();
      _boxes.push_back(shown);
      QAbstractButton* const button = box->button(static_cast<QMessageBox::StandardButton>(_button));
      if (button) {
        button->click();
      } else {
        box->reject();
      }
      return;
    }
    ++_others;
    if (!_other || !_other(modal)) {
      if (auto* const dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
    }
  });
  _timer.start();
}

ModalAnswerer::~ModalAnswerer() { _timer.stop(); }

MessagesFeed::MessagesFeed()
    : _id(tessil::Log::registerReceiver(
          [](tessil::Log::LogMessageVerbosity verbosity, const std::string& line) {
            if (tyk::qt::log::Log* const log = tyk::qt::log::Log::singleton()) {
              log->postLog(QString::fromStdString(line), verbosity);
            }
          },
          tessil::Log::VerbosityAlways)) {}

MessagesFeed::~MessagesFeed() { tessil::Log::unregisterReceiver(_id); }

namespace {

// The settings the window reads and writes; the tests after these start without them again.
void clearSettings() {
  QSettings settings;
  for (const char* key :
       {"MainWindow", "loadDirectory", "importLoadDirectory", "Export", "forming", "fileHistory", "Log"}) {
    settings.remove(QString::fromLatin1(key));
  }
}

} // namespace

void MainWindowFixture::SetUp() {
  ASSERT_TRUE(_folder.isValid());
  if (!tyk::qt::log::Log::singleton()) {
    tyk::qt::log::Log::init(true);
  }
  clearSettings();
  _displayActions.reset(new editortest::DisplayActionsGuard);
}

void MainWindowFixture::TearDown() {
  if (window) {
    // Nothing left to save: the close must not ask.
    window->setWindowModified(false);
    delete window;
    window = nullptr;
  }
  QApplication::processEvents();
  _displayActions.reset();
  clearSettings();
}

vantel::MainWindow* MainWindowFixture::makeWindow() {
  window = new vantel::MainWindow;
  window->setFileDialogs(std::unique_ptr<vantel::FileDialogs>(new ScriptedFileDialogs(&answers, &questions)));
  return window;
}

MainWindowFixture::RobotControl MainWindowFixture::robotControl() const {
  RobotControl control;
  vantel::toolbar::Bar* const bar = window ? window->toolBar() : nullptr;
  QWidget* const widget = bar && bar->rovaloToolbar() ? bar->widgetForAction(bar->rovaloToolbar()) : nullptr;
  if (widget) {
    control.field = widget->findChild<QComboBox*>();
    control.button = widget->findChild<QToolButton*>(QStringLiteral("TYK GmbH Rovalo ConnectButton"));
  }
  return control;
}

QString MainWindowFixture::writeProject(const QString& name) {
  canvo::project::Project source;
  source.createPlainProject();
  source.addInitialDeviceInstance(util::XmlString(vantel::MainWindow::RovaloDeviceId));
  const auto model = source.morlinProject();
  model->addSDFModel(morlin::sdf::Model::create(model.get(), util::XmlString("Imported")));
  const QString file = path(name);
  EXPECT_TRUE(source.saveAs(QFileInfo(file)));
  return file;
}

} // namespace mainwindowtest
