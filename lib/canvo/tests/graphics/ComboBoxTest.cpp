// The in-scene choice editor: the combo placed in the view at the item, a choice that commits
// only when it differs and is acceptable, and the ways the combo closes without a choice.
#include <QFocusEvent>
#include <QGraphicsSceneMouseEvent>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "canvo/graphics/ComboBox.h"

namespace {

// Replaces the three hooks of the editor: whether a value is acceptable comes from a flag, a
// commit is only noted down, and the entries come from a fixed list.
class RecordingComboBox : public canvo::graphics::ComboBox {
public:
  explicit RecordingComboBox(const QString& text) : ComboBox(nullptr, text, false) {}
  QStringList committed;
  QStringList entries{"alpha", "Beta", "gamma"};
  bool acceptable = true;
  int lists = 0;

protected:
  bool acceptableValue() const override { return acceptable; }
  void setValue() override { committed.append(_text); }
  // The base class may ask for the list more than once, so the old entries go first; otherwise a
  // second call would leave six entries instead of three.
  void getList() override {
    ++lists;
    comboBox()->clear();
    comboBox()->addItems(entries);
  }
};

// A Qt message handler is a plain function and cannot capture anything, so the collected messages
// and the handler to forward to live at namespace scope. The forward pointer has to be set before
// another kind of message arrives.
QtMessageHandler previousHandler = nullptr;
QStringList debugMessages;
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg) {
    debugMessages.append(message);
    return;
  }
  previousHandler(type, context, message);
}

class ComboBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(shown.ok);
    combo = new RecordingComboBox("Beta");
    // The scene owns the item from here on, so the tests do not delete it; the one that does takes
    // it out of the scene by deleting it.
    shown.scene.addItem(combo);
    combo->setPos(50, 40);
  }
  QPoint itemPoint() const { return shown.view.mapFromScene(combo->mapToScene(QPointF(4, 4))); }
  void open() {
    QTest::mouseClick(shown.view.viewport(), Qt::LeftButton, Qt::NoModifier, itemPoint());
    ASSERT_TRUE(combo->comboBox()->isVisible());
  }
  // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user, so
  // the signal is invoked by name with the chosen text.
  void choose(const QString& text) {
    const int index = combo->comboBox()->findText(text);
    combo->comboBox()->setCurrentIndex(index);
    QMetaObject::invokeMethod(combo->comboBox(), "activated", Q_ARG(QString, text));
  }

  scenetest::ShownScene shown;
  RecordingComboBox* combo = nullptr;
};

TEST_F(ComboBoxTest, APressOpensTheComboInTheViewAtTheItemWithTheShownEntryCurrent) {
  open();
  auto* box = combo->comboBox();
  EXPECT_EQ(box->parentWidget(), &shown.view);
  // The combo is a child of the view, so its position is in view coordinates: the item's origin at
  // (50, 40) in the scene, mapped, then one pixel left and one down.
  EXPECT_EQ(box->pos(), shown.view.mapFromScene(combo->scenePos()) + QPoint(-1, 1));
  EXPECT_EQ(box->count(), 3);
  EXPECT_EQ(box->currentText(), "Beta");
  EXPECT_TRUE(combo->committed.isEmpty());
}

TEST_F(ComboBoxTest, ChoosingAnotherEntryCommitsItAndClosesTheCombo) {
  open();
  choose("gamma");
  EXPECT_EQ(combo->committed, QStringList{"gamma"});
  EXPECT_EQ(combo->toPlainText(), "gamma");
  EXPECT_FALSE(combo->comboBox()->isVisible());
}

TEST_F(ComboBoxTest, ChoosingTheShownEntryCommitsNothing) {
  open();
  // The signal is sent for the entry already shown, so it is the comparison with the old text that
  // prevents the commit, not a missing signal.
  choose("Beta");
  EXPECT_TRUE(combo->committed.isEmpty());
  EXPECT_FALSE(combo->comboBox()->isVisible());
}

TEST_F(ComboBoxTest, ARejectedChoiceIsLoggedAndThePreviousValueShownAgain) {
  scenetest::LogCapture log;
  combo->acceptable = false;
  open();
  choose("alpha");
  EXPECT_TRUE(combo->committed.isEmpty());
  EXPECT_TRUE(log.contains("The value \"alpha\" is not acceptable."));
  // The old value must be back in all three places: the item's text, the document it draws and the
  // current entry of the combo.
  EXPECT_EQ(combo->toPlainText(), "Beta");
  EXPECT_EQ(combo->document()->toPlainText(), "Beta");
  EXPECT_EQ(combo->comboBox()->currentText(), "Beta");
}

TEST_F(ComboBoxTest, ShowingAValueNeverCommitsAndMovesTheCurrentEntry) {
  combo->setPlainText("alpha");
  EXPECT_FALSE(combo->comboBox()) << "no widget before the first press";
  EXPECT_EQ(combo->toPlainText(), "alpha");
  open();
  combo->comboBox()->remove();
  combo->setPlainText("gamma");
  EXPECT_EQ(combo->comboBox()->currentText(), "gamma");
  EXPECT_GE(combo->lists, 1);
  // A text outside the list selects nothing, hence -1, and is still no choice that could be
  // committed.
  combo->setPlainText("unknown");
  EXPECT_EQ(combo->comboBox()->currentIndex(), -1);
  EXPECT_TRUE(combo->committed.isEmpty());
}

TEST_F(ComboBoxTest, LeavingWithoutPressOrListCloses) {
  open();
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(combo->comboBox(), &leave);
  EXPECT_FALSE(combo->comboBox()->isVisible());
  EXPECT_TRUE(combo->committed.isEmpty());
}

TEST_F(ComboBoxTest, LeavingAfterAPressKeepsItOpen) {
  open();
  QTest::mousePress(combo->comboBox(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // The list is closed by hand, so that it is the earlier press, and not an open list, that keeps
  // the combo when the pointer leaves.
  combo->comboBox()->hidePopup();
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(combo->comboBox(), &leave);
  EXPECT_TRUE(combo->comboBox()->isVisible());
}

TEST_F(ComboBoxTest, LosingTheFocusWithoutPressCloses) {
  open();
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(combo->comboBox(), &out);
  EXPECT_FALSE(combo->comboBox()->isVisible());
}

TEST_F(ComboBoxTest, AMoveOfTheItemCloses) {
  open();
  // The combo is a widget of the view and does not travel with the item; left open, it would stay
  // at the old place.
  combo->setPos(80, 80);
  EXPECT_FALSE(combo->comboBox()->isVisible());
}

TEST_F(ComboBoxTest, APressFromAnotherWidgetOpensNothingAndSaysSo) {
  QWidget holder;
  // For a real press the event's widget is the viewport, whose parent is the view. Here the parent
  // is a plain QWidget, so there is no view to place a combo in.
  QWidget inner(&holder);
  QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
  press.setWidget(&inner);
  press.setButton(Qt::LeftButton);
  press.setScenePos(combo->mapToScene(QPointF(4, 4)));
  debugMessages.clear();
  previousHandler = qInstallMessageHandler(collect);
  shown.scene.sendEvent(combo, &press);
  qInstallMessageHandler(previousHandler);
  EXPECT_TRUE(debugMessages.contains("No QGraphicsView widget!"));
  // Without an earlier successful press the combo may not exist at all, so the pointer is tested
  // first.
  EXPECT_FALSE(combo->comboBox() && combo->comboBox()->isVisible());
}

TEST_F(ComboBoxTest, TheComboGoesWithTheItemAndSurvivesTheView) {
  open();
  QPointer<QComboBox> box(combo->comboBox());
  delete combo;
  EXPECT_TRUE(box.isNull());
}

} // namespace
