#ifndef VANTEL2_TESTS_XVFB_DIAGRAMWINDOWFIXTURE_H
#define VANTEL2_TESTS_XVFB_DIAGRAMWINDOWFIXTURE_H

#include <functional>

#include <QMessageBox>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include "MainWindowFixture.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"

class QAction;
class QLineEdit;
class QPoint;

namespace plugin {
namespace gui {
namespace widgets {
class ValueEdit;
} // namespace widgets
} // namespace gui
} // namespace plugin

namespace canvo {
namespace project {
class Device;
class Project;
} // namespace project
namespace sdf {
namespace schematic {
class Model;
class View;
} // namespace schematic
} // namespace sdf
} // namespace canvo

namespace examples {
class ProjectBuilder;
}

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
} // namespace morlin

namespace mainwindowtest {

/// The main window with a diagram tab that the helpers act on as a user does: blocks dropped from
/// the component library, values typed into their bodies, ports joined by two clicks, the robot
/// connected through the tool bar. No error box may come up; a run still going is stopped.
class DiagramWindowFixture : public MainWindowFixture {
protected:
  void TearDown() override;

  /// Opens a saved project with the robot and an empty diagram "Drive" that a chart step runs until
  /// the run is stopped, and shows the diagram's tab.
  void openDriveProject();
  /// Makes the window on a new project at the top left of the screen, 1000 × 740, shown: `project`
  /// is the new project and `robot` its robot.
  void showNewProjectWindow();
  /// Presses the action's button on the main window's tool bar.
  void press(QAction* action);
  /// The value the running program has at the block's output.
  float portValue(const canvo::sdf::model::ActorItemPtr& block, const char* port) const;

  /// Writes the built project as `fileName` in the fixture's folder, opens it in a new window of
  /// the default test size at the screen's corner, shows the diagram's tab and finds the robot.
  void openBuilt(examples::ProjectBuilder& builder, const QString& fileName, const QString& diagram);
  /// Makes the diagram's tab current and the diagram the one the helpers below act on.
  void showDiagram(const canvo::sdf::model::ModelPtr& diagram);
  /// The editor model of the project's subprogram of that name, null without one.
  canvo::sdf::model::ModelPtr subprogram(const QString& name) const;

  /// Drops a block of the device's variant at the scene point, through the scene's drop path that
  /// the view takes for a drag from the component library.
  canvo::sdf::model::ActorItemPtr drop(const char* type, const char* name,
                                       morlin::device::model::DeviceInstance* device, const QPointF& at);
  morlin::device::model::DeviceInstance* generic() const;

  QPoint at(const QPointF& scenePoint) const;
  QPointF portOf(const canvo::sdf::model::ActorItemPtr& block, const char* name, bool output) const;
  QPointF bodyOf(const canvo::sdf::model::ActorItemPtr& block) const;
  void moveTo(const QPointF& p, Qt::MouseButtons buttons = Qt::NoButton);
  void click(const QPointF& p);
  /// Joins the output to the input with a click on each port.
  void join(const canvo::sdf::model::ActorItemPtr& from, const char* output,
            const canvo::sdf::model::ActorItemPtr& to, const char* input);
  /// Joins the output to the input with one drag: a press on the output's port, the release on the
  /// input's.
  void joinByDrag(const canvo::sdf::model::ActorItemPtr& from, const char* output,
                  const canvo::sdf::model::ActorItemPtr& to, const char* input);
  /// The line a value editor types into: its page, or the spin box's line.
  static QLineEdit* lineOf(const plugin::gui::widgets::ValueEdit* edit);
  /// The field the block's body shows.
  QLineEdit* field(const canvo::sdf::model::ActorItemPtr& block) const;
  /// A click into the block's field, which selects its whole text, the keys typed over it and
  /// Return.
  void typeInto(const canvo::sdf::model::ActorItemPtr& block, const QString& text);
  /// The editor's language chosen as the Languages menu chooses it ("de", "en"), the build tree's
  /// translations loaded first; the fixture goes back to English after the test.
  void chooseLanguage(const QString& shortName);
  /// The language's entry in the Languages menu, null for a language the editor does not know.
  static QAction* languageAction(const QString& shortName);

  /// Keeps the window's picture as the artefact "<name>.png".
  void keep(const QString& name);
  /// The robot's address ("sim", or one with a world file) typed into the tool bar's field and
  /// Return: connected.
  void connectRobot(const QString& address = QStringLiteral("sim"));

  /// The user's actions the helpers above stand for, one line each ("drag Constant from the
  /// library", "click the port out"), recorded while `countActions` is on: a lesson counts them.
  /// A block whose type lies in a family of the library costs one click more, to open the family's
  /// folder, the first time it is dragged from a tab's library.
  void userDid(const QString& action);
  bool countActions = false;
  QStringList userActions;

  /// Dialogs other than message boxes go here first: true when it answered the dialog.
  std::function<bool(QWidget*)> answerDialog;
  ModalAnswerer errors{QMessageBox::Ok,
                       [this](QWidget* dialog) { return answerDialog && answerDialog(dialog); }};
  canvo::project::Project* project = nullptr;
  canvo::sdf::model::ModelPtr editor;
  canvo::sdf::schematic::View* view = nullptr;
  canvo::sdf::schematic::Model* scene = nullptr;
  canvo::project::Device* robot = nullptr;

private:
  /// The library folders opened so far: the diagram's name and the family's.
  QSet<QString> _openedFamilies;
};

} // namespace mainwindowtest

#endif
