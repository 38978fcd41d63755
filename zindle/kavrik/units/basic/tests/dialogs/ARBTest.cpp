// The arbitrary generator's dialog on a fake editor: its boxes and captions, the presets against
// Python's own arithmetic, the curve written only on the user's edits, and the cross.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>

#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "ARB.h"
#include "BasicDialogTest.h"
#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/schematic/Coordsystem.h"
#include "tyk/qt/discreteapproximator/schematic/Cross.h"
#include "tyk/qt/discreteapproximator/schematic/Model.h"

namespace basicdialogtest {
namespace {

using kavrik::units::basic::generator::dialog::ARB;
using tyk::core::PointF;

Curve curve(std::initializer_list<PointF> points) { return Curve(points.begin(), points.end()); }

// Fills the fake block's inputs before any dialog exists. A test builds its own ARB afterwards, so
// it can first replace an input, such as a timescale of 1, and have the constructor see it.
class ARBTest : public ::testing::Test {
public:
  void SetUp() override {
    harness.host().inputs["timescale_minimum"] = Variant(1);
    harness.host().inputs["timescale_maximum"] = Variant(10000);
    harness.host().inputs["timescale"] = Variant(100);
    harness.host().inputs["amplitude"] = Variant(5);
    harness.host().inputs["points"] = Variant(curve({{0, 0}, {0.5, 1}, {1, 0}}));
  }
  QString xCaption(const ARB& dialog) const {
    return dialog.view()->scene()->coordsystem()->xCaption()->text();
  }
  blocktest::DialogHarness harness;
};

TEST_F(ARBTest, BuiltFromTheBlockWithoutWriting) {
  ARB dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(0, dialog.view()->model()->xmin());
  EXPECT_EQ(2147483647.0, dialog.view()->model()->xmax());
  auto* amplitude = dialog.amplitude()->spinbox();
  EXPECT_EQ(1, amplitude->minimum());
  EXPECT_EQ(1000, amplitude->maximum());
  EXPECT_EQ(10, amplitude->singleStep());
  EXPECT_EQ(5, amplitude->value());
  auto* timescale = dialog.timescale()->spinbox();
  EXPECT_EQ(1, timescale->minimum());
  EXPECT_EQ(10000, timescale->maximum());
  EXPECT_EQ(20, timescale->singleStep());
  EXPECT_EQ(" ms", timescale->suffix());
  // Qt shows the special text instead of number and suffix when a box stands at its minimum, which
  // is 1 here.
  EXPECT_EQ("1 Step", timescale->specialValueText());
  EXPECT_EQ(100, timescale->value());
  EXPECT_EQ("t/100 ms", xCaption(dialog));
  EXPECT_EQ(curve({{0, 0}, {0.5, 1}, {1, 0}}), dialog.view()->data());
  // Besides collecting the names, keys() expects a depth of 1 for each of them.
  EXPECT_EQ((std::set<std::string>{"amplitude", "points", "timescale"}),
            keys(harness.delegate().inputDepths()));
  EXPECT_EQ((std::set<std::string>{"crossPoint", "showCross"}),
            keys(harness.delegate().stateVariableDepths()));
  // The colon and padding are stripped so that only the wording of the label is compared.
  EXPECT_EQ("Amplitude", dialog.amplitude()->label()->text().remove(':').trimmed());
  EXPECT_EQ("Sine", dialog.presetButton(ARB::SINE)->text());
  EXPECT_EQ("Square", dialog.presetButton(ARB::SQUARE)->text());
  show(dialog, "arb_generator");
}

TEST_F(ARBTest, TranslatingSetsTheCaptionsWithoutWriting) {
  harness.host().inputs["timescale"] = Variant(1);
  ARB dialog(harness.delegate());
  EXPECT_EQ("1 Step", dialog.timescale()->spinbox()->text());
  EXPECT_EQ("t/1 Step", xCaption(dialog));
  // The second call meets captions that are already set; neither call may come back as a change of
  // value and reach the block.
  dialog.translate();
  dialog.translate();
  EXPECT_TRUE(harness.writtenInputs().empty());
}

// Clamping affects only what the boxes show. No write is expected, so the block keeps its
// out-of-range value until the user edits it.
TEST_F(ARBTest, StoredValuesOutsideTheBoxesAreShownClampedAndKept) {
  struct Case {
    const char* name;
    int minimum, maximum, timescale, amplitude;
    int shownTimescale, shownAmplitude;
  };
  // In "below", a timescale of 3 is raised to the minimum 50 and an amplitude of 0 to 1. In the
  // last case the minimum 500 exceeds the maximum 100; the minimum wins, so 300 is shown as 500.
  for (const Case& c :
       {Case{"above", 1, 10000, 20000, 5000, 10000, 1000}, Case{"below", 50, 10000, 3, 0, 50, 1},
        Case{"minimum above maximum", 500, 100, 300, 5, 500, 5}}) {
    // Each case has its own harness, so the inputs and writes of one cannot show up in the next.
    blocktest::DialogHarness local;
    local.host().inputs["timescale_minimum"] = Variant(c.minimum);
    local.host().inputs["timescale_maximum"] = Variant(c.maximum);
    local.host().inputs["timescale"] = Variant(c.timescale);
    local.host().inputs["amplitude"] = Variant(c.amplitude);
    ARB dialog(local.delegate());
    EXPECT_EQ(c.shownTimescale, dialog.timescale()->value()) << c.name;
    EXPECT_EQ(c.shownAmplitude, dialog.amplitude()->value()) << c.name;
    EXPECT_TRUE(local.writtenInputs().empty()) << c.name;
  }
}

TEST_F(ARBTest, TheUsersChangesWriteAndSetTheCaptions) {
  ARB dialog(harness.delegate());
  show(dialog, "arb_generator_typed");
  typeInto(dialog.amplitude()->spinbox(), "50");
  typeInto(dialog.timescale()->spinbox(), "260");
  const auto written = harness.writtenInputs();
  // The number of writes is left open; what counts is the value the block holds after Return.
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(50, harness.host().inputs["amplitude"].toInt());
  EXPECT_EQ(260, harness.host().inputs["timescale"].toInt());
  EXPECT_TRUE(sceneShows(*dialog.view()->scene(), "A/50"));
  EXPECT_EQ("t/260 ms", xCaption(dialog));
  harness.forget();
  // One step is 20, so 260 becomes 240.
  dialog.timescale()->spinbox()->stepDown();
  EXPECT_EQ(240, harness.host().inputs["timescale"].toInt());
  EXPECT_EQ("t/240 ms", xCaption(dialog));
  // Setting the value from code is written like an edit, and reaching 1 switches the caption from
  // milliseconds to steps.
  dialog.timescale()->setValue(1);
  EXPECT_EQ("t/1 Step", xCaption(dialog));
  EXPECT_EQ(1, harness.host().inputs["timescale"].toInt());
}

/// The presets as Python computes them with its own float arithmetic and C library calls, each
/// number printed so that it reads back bit for bit.
std::map<std::string, std::vector<std::pair<double, double>>> pythonPresets() {
  // Adding 0.1 ten times ends at 0.9999999999999999, which still passes x <= 1, so each list gets
  // eleven points. The fifth sum is exactly 0.5, so the square takes its middle branch there and
  // gains a twelfth point. Changing the loop to multiples of 0.1, or 3.14159 to a more exact pi,
  // would alter the last bits and break the exact comparison.
  const char* script = R"(import math
xs = []
x = 0.0
while x <= 1:
    xs.append(x)
    x += 0.1
def emit(name, points):
    print(name, len(points))
    for a, b in points:
        print(repr(float(a)), repr(float(b)))
emit("Sine", [(x, math.sin(2 * 3.14159 * x)) for x in xs])
emit("Cosine", [(x, math.cos(2 * 3.14159 * x)) for x in xs])
emit("Triangle", [(x, x) for x in xs])
square = []
for x in xs:
    if x < 0.5:
        square.append((x, 1))
    elif x == 0.5:
        square += [(0.5, 1), (0.5001, 0)]
    else:
        square.append((x, 0))
emit("Square", square)
)";
  QProcess python;
  python.start("/usr/bin/python3", {"-c", script});
  // If Python cannot run, this expectation fails and the map stays empty; the later lookup with
  // at() then throws instead of comparing nothing.
  EXPECT_TRUE(python.waitForFinished(30000));
  std::istringstream lines(python.readAllStandardOutput().toStdString());
  std::map<std::string, std::vector<std::pair<double, double>>> presets;
  std::string name;
  int count = 0;
  // Each block starts with a header such as "Sine 11", followed by that many pairs. The extraction
  // fails at the end of the output, which ends the loop.
  while (lines >> name >> count) {
    auto& points = presets[name];
    for (int i = 0; i < count; ++i) {
      std::string x, y;
      lines >> x >> y;
      // repr prints enough digits for strtod to recover the identical double.
      points.emplace_back(std::strtod(x.c_str(), nullptr), std::strtod(y.c_str(), nullptr));
    }
  }
  return presets;
}

// A preset under test: the object name of its button, the matching enum value and the number of
// points it must give.
struct PresetCase {
  const char* button;
  ARB::Preset shape;
  int points;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PresetCase; otherwise a failure prints the raw bytes of the struct.
void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.button; }

class ARBPresetTest : public ARBTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(ARBPresetTest, AClickWritesThePresetOnceAsPythonComputesIt) {
  // Static, so Python is started once per test process and not again for each preset.
  static const auto reference = pythonPresets();
  ARB dialog(harness.delegate());
  show(dialog, "arb_generator_preset");
  QPushButton* button = dialog.findChild<QPushButton*>(GetParam().button);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  const auto written = harness.writtenInputs();
  // Replacing the whole curve must arrive as a single write, not one per point.
  ASSERT_EQ(1u, written.size());
  EXPECT_EQ("points", written.front().first);
  const Curve points = written.front().second.get<Curve>();
  EXPECT_EQ(points, dialog.view()->data());
  ASSERT_EQ(GetParam().points, points.size());
  // The lookup key is the button's caption, so the names printed by the script must equal the
  // captions; a changed caption makes at() throw.
  const auto& expected = reference.at(button->text().toStdString());
  ASSERT_EQ(expected.size(), std::size_t(points.size()));
  for (int i = 0; i < points.size(); ++i) {
    // Bit for bit: the same double operations in the same order.
    EXPECT_EQ(expected[i].first, points.at(i).x()) << i;
    // The square's integer 1 and 0 are printed through float(), so they compare as doubles as
    // well.
    EXPECT_EQ(expected[i].second, points.at(i).y()) << i;
  }
}

// The square has one point more because its edge at 0.5 takes two. The button name becomes the
// suffix of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Presets, ARBPresetTest,
    ::testing::Values(PresetCase{"sin", ARB::SINE, 11}, PresetCase{"cos", ARB::COSINE, 11},
                      PresetCase{"triangle", ARB::TRIANGLE, 11}, PresetCase{"square", ARB::SQUARE, 12}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.button); });

TEST_P(ARBPresetTest, AtTheStepTimeBaseAPresetSpansManySteps) {
  // One x unit per step: a period of one unit would give the same phase, a constant, every step.
  harness.host().inputs["timescale"] = Variant(1);
  ARB dialog(harness.delegate());
  QTest::mouseClick(dialog.findChild<QPushButton*>(GetParam().button), Qt::LeftButton);
  const auto written = harness.writtenInputs();
  ASSERT_EQ(1u, written.size());
  const Curve points = written.front().second.get<Curve>();
  const Curve unit = ARB::preset(GetParam().shape);
  ASSERT_EQ(unit.size(), points.size());
  for (int i = 0; i < points.size(); ++i) {
    // Only x is stretched, and the multiplication may round, hence the tolerant comparison; y must
    // come through unchanged.
    EXPECT_DOUBLE_EQ(unit.at(i).x() * ARB::StepsPerPresetPeriod, points.at(i).x()) << i;
    EXPECT_EQ(unit.at(i).y(), points.at(i).y()) << i;
  }
  // The unit curve spans slightly less than 1, so a factor of exactly 50 would fall just short of
  // this bound.
  EXPECT_GE(points.at(points.size() - 1).x() - points.at(0).x(), 50.0) << "fifty steps see the shape change";
}

TEST(ARBPresets, TheirEdgePoints) {
  const Curve sine = ARB::preset(ARB::SINE);
  ASSERT_EQ(11, sine.size());
  EXPECT_EQ(0.9999999999999999, sine.at(10).x());
  // The sine does not return to 0 because 3.14159 is about 2.65e-06 below pi; doubled, that leaves
  // the angle about 5.3e-06 short of a full turn.
  EXPECT_NEAR(-5.3e-06, sine.at(10).y(), 1e-7);
  EXPECT_EQ(0.30000000000000004, sine.at(3).x());
  EXPECT_EQ(0.5, sine.at(5).x());
  const Curve square = ARB::preset(ARB::SQUARE);
  ASSERT_EQ(12, square.size());
  // The falling edge is two points 0.0001 apart, at indexes 5 and 6. Later points move up by one,
  // so index 7 holds x near 0.6, already at 0.
  EXPECT_EQ(PointF(0.5, 1), square.at(5));
  EXPECT_EQ(PointF(0.5001, 0), square.at(6));
  EXPECT_EQ(PointF(0.4, 1), square.at(4));
  EXPECT_EQ(0, square.at(7).y());
  const Curve triangle = ARB::preset(ARB::TRIANGLE);
  for (const PointF& point : triangle) {
    EXPECT_EQ(point.x(), point.y());
  }
}

TEST_F(ARBTest, EachCurveEditWritesTheWholeListOnce) {
  ARB dialog(harness.delegate());
  auto* model = dialog.view()->model();
  model->movePoint(1, PointF(0.5, 0.25));
  ASSERT_EQ(1u, harness.writtenInputs().size());
  EXPECT_EQ(curve({{0, 0}, {0.5, 0.25}, {1, 0}}), harness.host().inputs["points"].get<Curve>());
  harness.forget();
  // A row inserted exactly where the editor would place it: shown, so written.
  model->insertPoint(PointF(0.25, 0.25));
  // Pending events run before the count, so a write made from the event loop, or a second one, is
  // included.
  QApplication::processEvents();
  ASSERT_EQ(1u, harness.writtenInputs().size());
  EXPECT_EQ(4, harness.host().inputs["points"].get<Curve>().size());
  EXPECT_EQ(dialog.view()->data(), harness.host().inputs["points"].get<Curve>());
  harness.forget();
  // Index 3 is the last of the four points, so this appends a fifth one.
  model->insertPointAfter(3);
  QApplication::processEvents();
  EXPECT_EQ(1u, harness.writtenInputs().size());
  EXPECT_EQ(5, harness.host().inputs["points"].get<Curve>().size());
}

TEST_F(ARBTest, RefreshesShowTheBlockWithoutWritingBack) {
  ARB dialog(harness.delegate());
  const Curve other = curve({{0, 1}, {2, 3}});
  // The last map holds state variables and the first holds inputs. Filling boxes and curve from
  // the block must not be taken for user edits, or each refresh would echo back as a write.
  harness.update(dialog,
                 {{"points", Variant(other)}, {"timescale", Variant(300)}, {"amplitude", Variant(70)}}, {},
                 {{"showCross", Variant(true)}, {"crossPoint", Variant(PointF(1, 2))}});
  QApplication::processEvents();
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(other, dialog.view()->data());
  EXPECT_EQ(300, dialog.timescale()->value());
  EXPECT_EQ(70, dialog.amplitude()->value());
  EXPECT_EQ("t/300 ms", xCaption(dialog));
  const auto* cross = dialog.view()->scene()->cross();
  EXPECT_TRUE(cross->isVisible());
  EXPECT_EQ(PointF(1, 2), cross->crossPoint());
  // Absent or empty histories change nothing.
  harness.update(dialog, {{"points", Variant()}}, {}, {{"crossPoint", Variant()}});
  EXPECT_EQ(other, dialog.view()->data());
  EXPECT_EQ(PointF(1, 2), cross->crossPoint());
  harness.update(dialog, {}, {}, {{"showCross", Variant(false)}});
  EXPECT_FALSE(cross->isVisible());
  EXPECT_TRUE(harness.writtenInputs().empty());
  // The user's edit after a refresh writes the shown list with the edit.
  dialog.view()->model()->movePoint(0, PointF(0, 0.5));
  // The second point (2, 3) comes from the refreshed curve; finding the constructor's points here
  // would mean that the edit worked on stale data.
  EXPECT_EQ(curve({{0, 0.5}, {2, 3}}), harness.host().inputs["points"].get<Curve>());
}

// Neither a string nor a float can be read as a curve. The dialog must still show some points,
// both when built and when refreshed, and leave the foreign value in the block alone.
TEST_F(ARBTest, PointsOfAnotherKindShowTheDefaultCurveAndWriteNothing) {
  harness.host().inputs["points"] = Variant(std::string("0 0 1 1"));
  ARB dialog(harness.delegate());
  EXPECT_GT(dialog.view()->data().size(), 0);
  harness.update(dialog, {{"points", Variant(3.5f)}}, {}, {});
  QApplication::processEvents();
  EXPECT_GT(dialog.view()->data().size(), 0);
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(ARBTest, APressIsTakenByTheDialog) {
  PressCounter parent;
  // Created with new because the parent deletes its children when it goes out of scope; a dialog
  // on the stack could be destroyed twice.
  auto* dialog = new ARB(harness.delegate());
  dialog->setParent(&parent);
  harness.forget();
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    EXPECT_TRUE(press(*dialog, button));
  }
  // Qt hands an ignored press on to the parent widget, so a count of 0 shows that the dialog kept
  // both presses.
  EXPECT_EQ(0, parent.presses);
  for (const auto& call : harness.gui().calls) {
    EXPECT_NE("helpAction", call.operation) << "no help menu";
  }
}

} // namespace
} // namespace basicdialogtest
