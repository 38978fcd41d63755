// The world view's painting, recorded by a paint engine of the test's own (offscreen): what it draws
// for the largest room the world reader takes, fitted and zoomed far in and out, and where the laser
// scan's dots land against the walls its beams hit, and the pose above the world in the chosen
// language.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextItem>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "WorldView.h"
#include "tyk/qt/translation/Manager.h"
#include "tyk/rovalo/api2/SimulatedRobot.h"
#include "tyk/rovalo/api2/WorldReader.h"

namespace devicedialogtest {
namespace {

using tyk::rovalo::api2::SimulatedRobot;
using tyk::rovalo::api2::SimulatorSnapshot;
using tyk::rovalo::api2::World;
using tyk::rovalo::api2::WorldReader;

/// Keeps count of what is drawn: lines, and the centre and brush colour of every ellipse, in the
/// order drawn (device pixels).
class RecordingEngine : public QPaintEngine {
public:
  struct Ellipse {
    QPointF centre;
    QColor brush;
  };
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyBrush) {
      _brush = state.brush().color();
    }
    if (state.state() & QPaintEngine::DirtyTransform) {
      _transform = state.transform();
    }
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawLines(const QLineF*, int count) override { this->lines += count; }
  void drawLines(const QLine*, int count) override { this->lines += count; }
  void drawEllipse(const QRectF& r) override { ellipses.push_back({_transform.map(r.center()), _brush}); }
  void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
  void drawPath(const QPainterPath& path) override { pathElements += path.elementCount(); }
  void drawPolygon(const QPointF*, int count, PolygonDrawMode) override { pathElements += count; }
  void drawPolygon(const QPoint*, int count, PolygonDrawMode) override { pathElements += count; }
  void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back(item.text()); }

  int lines = 0;
  std::vector<QString> texts;
  int pathElements = 0;
  std::vector<Ellipse> ellipses;

private:
  QColor _brush;
  QTransform _transform;
};

class RecordingDevice : public QPaintDevice {
public:
  explicit RecordingDevice(const QSize& size) : _size(size) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable RecordingEngine engine;

protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
    case PdmWidth:
      return _size.width();
    case PdmHeight:
      return _size.height();
    case PdmWidthMM:
      return _size.width() * 254 / 960;
    case PdmHeightMM:
      return _size.height() * 254 / 960;
    case PdmNumColors:
      return 0x7fffffff;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 96;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
  }

private:
  QSize _size;
};

std::shared_ptr<const World> room(double width, double height) {
  auto w = std::make_shared<World>();
  w->name = "Room";
  w->width = width;
  w->height = height;
  return w;
}

/// Keeps a picture of the view as a test artefact.
void keep(rovalogui::WorldView& view, const QString& name) {
  QDir().mkpath(DIALOG_ARTEFACTS);
  QImage image(view.size(), QImage::Format_RGB32);
  view.render(&image);
  EXPECT_TRUE(image.save(QString(DIALOG_ARTEFACTS) + "/" + name)) << name.toStdString();
}

/// Paints the view once into a recording device.
std::unique_ptr<RecordingDevice> paint(rovalogui::WorldView& view) {
  std::unique_ptr<RecordingDevice> device(new RecordingDevice(view.size()));
  view.render(device.get());
  return device;
}

void zoom(rovalogui::WorldView& view, const QPointF& at, int steps) {
  for (int i = 0; i < std::abs(steps); ++i) {
    QWheelEvent wheel(at, QPointF(view.mapToGlobal(at.toPoint())), QPoint(),
                      QPoint(0, steps > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(&view, &wheel);
  }
}

// The largest room allowed, fitted, zoomed in as far as the wheel goes (at a corner and in the
// middle) and out as far as it goes: the grid draws only the lines in sight, never more than one
// every few pixels, so painting costs the same whatever the room. Before, the view drew every
// metre line of the room (and an int counter ran over a room of 1e308 m for ever).
TEST(WorldViewPaintTest, TheLargestRoomPaintsOnlyTheGridLinesInSight) {
  rovalogui::WorldView view;
  view.resize(480, 360);
  SimulatorSnapshot snapshot;
  snapshot.world = room(WorldReader::MaxRoomSide, WorldReader::MaxRoomSide);
  snapshot.pose = {50.0, 50.0, 0.0};
  snapshot.odometry = snapshot.pose;
  view.setSnapshot(snapshot);
  // Lines besides the grid: the robot's and the odometry's noses and nine distance rays.
  const int others = 2 + 9;
  // At most one grid line per 8 pixels across and down, and one more each way.
  const int most = 480 / 8 + 360 / 8 + 2 + others;

  const auto fitted = paint(view);
  EXPECT_LE(fitted->engine.lines, most);
  EXPECT_GT(fitted->engine.lines, others) << "a grid is drawn";
  EXPECT_EQ(10.0, view.gridStep()) << "ten-metre lines in a room of 100 m";
  keep(view, "world_view_largest_room.png");

  const double fittedScale = view.scale();
  zoom(view, view.toView(0.5, 0.5), 60);
  EXPECT_EQ(20000.0, view.scale()) << "zoomed in as far as it goes";
  const auto corner = paint(view);
  EXPECT_LE(corner->engine.lines - others, 2) << "0.024 m in sight: one line each way at most";
  view.fit();
  zoom(view, view.toView(50.3, 50.2), 60);
  const auto middle = paint(view);
  EXPECT_LE(middle->engine.lines - others, 2);

  zoom(view, QPointF(240, 180), -120);
  EXPECT_NEAR(std::min(5.0, fittedScale), view.scale(), 1e-9) << "out until the whole room shows";
  const auto far = paint(view);
  EXPECT_LE(far->engine.lines, most);
  EXPECT_LE(far->engine.pathElements, 200) << "no path grows with the room";
}

// A scan whose beams all hit the walls of a 4 m × 4 m room from its middle: the first dot lies on
// the wall at the scan's smallest angle, the last at its largest, each at its beam's range.
TEST(WorldViewPaintTest, TheScansFirstAndLastDotsLieOnTheWallsAtTheScansEndAngles) {
  rovalogui::WorldView view;
  view.resize(600, 600);
  SimulatorSnapshot snapshot;
  const std::shared_ptr<const World> world = room(4.0, 4.0);
  snapshot.world = world;
  snapshot.pose = {2.0, 2.0, 0.3};
  snapshot.odometry = snapshot.pose;
  for (int i = 0; i < SimulatedRobot::ScanBeams; ++i) {
    const double a =
        SimulatedRobot::ScanAngleMin +
        i * (SimulatedRobot::ScanAngleMax - SimulatedRobot::ScanAngleMin) / (SimulatedRobot::ScanBeams - 1);
    snapshot.scan.push_back(float(world->castRay(2.0, 2.0, 0.3 + a)));
  }
  view.setSnapshot(snapshot);
  keep(view, "world_view_scan.png");
  const auto device = paint(view);
  std::vector<QPointF> dots;
  for (const RecordingEngine::Ellipse& e : device->engine.ellipses) {
    if (e.brush == QColor(220, 30, 140)) {
      dots.push_back(e.centre);
    }
  }
  ASSERT_EQ(std::size_t(SimulatedRobot::ScanBeams), dots.size());
  const QPointF origin = view.toView(0, 0);
  auto inRoom = [&](const QPointF& p) {
    return QPointF((p.x() - origin.x()) / view.scale(), (origin.y() - p.y()) / view.scale());
  };
  auto onAWall = [](const QPointF& p) {
    return std::min({std::fabs(p.x()), std::fabs(p.y()), std::fabs(4.0 - p.x()), std::fabs(4.0 - p.y())});
  };
  const double tolerance = 0.002;
  for (const auto& end : {std::make_pair(dots.front(), SimulatedRobot::ScanAngleMin),
                          std::make_pair(dots.back(), SimulatedRobot::ScanAngleMax)}) {
    const QPointF p = inRoom(end.first);
    EXPECT_LT(onAWall(p), tolerance) << "dot at (" << p.x() << ", " << p.y() << ")";
    const double a = 0.3 + end.second;
    const double range = world->castRay(2.0, 2.0, a);
    EXPECT_NEAR(2.0 + range * std::cos(a), p.x(), tolerance) << "at angle " << end.second;
    EXPECT_NEAR(2.0 + range * std::sin(a), p.y(), tolerance) << "at angle " << end.second;
  }
}

// The pose above the world, in each language: German writes its numbers with a decimal comma; the
// built-in room is named in the chosen language, a world file's room as the file names it.
TEST(WorldViewPaintTest, ThePoseAboveTheWorldReadsInTheChosenLanguage) {
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  tyk::qt::translation::Manager& manager = tyk::qt::translation::Manager::singleton();
  manager.addTranslatorSearchPath(QStringLiteral(TRANSLATIONS_DIR "/"));
  ASSERT_TRUE(manager.load(QFileInfo(QStringLiteral(TRANSLATIONS_DIR "/translations.xml"))));
  rovalogui::WorldView view;
  view.resize(600, 400);
  SimulatorSnapshot snapshot;
  snapshot.world = room(4.0, 3.0);
  snapshot.pose = {1.625, 2.5, M_PI / 2};
  snapshot.odometry = snapshot.pose;
  view.setSnapshot(snapshot);
  const struct {
    const char* language;
    const char* pose;
    const char* room;
  } cases[] = {{"de", "x 1,63 m   y 2,50 m   Richtung 90°", "Standardraum"},
               {"en", "x 1.63 m   y 2.50 m   heading 90°", "Standard room"}};
  for (const auto& entry : cases) {
    manager.setLanguage(QString::fromLatin1(entry.language));
    EXPECT_EQ(rovalogui::WorldView::shownWorldName("Standard room"), QString::fromUtf8(entry.room));
    EXPECT_EQ(rovalogui::WorldView::shownWorldName("Boxes"), QStringLiteral("Boxes"));
    const auto device = paint(view);
    const std::vector<QString>& texts = device->engine.texts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromUtf8(entry.pose)), texts.end())
        << entry.language << ": " << QStringList(texts.begin(), texts.end()).join('|').toStdString();
  }
  manager.setLanguage(QStringLiteral("en"));
}

} // namespace
} // namespace devicedialogtest
