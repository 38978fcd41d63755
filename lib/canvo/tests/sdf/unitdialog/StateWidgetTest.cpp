// The state table of the unit dialog: tabs, columns, rows, editability and live updates.
#include <QHeaderView>
#include <QTranslator>

#include "UnitDialogFixture.h"
#include "morlin/sdf/model/Actor.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/tests/WaitFor.h"

namespace unitdialogtest {
namespace {

using namespace canvo::sdf::model;

QStringList tabTexts(const QTabWidget* tabs) {
  QStringList texts;
  for (int i = 0; i < tabs->count(); ++i) {
    texts << tabs->tabText(i);
  }
  return texts;
}

QStringList headerTexts(const QTableWidget* table) {
  QStringList texts;
  for (int i = 0; i < table->columnCount(); ++i) {
    texts << table->horizontalHeaderItem(i)->text();
  }
  return texts;
}

const Qt::ItemFlags Editable = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;

TEST_F(UnitDialogTest, OneTabPerNonEmptyListAtTheBottom) {
  UnitDialog* const d = open(block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater"));
  StateWidget* const state = d->stateWidget();
  ASSERT_TRUE(state);
  EXPECT_EQ(QTabWidget::South, state->tabPosition());
  EXPECT_EQ(QTabWidget::Triangular, state->tabShape());
  EXPECT_EQ(QStringList({"Inputs", "Outputs"}), tabTexts(state)) << "no state variables, no third tab";
  EXPECT_EQ(-1, state->stateVariablesTab());
  EXPECT_EQ(-1, state->createStateWidgetTable({}));
}

TEST_F(UnitDialogTest, RowsAreHeadedByNamesWithTheirToolTips) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater");
  UnitDialog* const d = open(b);
  StateWidgetTable* const inputs = d->stateWidget()->table(d->stateWidget()->inputsTab());
  ASSERT_TRUE(inputs);
  ASSERT_EQ(2, inputs->rowCount());
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(input(b, row)->data(NameRole).toString(), inputs->verticalHeaderItem(row)->text());
    EXPECT_EQ(input(b, row)->data(ToolTipRole).toString(), inputs->verticalHeaderItem(row)->toolTip());
    EXPECT_EQ(18, inputs->rowHeight(row));
  }
  EXPECT_EQ(QAbstractItemView::NoSelection, inputs->selectionMode());
  EXPECT_TRUE(inputs->horizontalHeader()->stretchLastSection());
}

struct ColumnCase {
  const char* name;
  int typeSystemLevel;
  QStringList headers;
};

class StateWidgetColumnsTest : public UnitDialogTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(StateWidgetColumnsTest, TheTypeColumnComesWithTheAdvancedTypeSystemFeatures) {
  project.skill()->setTypeSystemFeatureSkillLevel(GetParam().typeSystemLevel);
  UnitDialog* const d = open(block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater"));
  StateWidgetTable* const inputs = d->stateWidget()->table(d->stateWidget()->inputsTab());
  EXPECT_EQ(GetParam().headers, headerTexts(inputs));
  EXPECT_EQ(GetParam().headers.size() == 2, inputs->item(0, 1) != nullptr);
  EXPECT_EQ(QString("float"), inputs->columnCount() == 2 ? inputs->item(0, 1)->text() : QString("float"));
}

INSTANTIATE_TEST_SUITE_P(Levels, StateWidgetColumnsTest,
                         ::testing::Values(ColumnCase{"Any", Skill::SKILL_ANY, {"Value", "Type"}},
                                           ColumnCase{"Advanced", Skill::SKILL_ADVANCED, {"Value", "Type"}},
                                           ColumnCase{"Medium", Skill::SKILL_MEDIUM, {"Value"}}),
                         [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST_F(UnitDialogTest, AConnectedInputIsReadOnlyUntilItsLineGoesWhileOutputsStayEditable) {
  const ActorItemPtr source = block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater");
  const ActorItemPtr b = block(QPointF(60, 200), "TYK GmbH Sample And Hold Element", "Sample And Hold");
  ASSERT_TRUE(b);
  UnitDialog* const d = open(source);
  StateWidgetTable* const outputs = d->stateWidget()->table(d->stateWidget()->outputsTab());
  auto* const other = new UnitDialog("UnitDialog_2", scene, b->index(), nullptr);
  other->show();
  StateWidgetTable* const inputs = other->stateWidget()->table(other->stateWidget()->inputsTab());
  EXPECT_EQ(Editable, inputs->item(0, 0)->flags() & Editable);

  scene->addNet(output(source)->index(), input(b)->index());
  EXPECT_EQ(Qt::ItemFlags(), inputs->item(0, 0)->flags() & Editable) << "connected input: read-only";
  EXPECT_TRUE(inputs->item(0, 0)->flags() & Qt::ItemIsDragEnabled);
  EXPECT_EQ(Editable, inputs->item(1, 0)->flags() & Editable) << "the other input stays editable";
  EXPECT_EQ(Editable, outputs->item(0, 0)->flags() & Editable) << "outputs stay editable";

  project.undoStack()->undo();
  EXPECT_EQ(Editable, inputs->item(0, 0)->flags() & Editable);
  delete other;
}

TEST_F(UnitDialogTest, HiddenTablesIgnoreChangesAndCatchUpWhenShown) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater");
  UnitDialog* const d = open(b);
  StateWidget* const state = d->stateWidget();
  StateWidgetTable* const inputs = state->table(state->inputsTab());
  ASSERT_WAIT_TRUE(inputs->isVisible());
  auto* const op1 = static_cast<VariableItem*>(input(b).get());
  op1->write(tyk::core::variant::Variant(1.5f));
  EXPECT_EQ(QString("1.5"), inputs->item(0, 0)->text());

  state->setCurrentIndex(state->outputsTab());
  ASSERT_WAIT_TRUE(!inputs->isVisible());
  op1->write(tyk::core::variant::Variant(4.25f));
  EXPECT_EQ(QString("1.5"), inputs->item(0, 0)->text()) << "no connection while hidden";
  state->setCurrentIndex(state->inputsTab());
  ASSERT_WAIT_TRUE(inputs->isVisible());
  EXPECT_EQ(QString("4.25"), inputs->item(0, 0)->text());
}

TEST_F(UnitDialogTest, TypeCellsLockAndUnlockWithTheProjectsMode) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Sample And Hold Element", "Sample And Hold");
  UnitDialog* const d = open(b);
  StateWidgetTable* const inputs = d->stateWidget()->table(d->stateWidget()->inputsTab());
  ASSERT_EQ(2, inputs->columnCount());
  EXPECT_EQ(Qt::ItemFlags(), inputs->item(0, 1)->flags() & Editable) << "\"sample\" is always bool";
  EXPECT_EQ(Editable, inputs->item(1, 1)->flags() & Editable) << "\"in\" takes a template type";
  project.setMode(canvo::project::Project::DebugMode);
  EXPECT_EQ(Qt::ItemFlags(), inputs->item(1, 1)->flags() & Editable);
  project.setMode(canvo::project::Project::EditMode);
  EXPECT_EQ(Editable, inputs->item(1, 1)->flags() & Editable);
}

TEST_F(UnitDialogTest, ALanguageChangeRenamesTabsHeadersAndToolTips) {
  project.skill()->setTypeSystemFeatureSkillLevel(Skill::SKILL_ANY);
  const ActorItemPtr b = block(QPointF(60, 60));
  UnitDialog* const d = open(b);
  StateWidget* const state = d->stateWidget();
  StateWidgetTable* const inputs = state->table(state->inputsTab());
  QTranslator translator;
  ASSERT_TRUE(translator.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_de.qm")));
  QCoreApplication::installTranslator(&translator);
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  EXPECT_EQ(QStringList({"Einfach", "Erweitert"}), tabTexts(d->tabWidget()));
  EXPECT_EQ(QStringList({"Eingänge", "Ausgänge"}), tabTexts(state));
  EXPECT_EQ(QStringList({"Wert", "Typ"}), headerTexts(inputs));
  EXPECT_EQ(input(b)->data(ToolTipRole).toString(), inputs->verticalHeaderItem(0)->toolTip());
  QCoreApplication::removeTranslator(&translator);
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  EXPECT_EQ(QStringList({"Value", "Type"}), headerTexts(inputs));
}

TEST_F(UnitDialogTest, ABlockWithInternalStateShowsItInTheThirdTab) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Transferfunction", "Transfer Function");
  ASSERT_TRUE(b);
  UnitDialog* const d = open(b);
  StateWidget* const state = d->stateWidget();
  ASSERT_TRUE(state);
  EXPECT_EQ(QStringList({"Inputs", "Outputs", "Internal state"}), tabTexts(state));
  ASSERT_EQ(2, state->stateVariablesTab());
  StateWidgetTable* const variables = state->table(state->stateVariablesTab());
  ASSERT_TRUE(variables);
  const auto indexes = b->data(StateVariablesRole).value<ModelIndexList>();
  ASSERT_EQ(2, indexes.size());
  ASSERT_EQ(2, variables->rowCount());
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(model->data(indexes[row], NameRole).toString(), variables->verticalHeaderItem(row)->text());
    EXPECT_EQ(model->data(indexes[row], TypeNameRole).toString(), variables->item(row, 1)->text());
  }
  EXPECT_EQ(QString("showCross"), variables->verticalHeaderItem(0)->text());
  EXPECT_EQ(QString("false"), variables->item(0, 0)->text()) << "the default value";

  // The table follows a value the block's own side sets (the editor never writes internal state)
  // once it is shown: on the "Advanced" tab when the block's plug-in brings a dialog too.
  if (d->tabWidget()) {
    d->tabWidget()->setCurrentWidget(state);
  }
  state->setCurrentIndex(state->stateVariablesTab());
  ASSERT_TRUE(QTest::qWaitFor([variables] { return variables->isVisible(); }, 5000));
  const int commands = project.undoStack()->count();
  static_cast<VariableItem*>(model->item(indexes[0]).get())->write(tyk::core::variant::Variant(true));
  EXPECT_EQ(commands, project.undoStack()->count()) << "no undo step for internal state";
  b->getActor()->getStateVariable("showCross")->write(tyk::core::variant::Variant(true));
  EXPECT_EQ(QString("true"), variables->item(0, 0)->text());
}

} // namespace
} // namespace unitdialogtest
