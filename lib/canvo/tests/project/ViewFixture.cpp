/*
 * Builds the project view that the tests act on and answers the modal dialogs they open. SetUp
 * loads a copy of the example from the temporary folder, makes it the active project and then
 * creates the view, which owns the project from there on. A modal dialog holds its caller in a
 * nested event loop, so an answer has to be scheduled before the call that opens the dialog.
 * onNextModal does this with a polling timer, and the helpers for message boxes and name dialogs
 * pass their clicks and keys through it.
 */
#include "ViewFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/XmlString.h"

namespace viewtest {

void ViewFixture::SetUp() {
  // The example's diagrams without block items, which the tests place themselves.
  const QByteArray text =
      editortest::withEmptyLayout(editortest::readFile(QStringLiteral(EDITOR_EXAMPLES_DIR "/count_to_100.vtp2")));
  const QString path = folder.path("count_to_100.vtp2");
  editortest::writeFile(path, text);
  project = new canvo::project::Project;
  ASSERT_TRUE(project->createExistingProject(QFileInfo(path)));
  canvo::project::Manager::singleton()->setActiveProject(project);
  view = new canvo::project::View(project);
  view->resize(900, 600);
}

void ViewFixture::TearDown() {
  dropPendingAnswers();
  // The manager lets go of the project first, because deleting the view deletes the project too.
  canvo::project::Manager::singleton()->setActiveProject(nullptr);
  delete view;
  EXPECT_TRUE(project.isNull()) << "the view deletes its project";
}

boost::shared_ptr<canvo::sdf::model::Model> ViewFixture::subprogram(const QString& name) const {
  for (const auto& model : project->sdfModels()) {
    // The null index addresses the diagram itself instead of one of its items, so NameRole gives
    // the subprogram's name. Without a match the result is null.
    if (model->data(canvo::sdf::model::ModelIndex::null, canvo::sdf::model::NameRole).toString() == name) {
      return model;
    }
  }
  return nullptr;
}

boost::shared_ptr<canvo::sdf::model::Model> ViewFixture::addUnused(const QString& name) {
  const auto model =
      morlin::sdf::Model::create(project->morlinProject().get(), util::XmlString(name.toStdString()));
  project->addSDFModel(model);
  return project->getModelController(model);
}

void ViewFixture::showActive() {
  view->show();
  // Without a window manager an X server gives no window the focus: it is asked for, as the
  // editor's main window has it.
  view->activateWindow();
  QApplication::setActiveWindow(view);
  ASSERT_TRUE(QTest::qWaitForWindowActive(view));
}

QColor ViewFixture::iconCentre(int tab) const {
  // The pixel at (8, 8) is the middle of the 16 by 16 picture.
  return view->tabIcon(tab).pixmap(16, 16).toImage().pixelColor(8, 8);
}

QStringList ViewFixture::tabTexts() const {
  QStringList texts;
  for (int i = 0; i < view->count(); ++i) {
    texts.append(view->tabText(i));
  }
  return texts;
}

canvo::sdf::model::ActorItemPtr addBlock(canvo::project::Project& project,
                                         const boost::shared_ptr<canvo::sdf::model::Model>& model, const char* type,
                                         const char* variant, const QPointF& at) {
  const morlin::sdf::ActorTypeId id = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(type));
  for (const auto& device : project.devices()) {
    // The first device that knows the variant gets the block. If none does, the test is marked as
    // failed and the caller receives a null pointer.
    const auto found = project.morlinProject()->actorVariantRegistry()->getAVD(
        model->subprogram(), id, util::XmlString(variant), device->deviceInstance().get());
    if (found) {
      return model->addActorItem(id, at, QSize(-1, -1), device->deviceInstance().get(), found->id(), false);
    }
  }
  ADD_FAILURE() << "no device offers " << type;
  return canvo::sdf::model::ActorItemPtr();
}

namespace {

/// The parent of the answers still waiting for their dialog (kept to the end of the program, past
/// the application object).
QObject& pendingAnswers() {
  static QObject* const holder = new QObject;
  return *holder;
}

} // namespace

void dropPendingAnswers() {
  for (QObject* const answer : pendingAnswers().children()) {
    delete answer;
  }
}

// The timer keeps firing inside the dialog's own event loop, which is how the answer runs while
// the caller is still blocked.
void onNextModal(const std::function<void(QWidget*)>& answer) {
  auto* const timer = new QTimer(&pendingAnswers());
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (QWidget* const modal = QApplication::activeModalWidget()) {
      // Stopped before the answer runs, since the answer may process events and a further timeout
      // would answer twice. The deletion is deferred because this code runs inside the timer's own
      // signal.
      timer->stop();
      timer->deleteLater();
      answer(modal);
    }
  });
  timer->start();
}

// The title and text pointers are written when the box opens, so they must stay valid until then.
void answerMessageBox(int button, QString* title, QString* text) {
  onNextModal([button, title, text](QWidget* modal) {
    auto* const box = qobject_cast<QMessageBox*>(modal);
    ASSERT_TRUE(box);
    if (title) {
      *title = box->windowTitle();
    }
    if (text) {
      *text = box->text();
    }
    QAbstractButton* const answer = box->button(static_cast<QMessageBox::StandardButton>(button));
    ASSERT_TRUE(answer);
    QTest::mouseClick(answer, Qt::LeftButton);
  });
}

void answerNameDialog(const QString& name, bool accept, bool* okEnabled, QString* title, QString* proposed) {
  onNextModal([=](QWidget* modal) {
    auto* const line = modal->findChild<QLineEdit*>();
    auto* const buttons = modal->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(line);
    ASSERT_TRUE(buttons);
    if (title) {
      *title = modal->windowTitle();
    }
    if (proposed) {
      *proposed = line->text();
    }
    // Backspace on the selection empties the line even when the name is empty and keyClicks types
    // nothing.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, name);
    QPushButton* const ok = buttons->button(QDialogButtonBox::Ok);
    // Read after the typing, so it tells whether the dialog accepts this name.
    if (okEnabled) {
      *okEnabled = ok->isEnabled();
    }
    // A refused name leaves OK disabled. Cancel then ends the dialog even if accept is true, so
    // the caller is not left blocked.
    if (accept && ok->isEnabled()) {
      QTest::mouseClick(ok, Qt::LeftButton);
    } else {
      QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    }
  });
}

} // namespace viewtest
