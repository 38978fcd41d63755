// The state table of the unit dialog: tabs, columns, rows, editability and live updates.
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QHeaderView>
#include <QTabBar>
#include <QStyleOptionViewItem>
#include <QTranslator>

#include "UnitDialogFixture.h"
#include "morlin/sdf/model/Actor.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/qt/translation/NumberFormat.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "tyk/qt/tests/WaitFor.h"

namespace unitdialogtest {
namespace {

using namespace canvo::sdf::model;

// Collects the texts in tab order, so one comparison checks the number of tabs, their order and
// their wording.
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
    // The header item is used without a null check, so the table must have set one for each of its
    // columns.
    texts << table->horizontalHeaderItem(i)->text();
  }
  return texts;
}

// The flags of a cell that can be edited. Tests mask with it first, so that other flags such as
// dragging play no part: all three bits left means editable, and Qt::ItemFlags() means that none
// of them is set.
const Qt::ItemFlags Editable = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;

TEST_F(UnitDialogTest, OneTabPerNonEmptyListAtTheBottom) {
  UnitDialog* const d = open(block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater"));
  StateWidget* const state = d->stateWidget();
  ASSERT_TRUE(state);
  EXPECT_EQ(QTabWidget::South, state->tabPosition());
  EXPECT_EQ(QTabWidget::Triangular, state->tabShape());
  EXPECT_EQ(QStringList({"Inputs", "Outputs"}), tabTexts(state)) << "no state variables, no third tab";
  // -1 stands for a tab that does not exist. An empty list gives the same answer when a table is
  // asked for directly, and adds no tab.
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
  // The columns fill the table's width.
  QHeaderView* const header = inputs->horizontalHeader();
  // length() is the sum of the column widths, so equality means neither a gap nor a horizontal
  // overflow. It is waited for, as the layout settles only after the dialog is shown.
  ASSERT_WAIT_TRUE(header->length() == inputs->viewport()->width());
}

// A type system skill level and the column headers expected at that level. The number of headers
// also tells whether cells of a type column must exist.
struct ColumnCase {
  const char* name;
  int typeSystemLevel;
  QStringList headers;
};

class StateWidgetColumnsTest : public UnitDialogTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(StateWidgetColumnsTest, TheTypeColumnComesWithTheAdvancedTypeSystemFeatures) {
  // Set before the dialog is opened, so that the table is built under this level.
  project.skill()->setTypeSystemFeatureSkillLevel(GetParam().typeSystemLevel);
  UnitDialog* const d = open(block(QPointF(60, 60), "TYK GmbH Basic Greater", "Greater"));
  StateWidgetTable* const inputs = d->stateWidget()->table(d->stateWidget()->inputsTab());
  EXPECT_EQ(GetParam().headers, headerTexts(inputs));
  // A type cell must exist exactly when two headers are expected.
  EXPECT_EQ(GetParam().headers.size() == 2, inputs->item(0, 1) != nullptr);
  // Without a type column there is no cell to read, so float is compared with itself and the line
  // checks nothing.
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
  // A second dialog beside the first lets the test watch both ends of the line at once. It is
  // created without a parent, so the test deletes it at the end.
  auto* const other = new UnitDialog("UnitDialog_2", scene, b->index(), nullptr);
  other->show();
  StateWidgetTable* const inputs = other->stateWidget()->table(other->stateWidget()->inputsTab());
  // The starting state: before the line is drawn the input can be edited, so the change below
  // comes from the connection.
  EXPECT_EQ(Editable, inputs->item(0, 0)->flags() & Editable);

  scene->addNet(output(source)->index(), input(b)->index());
  EXPECT_EQ(Qt::ItemFlags(), inputs->item(0, 0)->flags() & Editable) << "connected input: read-only";
  // Dragging is outside the Editable mask and must survive the connection, although the cell has
  // lost its other three flags.
  EXPECT_TRUE(inputs->item(0, 0)->flags() & Qt::ItemIsDragEnabled);
  EXPECT_EQ(Editable, inputs->item(1, 0)->flags() & Editable) << "the other input stays editable";
  EXPECT_EQ(Editable, outputs->item(0, 0)->flags() & Editable) << "outputs stay editable";

  // Undo takes the line away again, and the input must become editable without the dialog being
  // opened anew.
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
  // Writes to the item itself, as a value from outside the table would arrive. The cell is read
  // right after it with no wait, so a visible table has to follow at once. 1.5 and 4.25 are exact
  // as floats and give short texts.
  op1->write(tyk::core::variant::Variant(1.5f));
  EXPECT_EQ(QString("1.5"), inputs->item(0, 0)->text());

  state->setCurrentIndex(state->outputsTab());
  ASSERT_WAIT_TRUE(!inputs->isVisible());
  op1->write(tyk::core::variant::Variant(4.25f));
  // The cell must still show the old 1.5 while the model already holds 4.25.
  EXPECT_EQ(QString("1.5"), inputs->item(0, 0)->text()) << "no connection while hidden";
  state->setCurrentIndex(state->inputsTab());
  ASSERT_WAIT_TRUE(inputs->isVisible());
  // Showing the tab is enough to bring the cell up to date; no further write happens in between.
  EXPECT_EQ(QString("4.25"), inputs->item(0, 0)->text());
}

TEST_F(UnitDialogTest, TypeCellsLockAndUnlockWithTheProjectsMode) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Sample And Hold Element", "Sample And Hold");
  UnitDialog* const d = open(b);
  StateWidgetTable* const inputs = d->stateWidget()->table(d->stateWidget()->inputsTab());
  ASSERT_EQ(2, inputs->columnCount());
  // Two inputs of one block show both cases: the type of row 0 is fixed and its cell stays locked
  // in any mode, while row 1 can change and therefore follows the mode.
  EXPECT_EQ(Qt::ItemFlags(), inputs->item(0, 1)->flags() & Editable) << "\"sample\" is always bool";
  EXPECT_EQ(Editable, inputs->item(1, 1)->flags() & Editable) << "\"in\" takes a template type";
  // The mode changes while the dialog is open, so the flags of existing cells must be updated,
  // both on entering debug mode and on returning to edit mode.
  project.setMode(canvo::project::Project::DebugMode);
  EXPECT_EQ(Qt::ItemFlags(), inputs->item(1, 1)->flags() & Editable);
  project.setMode(canvo::project::Project::EditMode);
  EXPECT_EQ(Editable, inputs->item(1, 1)->flags() & Editable);
}

TEST_F(UnitDialogTest, ALanguageChangeRenamesTabsHeadersAndToolTips) {
  // This level brings the type column, so that both headers can be checked in each language.
  project.skill()->setTypeSystemFeatureSkillLevel(Skill::SKILL_ANY);
  const ActorItemPtr b = block(QPointF(60, 60));
  UnitDialog* const d = open(b);
  StateWidget* const state = d->stateWidget();
  StateWidgetTable* const inputs = state->table(state->inputsTab());
  QTranslator translator;
  ASSERT_TRUE(translator.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_de.qm")));
  QCoreApplication::installTranslator(&translator);
  // The translator has to be installed before the signal goes out, because the dialog fetches its
  // texts anew in answer to it. The tables are not rebuilt by the test: the same inputs pointer is
  // read before and after.
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  EXPECT_EQ(QStringList({"Einfach", "Erweitert"}), tabTexts(d->tabWidget()));
  EXPECT_EQ(QStringList({"Eingänge", "Ausgänge"}), tabTexts(state));
  EXPECT_EQ(QStringList({"Wert", "Typ"}), headerTexts(inputs));
  // Tool tips are compared with what the model gives now, not with a fixed text.
  EXPECT_EQ(input(b)->data(ToolTipRole).toString(), inputs->verticalHeaderItem(0)->toolTip());
  // Takes the translation out and signals once more, which checks the way back to English.
  QCoreApplication::removeTranslator(&translator);
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  EXPECT_EQ(QStringList({"Value", "Type"}), headerTexts(inputs));
}

// The dialog as a double click opens it, at its own size and at its narrowest: every column of its
// tables shows its header and its cells whole, in German as in English, the type column on the
// right too. The pictures go to test-artefacts/canvo_sdf_unitdialog_tests/columns_<case>_<tab>.png.
struct ColumnFitCase {
  const char* name;
  const char* language; // the editor's translations installed, or none
  const char* type;
  const char* variant;
  int width;            // the dialog's width, or 0 for the size it opens with
  float firstInput = 0; // a value the first input holds (as in a run), or 0 for its default
};

// GoogleTest finds this by its name and prints the case's name in messages; otherwise it would
// print the bytes of the struct.
void PrintTo(const ColumnFitCase& c, std::ostream* out) { *out << c.name; }

class StateWidgetColumnFitTest : public UnitDialogTest, public ::testing::WithParamInterface<ColumnFitCase> {};

TEST_P(StateWidgetColumnFitTest, EveryColumnShowsItsHeaderAndCellsWhole) {
  const ColumnFitCase& c = GetParam();
  QTranslator translator;
  // With a null language no translator is loaded and the locale is left alone.
  if (c.language) {
    ASSERT_TRUE(translator.load(QStringLiteral(EDITOR_TRANSLATIONS_DIR "/canvo_%1.qm").arg(QLatin1String(c.language))));
    QCoreApplication::installTranslator(&translator);
    // The translator changes words only. Numbers take their form from the default locale, and that
    // form affects how wide the cells must be.
    QLocale::setDefault(tyk::qt::translation::NumberFormat::localeOf(QLatin1String(c.language)));
  }
  // Restores the C locale in its destructor, so that this also happens when an ASSERT leaves the
  // test early. Otherwise a German number format would carry over into the tests that follow.
  struct CLocaleAgain {
    ~CLocaleAgain() { QLocale::setDefault(QLocale::c()); }
  } cLocaleAgain;
  const ActorItemPtr b = block(QPointF(60, 60), c.type, c.variant);
  ASSERT_TRUE(b);
  if (c.firstInput != 0) {
    // Written before the dialog exists, so that its opening size is worked out with this value in
    // the cell.
    static_cast<VariableItem*>(input(b).get())->write(tyk::core::variant::Variant(c.firstInput));
  }
  // Created here and not through open, so that the width can be set before the dialog is first
  // shown.
  dialog = new UnitDialog("UnitDialog_1", scene, b->index(), nullptr);
  if (c.width > 0) {
    // Only the width is forced; the height remains the one the dialog asks for.
    dialog->resize(c.width, dialog->sizeHint().height());
  }
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
  StateWidget* const state = dialog->stateWidget();
  ASSERT_TRUE(state);
  // There are outer tabs only when the block's plug-in brings a dialog of its own. The state
  // table's page must then come to the front, or its tables would never become visible.
  if (QTabWidget* const pages = dialog->tabWidget()) {
    pages->setCurrentWidget(state);
  }
  // The tabs below the tables side by side, none scrolled away.
  ASSERT_WAIT_TRUE(state->tabBar()->isVisible());
  // A tab bar narrower than its size hint has to cut or scroll its tabs.
  EXPECT_LE(state->tabBar()->sizeHint().width(), state->tabBar()->width())
      << "tabs cut at " << dialog->width() << " px";
  for (int tab = 0; tab < state->count(); ++tab) {
    state->setCurrentIndex(tab);
    StateWidgetTable* const table = state->table(tab);
    ASSERT_WAIT_TRUE(table->isVisible());
    ASSERT_EQ(2, table->columnCount());
    QHeaderView* const header = table->horizontalHeader();
    const QString artefacts = QStringLiteral(EDITOR_INSTALL_DIR "/test-artefacts/canvo_sdf_unitdialog_tests");
    QDir().mkpath(artefacts);
    EXPECT_TRUE(dialog->grab().save(QStringLiteral("%1/columns_%2_%3.png").arg(artefacts).arg(c.name).arg(tab)));
    for (int column = 0; column < table->columnCount(); ++column) {
      const QString text = table->horizontalHeaderItem(column)->text();
      // The needed width starts with the header's and grows to the widest cell: a header of 40 and
      // cells of 62 and 55 need 62, so a column of 60 fails.
      int needed = header->sectionSizeHint(column);
      QStyleOptionViewItem option;
      // The delegate measures with the font in this option, so the table's own font is set;
      // another font would give widths that do not match what is painted.
      option.initFrom(table->viewport());
      option.font = table->font();
      option.fontMetrics = table->fontMetrics();
      for (int row = 0; row < table->rowCount(); ++row) {
        needed = std::max(needed, table->itemDelegate()->sizeHint(option, table->model()->index(row, column)).width());
      }
      EXPECT_GE(header->sectionSize(column), needed)
          << state->tabText(tab).toStdString() << ": column \"" << text.toStdString() << "\" cut at "
          << dialog->width() << " px";
      // Checks the column's right edge within the viewport: a column at 120 that is 80 wide ends
      // at 200, which fits a viewport of 200 but not one of 199. A column can be wide enough and
      // still fail here.
      EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), table->viewport()->width())
          << state->tabText(tab).toStdString() << ": column \"" << text.toStdString() << "\" runs past the table at "
          << dialog->width() << " px";
    }
    // A value cell being edited shows its whole number too, from its first digit.
    for (int row = 0; row < table->rowCount(); ++row) {
      if (!(table->item(row, 0)->flags() & Qt::ItemIsEditable)) {
        continue;
      }
      table->setFocus();
      // Making the cell current is enough to open its editor here; no double click is sent. The
      // wait below is for that editor.
      table->setCurrentCell(row, 0);
      plugin::gui::widgets::ValueEdit* editor = nullptr;
      ASSERT_WAIT_TRUE((editor = table->viewport()->findChild<plugin::gui::widgets::ValueEdit*>()) !=
                       nullptr);
      // Numbers and texts are typed into a line; a flag's list and a count's spin box show no digits.
      auto* const edit = qobject_cast<QLineEdit*>(editor->currentWidget());
      // Leaves the loop over the rows only, so the next tab is still checked.
      if (!edit) {
        break;
      }
      QStyleOptionFrame frame;
      frame.initFrom(edit);
      // initFrom does not fill in the frame's width, and the style needs it to work out the area
      // left for the text.
      frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
      // The line edit keeps two pixels on either side of its text.
      const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() - 4;
      EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room)
          << state->tabText(tab).toStdString() << ": the editor of row " << row << " cuts \""
          << edit->text().toStdString() << "\" at " << dialog->width() << " px";
      EXPECT_TRUE(dialog->grab().save(
          QStringLiteral("%1/columns_%2_%3_editing.png").arg(artefacts).arg(c.name).arg(tab)));
      // One opened editor per tab is enough; the remaining rows are not edited.
      break;
    }
  }
}

// Pairs each kind of block with a language and a width: 0 keeps the opening size and 280 is the
// narrow case. Only the last case sets firstInput, so the others show the defaults of their
// inputs. The names also go into the picture files, so they must differ.
INSTANTIATE_TEST_SUITE_P(
    Languages, StateWidgetColumnFitTest,
    ::testing::Values(ColumnFitCase{"English", nullptr, "TYK GmbH Basic Greater", "Greater", 0},
                      ColumnFitCase{"German", "de", "TYK GmbH Basic Greater", "Greater", 0},
                      ColumnFitCase{"GermanInternalState", "de", "TYK GmbH Transferfunction", "Transfer Function", 0},
                      ColumnFitCase{"EnglishInternalState", nullptr, "TYK GmbH Transferfunction", "Transfer Function", 0},
                      ColumnFitCase{"EnglishTemplateType", nullptr, "TYK GmbH Sample And Hold Element", "Sample And Hold", 0},
                      ColumnFitCase{"GermanBesideAPlugInDialog", "de", "TYK GmbH Basic Addition", "Addition", 0},
                      ColumnFitCase{"EnglishBesideAPlugInDialog", nullptr, "TYK GmbH Basic Addition", "Addition", 0},
                      ColumnFitCase{"GermanBesideAPlugInDialogAt280", "de", "TYK GmbH Basic Addition", "Addition", 280},
                      ColumnFitCase{"EnglishBesideAPlugInDialogAt280", nullptr, "TYK GmbH Basic Addition", "Addition", 280},
                      ColumnFitCase{"EnglishAt280", nullptr, "TYK GmbH Basic Greater", "Greater", 280},
        // The inputs' default, the largest float, in the chosen language's form.
        ColumnFitCase{"GermanMinimum", "de", "TYK GmbH Basic Minimum", "Minimum", 0},
        ColumnFitCase{"GermanMinimumAt280", "de", "TYK GmbH Basic Minimum", "Minimum", 280},
        ColumnFitCase{"EnglishMinimumAt280", nullptr, "TYK GmbH Basic Minimum", "Minimum", 280},
        // A value during a run, as the oscilloscope's curves show them.
        ColumnFitCase{"GermanValueOfARun", "de", "TYK GmbH Basic Minimum", "Minimum", 280, 0.6484616f}),
    [](const ::testing::TestParamInfo<ColumnFitCase>& info) { return std::string(info.param.name); });

TEST_F(UnitDialogTest, ABlockWithInternalStateShowsItInTheThirdTab) {
  const ActorItemPtr b = block(QPointF(60, 60), "TYK GmbH Transferfunction", "Transfer Function");
  ASSERT_TRUE(b);
  UnitDialog* const d = open(b);
  StateWidget* const state = d->stateWidget();
  ASSERT_TRUE(state);
  EXPECT_EQ(QStringList({"Inputs", "Outputs", "Internal state"}), tabTexts(state));
  // Inputs and Outputs take the tabs 0 and 1, so the internal state comes at 2, where a block
  // without any reports -1.
  ASSERT_EQ(2, state->stateVariablesTab());
  StateWidgetTable* const variables = state->table(state->stateVariablesTab());
  ASSERT_TRUE(variables);
  // The role gives the indexes in row order; the names and types of the rows are compared with the
  // model through them.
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
    // Hidden tables ignore changes, so both the outer and the inner tab must be in front before a
    // value is written.
    d->tabWidget()->setCurrentWidget(state);
  }
  state->setCurrentIndex(state->stateVariablesTab());
  ASSERT_TRUE(QTest::qWaitFor([variables] { return variables->isVisible(); }, 5000));
  const int commands = project.undoStack()->count();
  // This write goes through the model's item and must leave the undo stack alone. The next one
  // goes to the same variable through the actor, the side that sets it in a run, and the cell must
  // then show true in place of the default false.
  static_cast<VariableItem*>(model->item(indexes[0]).get())->write(tyk::core::variant::Variant(true));
  EXPECT_EQ(commands, project.undoStack()->count()) << "no undo step for internal state";
  b->getActor()->getStateVariable("showCross")->write(tyk::core::variant::Variant(true));
  EXPECT_EQ(QString("true"), variables->item(0, 0)->text());
}

} // namespace
} // namespace unitdialogtest
