// Drawing a new net: the rubber line, what is off while drawing, the hover colours and the ways a
// drawing ends; why a refused net is refused, and the mark of a net that converts.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include <QDir>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolTip>

#include "SceneFixture.h"
#include "canvo/sdf/model/actions/Move.h"
#include "canvo/sdf/model/actions/SetData.h"
#include "canvo/sdf/schematic/GraphicsLineItem.h"
#include "morlin/model/TypeChecker.h"
#include "morlin/model/TypeRegistry.h"
#include "tyk/qt/tests/WaitFor.h"

namespace scenetest {
namespace {

using namespace canvo::sdf::model;

class NetItemTest : public SceneTest {
public:
  void SetUp() override {
    SceneTest::SetUp();
    a = block(QPointF(0, 0));
    b = block(QPointF(150, 0));
    makeScene();
    // Something to undo, so that the undo action has a reason to be on.
    model->pushUndoAction(
        new canvo::sdf::model::actions::Move(model.get(), model->item(a->index()), QPointF(0, 6), false));
  }
  ActorItemPtr a;
  ActorItemPtr b;
};

TEST_F(NetItemTest, TheRubberLineRunsStraightToTheSnappedMouse) {
  const QPointF start = port(output(a))->scenePos();
  click(start);
  ASSERT_TRUE(scene->netItem()->started());
  schematic::GraphicsLineItem* rubber = scene->netItem()->rubberLine();
  ASSERT_TRUE(rubber);
  EXPECT_EQ(QLineF(start, start), rubber->line());
  moveTo(QPointF(80, 44), Qt::NoButton);
  EXPECT_EQ(start, rubber->line().p1());
  EXPECT_EQ(QPointF(78, 42), rubber->line().p2());
  EXPECT_EQ(2, rubber->polygon().size());
}

TEST_F(NetItemTest, UndoRedoAndTheMagnifierAreOffWhileDrawingAndEscapeEndsIt) {
  canvo::Actions* actions = canvo::Actions::singleton();
  ASSERT_TRUE(project.undoAction()->isEnabled());
  const std::string before = modeltest::dump(*model);
  click(port(output(a))->scenePos());
  ASSERT_TRUE(scene->netItem()->started());
  EXPECT_FALSE(project.undoAction()->isEnabled());
  EXPECT_FALSE(project.redoAction()->isEnabled());
  EXPECT_FALSE(actions->magnifierAction.isEnabled());
  EXPECT_FALSE(actions->disableMagnifierAction.isEnabled());
  // A right click neither opens a menu nor ends the drawing.
  EXPECT_TRUE(menuAt(QPointF(60, 200)).isEmpty());
  EXPECT_TRUE(scene->netItem()->started());
  // A click on empty ground goes on drawing.
  click(QPointF(60, 200));
  EXPECT_TRUE(scene->netItem()->started());
  key(Qt::Key_Escape);
  EXPECT_FALSE(scene->netItem()->started());
  EXPECT_FALSE(scene->netItem()->rubberLine());
  EXPECT_TRUE(project.undoAction()->isEnabled());
  EXPECT_TRUE(actions->magnifierAction.isEnabled());
  EXPECT_TRUE(actions->disableMagnifierAction.isEnabled());
  EXPECT_EQ(before, modeltest::dump(*model));
  key(Qt::Key_Escape);
  EXPECT_TRUE(project.undoAction()->isEnabled());
}

TEST_F(NetItemTest, AClickOnAPortThatCannotBeJoinedGoesOnDrawing) {
  click(port(output(a))->scenePos());
  schematic::ConnectorItem* other = port(output(b));
  moveTo(other->scenePos(), Qt::NoButton);
  ASSERT_WAIT_TRUE(other->isHovered());
  EXPECT_EQ(QColor(Qt::red), other->fillColor());
  click(other->scenePos());
  EXPECT_TRUE(scene->netItem()->started());
  EXPECT_EQ(0u, edgeCount());
  schematic::ConnectorItem* target = port(input(b));
  moveTo(target->scenePos(), Qt::NoButton);
  ASSERT_WAIT_TRUE(target->isHovered());
  EXPECT_EQ(QColor(Qt::green), target->fillColor());
}

/// A refused pair of ports, and what the user is told at the pointer.
struct RefusalCase {
  const char* name;
  const char* from;     ///< type of the block whose port the drawing starts at
  const char* fromName; ///< its variant
  bool fromOutput;
  int fromPort;
  const char* to;
  const char* toName;
  bool toOutput;
  int toPort;
  const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class NetRefusalTest : public SceneTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(NetRefusalTest, TheReasonShowsAtThePointerAndInTheStatusBar) {
  const RefusalCase& c = GetParam();
  const ActorItemPtr first = block(QPointF(0, 0), c.from, c.fromName);
  const ActorItemPtr second = block(QPointF(200, 0), c.to, c.toName);
  ASSERT_TRUE(first && second);
  // The view inside a main window, as the editor shows it.
  QMainWindow window;
  scene = schematic::Model::create(model);
  view.reset(new schematic::View(scene.get(), nullptr));
  window.setCentralWidget(view.get());
  // The fixture deletes the view: it leaves the window before the window goes, however the case ends.
  const std::shared_ptr<void> leave(nullptr, [this](void*) { view->setParent(nullptr); });
  window.statusBar();
  window.resize(800, 600);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
  view->centerOn(QPointF(100, 0));
  const QPointF start = port(c.fromOutput ? output(first, c.fromPort) : input(first, c.fromPort))->scenePos();
  schematic::ConnectorItem* target = port(c.toOutput ? output(second, c.toPort) : input(second, c.toPort));
  ASSERT_TRUE(target && target->isVisible());
  // Pressed at one port and dragged onto the other.
  press(start);
  ASSERT_TRUE(scene->netItem()->started());
  moveTo((start + target->scenePos()) / 2);
  moveTo(target->scenePos());
  ASSERT_WAIT_EQ(QString::fromUtf8(c.reason), QToolTip::text());
  EXPECT_EQ(QString::fromUtf8(c.reason), window.statusBar()->currentMessage());
  release(target->scenePos());
  EXPECT_EQ(0u, edgeCount()) << "nothing is joined";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, NetRefusalTest,
    ::testing::Values(
        RefusalCase{"ImageOntoFloat", "TYK GmbH ImageFilter", "Image Filter", true, 0,
                    "TYK GmbH Basic Addition", "Addition", false, 0,
                    "An image output cannot feed a float input."},
        RefusalCase{"FloatOntoImage", "TYK GmbH Basic Addition", "Addition", true, 0, "TYK GmbH ImageFilter",
                    "Image Filter", false, 0, "A float output cannot feed an image input."},
        RefusalCase{"OutputOntoOutput", "TYK GmbH Basic Addition", "Addition", true, 0,
                    "TYK GmbH Basic Addition", "Addition", true, 0, "Two outputs cannot be joined."},
        RefusalCase{"InputOntoInput", "TYK GmbH Basic Addition", "Addition", false, 0,
                    "TYK GmbH Basic Addition", "Addition", false, 1, "Two inputs cannot be joined."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(NetItemTest, ANetThatConvertsSaysSoInItsToolTip) {
  const ActorItemPtr modulo = block(QPointF(150, 150), "TYK GmbH Basic Modulo", "Modulo");
  ASSERT_TRUE(modulo);
  click(port(output(a))->scenePos());
  click(port(input(b))->scenePos());
  click(port(output(b))->scenePos());
  click(port(input(modulo))->scenePos());
  ASSERT_EQ(2u, edgeCount());
  QStringList tips;
  for (schematic::LineItem* line : lines()) {
    tips << line->toolTip();
  }
  tips.sort();
  EXPECT_EQ((QStringList{QString(), QStringLiteral("Converts float to int.")}), tips)
      << "float to float converts nothing; float to int does";
}

/// A pair of types that the engine joins by converting the value.
struct Conversion {
  const char* from;
  const char* to;
};

void PrintTo(const Conversion& entry, std::ostream* out) { *out << entry.from << " to " << entry.to; }

/// Every conversion of the engine between the types a Sample And Hold block can take, and the two
/// between poses and paths, which fixed ports of the navigation blocks show.
const Conversion conversions[] = {
    {"floatvector", "intvector"},
    {"floatvector", "float"},
    {"floatvector", "float32"},
    {"floatvector", "bool"},
    {"floatvector", "int"},
    {"floatvector", "int32"},
    {"floatvector", "uint"},
    {"floatvector", "uint32"},
    {"intvector", "floatvector"},
    {"float", "bool"},
    {"float", "int"},
    {"float", "int32"},
    {"float", "uint"},
    {"float", "uint32"},
    {"float", "floatvector"},
    {"float32", "bool"},
    {"float32", "int"},
    {"float32", "int32"},
    {"float32", "uint"},
    {"float32", "uint32"},
    {"float32", "floatvector"},
    {"bool", "float"},
    {"bool", "float32"},
    {"bool", "int"},
    {"bool", "int32"},
    {"bool", "uint"},
    {"bool", "uint32"},
    {"bool", "floatvector"},
    {"int", "bool"},
    {"int", "float"},
    {"int", "float32"},
    {"int", "floatvector"},
    {"int", "int32"},
    {"int", "uint"},
    {"int", "uint32"},
    {"int32", "bool"},
    {"int32", "float"},
    {"int32", "float32"},
    {"int32", "floatvector"},
    {"int32", "int"},
    {"int32", "uint"},
    {"int32", "uint32"},
    {"uint", "bool"},
    {"uint", "float"},
    {"uint", "float32"},
    {"uint", "floatvector"},
    {"uint", "int"},
    {"uint", "int32"},
    {"uint", "uint32"},
    {"uint32", "bool"},
    {"uint32", "float"},
    {"uint32", "float32"},
    {"uint32", "floatvector"},
    {"uint32", "int"},
    {"uint32", "int32"},
    {"uint32", "uint"},
    {"pose", "path"},
    {"path", "pose"},
};

class ConversionToolTipTest : public NetItemTest, public ::testing::WithParamInterface<Conversion> {
public:
  std::string converts() const {
    return std::string("Converts ") + GetParam().from + " to " + GetParam().to + ".";
  }
  schematic::LineItem* lineInto(const ModelIndex& input) const {
    const ModelIndexList attached = model->data(input, LinesRole).value<ModelIndexList>();
    return attached.size() == 1 ? sceneItem<schematic::LineItem>(attached.first()) : nullptr;
  }
  /// The type of a Sample And Hold block, set as its dialog's state table sets it.
  void retype(const ActorItemPtr& holder, const char* type) {
    model->pushUndoAction(new canvo::sdf::model::actions::SetData(
        model.get(), model->item(holder->getInConnector("in")), QString::fromLatin1(type), TypeNameRole,
        QStringLiteral("Set type")));
  }
};

/// A fixed port of a navigation block.
struct FixedPort {
  const char* type;
  const char* block;
  const char* variant;
  const char* port;
};

const FixedPort* fixedPort(const FixedPort* begin, const FixedPort* end, const char* type) {
  const FixedPort* const found =
      std::find_if(begin, end, [type](const FixedPort& p) { return std::string(p.type) == type; });
  return found == end ? nullptr : found;
}

TEST_P(ConversionToolTipTest, AJoinedNetAndANetRetypedLaterSayWhatTheyConvert) {
  static const FixedPort outputs[] = {{"pose", "TYK GmbH Constant Pose", "Constant Pose", "pose"},
                                      {"path", "TYK GmbH Path Composer", "Path Composer", "path"}};
  static const FixedPort inputs[] = {{"pose", "TYK GmbH Pose Decomposer", "Pose Decomposer", "pose"},
                                     {"path", "TYK GmbH Path Composer", "Path Composer", "p0"}};
  const FixedPort* const source = fixedPort(std::begin(outputs), std::end(outputs), GetParam().from);
  const FixedPort* const target = fixedPort(std::begin(inputs), std::end(inputs), GetParam().to);
  if (source && target) {
    // Fixed types: the line converts from the moment it is drawn.
    const ActorItemPtr out = block(QPointF(0, 150), source->block, source->variant);
    const ActorItemPtr in = block(QPointF(200, 150), target->block, target->variant);
    ASSERT_TRUE(out && in);
    click(port(model->item(out->getOutConnector(source->port)))->scenePos());
    click(port(model->item(in->getInConnector(target->port)))->scenePos());
    schematic::LineItem* const line = lineInto(in->getInConnector(target->port));
    ASSERT_TRUE(line) << "the engine joins them";
    EXPECT_EQ(converts(), line->toolTip().toStdString());
    return;
  }
  // A block that takes either type: joined, it takes the type of its source and converts nothing;
  // given the other type in its dialog, the same net converts.
  const char* const holder = "TYK GmbH Sample And Hold Element";
  const ActorItemPtr out = block(QPointF(0, 150), holder, "Sample And Hold");
  const ActorItemPtr in = block(QPointF(200, 150), holder, "Sample And Hold");
  ASSERT_TRUE(out && in);
  retype(out, GetParam().from);
  ASSERT_EQ(GetParam().from, model->data(out->getOutConnector("out"), TypeNameRole).toString().toStdString());
  click(port(model->item(out->getOutConnector("out")))->scenePos());
  click(port(model->item(in->getInConnector("in")))->scenePos());
  schematic::LineItem* const line = lineInto(in->getInConnector("in"));
  ASSERT_TRUE(line) << "the engine joins them";
  EXPECT_EQ("", line->toolTip().toStdString()) << "both ends are " << GetParam().from;
  retype(in, GetParam().to);
  ASSERT_EQ(GetParam().to, model->data(in->getInConnector("in"), TypeNameRole).toString().toStdString());
  EXPECT_EQ(converts(), line->toolTip().toStdString());
  project.undoStack()->undo();
  EXPECT_EQ("", line->toolTip().toStdString()) << "undone";
  project.undoStack()->redo();
  EXPECT_EQ(converts(), line->toolTip().toStdString()) << "redone";
}

INSTANTIATE_TEST_SUITE_P(Engine, ConversionToolTipTest, ::testing::ValuesIn(conversions),
                         [](const ::testing::TestParamInfo<Conversion>& info) {
                           return std::string(info.param.from) + "To" + info.param.to;
                         });

/// Whether the pixel shows the conversion mark's colour.
bool isMark(const QImage& image, const QPoint& p) {
  const QColor c = image.pixelColor(p);
  const QColor mark = schematic::ConnectorItem::conversionColor;
  return std::abs(c.red() - mark.red()) + std::abs(c.green() - mark.green()) +
             std::abs(c.blue() - mark.blue()) <
         60;
}

/// The pixels of the area drawn in the conversion mark's colour, those of `except` left out.
int conversionPixels(const QImage& image, const QRect& area, const QRect& except = QRect()) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      count += !except.contains(x, y) && isMark(image, QPoint(x, y)) ? 1 : 0;
    }
  }
  return count;
}

// A float output (an Addition's sum) dragged to a bool input (a holder's sample, as the Timer's
// reset) is joined and converts: the input is ringed as converting, a net of one type is not, and the
// ring goes with the line. The ring lies around the port's square, wide enough to be seen at a
// glance, and the net's end, which reaches into the square, covers none of it.
TEST_F(NetItemTest, AnInputThatConvertsItsNetsValuesIsFramed) {
  const char* const holder = "TYK GmbH Sample And Hold Element";
  const ActorItemPtr out = block(QPointF(0, 150));
  const ActorItemPtr same = block(QPointF(200, 60), holder, "Sample And Hold");
  const ActorItemPtr flag = block(QPointF(200, 240), holder, "Sample And Hold");
  ASSERT_TRUE(out && same && flag);
  makeScene();
  ASSERT_EQ("float", model->data(output(out)->index(), TypeNameRole).toString().toStdString());
  const QPointF from = port(output(out))->scenePos();
  drag(from, port(model->item(flag->getInConnector("sample")))->scenePos());
  drag(from, port(model->item(same->getInConnector("in")))->scenePos());
  schematic::ConnectorItem* const converting = port(model->item(flag->getInConnector("sample")));
  schematic::ConnectorItem* const plain = port(model->item(same->getInConnector("in")));
  ASSERT_EQ(1, model->data(flag->getInConnector("sample"), LineCountRole).toInt()) << "joined";
  ASSERT_EQ(1, model->data(same->getInConnector("in"), LineCountRole).toInt()) << "joined";
  EXPECT_TRUE(converting->showsConversion());
  EXPECT_FALSE(plain->showsConversion());
  const auto square = [&](schematic::ConnectorItem* item) {
    return view->mapFromScene(item->sceneBoundingRect()).boundingRect();
  };
  QImage image = view->viewport()->grab().toImage();
  const auto around = [&](schematic::ConnectorItem* item) { return square(item).adjusted(-5, -5, 5, 5); };
  QDir().mkpath(QStringLiteral(CANVO_TEST_ARTEFACTS));
  EXPECT_TRUE(image.copy(around(converting).adjusted(-40, -20, 20, 20))
                  .scaled(QSize(300, 210), Qt::KeepAspectRatio)
                  .save(QStringLiteral(CANVO_TEST_ARTEFACTS "/net_conversion_mark.png")));
  // A ring around the square: at least two pixels wide on each of its four sides.
  EXPECT_GE(conversionPixels(image, around(converting), square(converting)), 4 * 2 * 13)
      << "the mark is small";
  const QRect inner = square(converting);
  const QPoint middle = inner.center();
  // The net comes in from the left at the square's middle: the ring is whole there too.
  for (const QPoint& side : {QPoint(inner.left() - 2, middle.y()), QPoint(inner.right() + 2, middle.y()),
                             QPoint(middle.x(), inner.top() - 2), QPoint(middle.x(), inner.bottom() + 2)}) {
    EXPECT_TRUE(isMark(image, side)) << "no mark at " << side.x() << ", " << side.y() << " (square "
                                     << middle.x() << ", " << middle.y() << ")";
  }
  EXPECT_EQ(0, conversionPixels(image, around(plain)));
  // Removed with its line, the frame goes too.
  project.undoStack()->undo();
  project.undoStack()->undo();
  EXPECT_EQ(0, model->data(flag->getInConnector("sample"), LineCountRole).toInt());
  EXPECT_FALSE(converting->showsConversion());
  image = view->viewport()->grab().toImage();
  EXPECT_EQ(0, conversionPixels(image, around(converting)));
}

/// The table above holds every pair of those types that the engine's type checker joins.
TEST(ConversionTable, HoldsEveryConversionOfTheEngine) {
  const char* const types[] = {"bool",    "int16",  "int",    "int32",       "uint",      "uint32", "float",
                               "float32", "double", "string", "floatvector", "intvector", "pose",   "path"};
  morlin::model::TypeRegistry& registry = morlin::model::TypeRegistry::singleton();
  std::set<std::pair<std::string, std::string>> engine;
  for (const char* from : types) {
    for (const char* to : types) {
      const auto source = registry.getType(util::XmlString(from));
      const auto target = registry.getType(util::XmlString(to));
      ASSERT_TRUE(source && target) << from << " " << to;
      if (std::string(from) != to && registry.typeChecker().isCompatible(source, target)) {
        engine.emplace(from, to);
      }
    }
  }
  std::set<std::pair<std::string, std::string>> tested;
  for (const Conversion& entry : conversions) {
    tested.emplace(entry.from, entry.to);
  }
  EXPECT_EQ(engine, tested);
}

TEST_F(NetItemTest, AnOutputFeedsOneInputAfterAnotherByClicks) {
  const ActorItemPtr c = block(QPointF(150, 150));
  const ActorItemPtr d = block(QPointF(150, 300));
  view->centerOn(QPointF(100, 150));
  std::size_t joined = 0;
  for (const ActorItemPtr& target : {b, c, d}) {
    click(port(output(a))->scenePos());
    ASSERT_TRUE(scene->netItem()->started()) << "a press on the port under " << joined << " lines";
    click(port(input(target))->scenePos());
    EXPECT_EQ(++joined, edgeCount());
  }
  EXPECT_EQ(3, model->data(output(a)->index(), LineCountRole).toInt());
}

TEST_F(NetItemTest, AnInputThatIsConnectedStartsNothing) {
  click(port(output(a))->scenePos());
  click(port(input(b))->scenePos());
  ASSERT_EQ(1u, edgeCount());
  actor(b)->setSelected(true);
  click(port(input(b))->scenePos());
  EXPECT_FALSE(scene->netItem()->started());
  EXPECT_TRUE(scene->isSelectionEmpty());
}

TEST_F(NetItemTest, HidingTheViewOrDeletingTheSceneEndsADrawing) {
  click(port(output(a))->scenePos());
  ASSERT_TRUE(scene->netItem()->started());
  view->hide();
  EXPECT_FALSE(scene->netItem()->started());
  EXPECT_TRUE(project.undoAction()->isEnabled());
  view->show();
  scene->createNet(output(a)->index());
  ASSERT_TRUE(scene->netItem()->started());
  EXPECT_FALSE(project.undoAction()->isEnabled());
  view.reset();
  scene.reset();
  EXPECT_TRUE(project.undoAction()->isEnabled());
  EXPECT_TRUE(canvo::Actions::singleton()->magnifierAction.isEnabled());
}

} // namespace
} // namespace scenetest
