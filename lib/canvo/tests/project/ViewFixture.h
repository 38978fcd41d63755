#ifndef CANVO_TESTS_PROJECT_VIEW_VIEWFIXTURE_H
#define CANVO_TESTS_PROJECT_VIEW_VIEWFIXTURE_H

#include <functional>

#include <QColor>
#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include "EditorTestSupport.h"
#include "canvo/project/Project.h"
#include "canvo/project/View.h"
#include "canvo/sdf/model/ActorItem.h"

class QWidget;

namespace canvo {
namespace sdf {
namespace model {
class Model;
}
} // namespace sdf
} // namespace canvo

namespace viewtest {

/// The example project (a chart whose steps "Count" and "Finish" run the subprograms "Count" and
/// "Double") in a view of its own, the active project of the manager.
class ViewFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  boost::shared_ptr<canvo::sdf::model::Model> subprogram(const QString& name) const;
  /// A new subprogram that no step runs, added undoably.
  boost::shared_ptr<canvo::sdf::model::Model> addUnused(const QString& name);
  /// Shows the view in an active window, so that its shortcuts work (again after a dialog closed).
  void showActive();
  /// The colour at the centre of the tab's icon.
  QColor iconCentre(int tab) const;
  QStringList tabTexts() const;

  editortest::TempFolder folder;
  QPointer<canvo::project::Project> project;
  QPointer<canvo::project::View> view;
};

/// A block of the type's variant of whichever device of the project offers it, added by the model.
canvo::sdf::model::ActorItemPtr addBlock(canvo::project::Project& project,
                                         const boost::shared_ptr<canvo::sdf::model::Model>& model, const char* type,
                                         const char* variant, const QPointF& at);

/// Runs `answer` on the next modal window once it is open (a message box or a name dialog).
void onNextModal(const std::function<void(QWidget*)>& answer);
/// Forgets the answers that met no dialog, so that a test that failed before its dialog opened
/// leaves no answer behind for the next test's dialog. The fixture does this after each test.
void dropPendingAnswers();
/// Answers the next message box with the button and records its title and text.
void answerMessageBox(int button, QString* title = nullptr, QString* text = nullptr);
/// Types the name into the next name dialog, records whether OK is enabled, then accepts (when
/// enabled and `accept`) or cancels.
void answerNameDialog(const QString& name, bool accept, bool* okEnabled = nullptr, QString* title = nullptr,
                      QString* proposed = nullptr);

} // namespace viewtest

#endif
