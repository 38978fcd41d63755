// The generator still writes exactly the stored example files. The example projects open in the
// editor: every block of every diagram has an item at a place of
// its own on the grid, left of the blocks it feeds; every connection is shown by a net; the main
// chart's tab is current. Drawn as the editor draws them, no two blocks overlap and no routed
// connection runs through a block (a picture of each diagram is kept). Laying the diagrams out
// again changes nothing.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "ExampleLayout.h"
#include "ExampleProjects.h"
#include "ExampleQtEnvironment.h"
#include "ExampleTestName.h"
#include "ProjectRun.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/DataRole.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/NetItem.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/ConnectorItem.h"
#include "canvo/sdf/schematic/LineItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace {

using examples::ExampleProject;
namespace cm = canvo::sdf::model;

/// What the editing model of one diagram shows: each block's place, and the connections its nets
/// stand for.
struct Shown {
  std::map<const morlin::sdf::Actor*, QPointF> places;
  std::set<morlin::sdf::SDFedgeId> edges;
};

Shown shown(const cm::Model& model) {
  Shown result;
  for (const cm::ModelItemPtr& child : model.actorContainer()->children()) {
    if (const auto* block = dynamic_cast<const cm::ActorItem*>(child.get())) {
      result.places[block->getActor().get()] = model.data(block->index(), cm::PositionRole).toPointF();
    }
  }
  for (const cm::ModelItemPtr& child : model.netContainer()->children()) {
    if (const auto* net = dynamic_cast<const cm::NetItem*>(child.get())) {
      for (const morlin::sdf::SDFedgeId& edgeId : net->getEdgeIds()) {
        EXPECT_TRUE(result.edges.insert(edgeId).second) << "a connection shown by two nets";
      }
    }
  }
  return result;
}

/// One diagram as the editor's scene draws it: each block's area (picture or widget, connectors
/// with their labels, name), body and connectors, and each routed line.
struct Drawn {
  struct Block {
    std::string name;
    QRectF area;
    QRectF body;
    std::vector<QRectF> connectors;
  };
  std::vector<Block> blocks;
  std::vector<QPolygonF> lines;
};

Drawn drawn(const canvo::sdf::schematic::Model& scene) {
  Drawn result;
  for (QGraphicsItem* item : scene.items()) {
    if (const auto* block = dynamic_cast<const canvo::sdf::schematic::ActorItem*>(item)) {
      const auto* edited = dynamic_cast<const cm::ActorItem*>(scene.model()->item(block->index()).get());
      std::vector<QRectF> connectors;
      for (const QGraphicsItem* part : block->childItems()) {
        if (dynamic_cast<const canvo::sdf::schematic::ConnectorItem*>(part) && part->isVisible()) {
          connectors.push_back(part->sceneBoundingRect());
        }
      }
      result.blocks.push_back({edited ? edited->getActor()->getName().toStdString() : std::string("?"),
                               block->mapRectToScene(block->boundingRect() | block->childrenBoundingRect()),
                               block->mapRectToScene(block->clientRect()), connectors});
    } else if (const auto* line = dynamic_cast<const canvo::sdf::schematic::LineItem*>(item)) {
      result.lines.push_back(line->mapToScene(line->polygon()));
    }
  }
  return result;
}

/// The diagram's picture, kept as a test artefact.
void keepPicture(canvo::sdf::schematic::Model& scene, const std::string& name) {
  const QRectF area = scene.itemsBoundingRect().adjusted(-20, -20, 20, 20);
  QImage image(area.size().toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
  painter.end();
  QDir().mkpath(EXAMPLE_ARTEFACTS);
  image.save(QString::fromStdString(std::string(EXAMPLE_ARTEFACTS) + "/" + name + ".png"));
}

::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new examples::ExampleQtEnvironment);

class ExampleLayoutTest : public ::testing::TestWithParam<ExampleProject> {
protected:
  boost::filesystem::path stored() const {
    return boost::filesystem::path(EXAMPLES_DIR) / GetParam().fileName;
  }

  /// The file read by the editor, without a warning.
  void open(const boost::filesystem::path& file) {
    modeltest::LogCapture log;
    ASSERT_TRUE(
        editor.createExistingProject(QFileInfo(QString::fromStdString(file.string())), &tabs, &currentTab));
    for (const auto& message : log.messages()) {
      EXPECT_LT(message.first, tessil::Log::VerbosityWarning) << message.second;
    }
  }

  /// The read project opens on its main chart and shows every block and connection of every
  /// diagram, each block on the grid at a place of its own, left of the blocks it feeds.
  void expectEveryBlockShownLeftToRight() {
    EXPECT_EQ(0, currentTab) << "the main chart's tab is current";
    EXPECT_TRUE(tabs.isEmpty()) << "no subprogram tab is open";
    const auto& project = *editor.morlinProject();
    ASSERT_EQ(static_cast<int>(std::distance(project.getSDFModelsBegin(), project.getSDFModelsEnd())),
              editor.sdfModels().size());
    for (const auto& model : editor.sdfModels()) {
      ASSERT_TRUE(model);
      SCOPED_TRACE(model->subprogram()->getName().toStdString());
      const morlin::sdf::SDFGraphPtr& diagram = model->subprogram()->getSDFGraph();
      const Shown items = shown(*model);
      EXPECT_EQ(boost::num_vertices(diagram->getGraph()), items.places.size()) << "a block without an item";
      std::set<std::pair<double, double>> places;
      for (const auto& place : items.places) {
        places.emplace(place.second.x(), place.second.y());
        EXPECT_EQ(0.0, std::fmod(place.second.x(), model->gridSize()))
            << place.first->getName().toStdString();
        EXPECT_EQ(0.0, std::fmod(place.second.y(), model->gridSize()))
            << place.first->getName().toStdString();
      }
      EXPECT_EQ(items.places.size(), places.size()) << "two blocks at one place";

      std::set<morlin::sdf::SDFedgeId> connections;
      for (auto e = boost::edges(diagram->getGraph()); e.first != e.second; ++e.first) {
        connections.insert(diagram->getEdgeId(*e.first));
        const morlin::sdf::Actor* from = diagram->getEdgeOutConnector(*e.first)->getActor().get();
        const morlin::sdf::Actor* to = diagram->getEdgeInConnector(*e.first)->getActor().get();
        ASSERT_TRUE(items.places.count(from) && items.places.count(to));
        EXPECT_LT(items.places.at(from).x(), items.places.at(to).x())
            << from->getName().toStdString() << " feeds " << to->getName().toStdString();
      }
      EXPECT_EQ(connections, items.edges);
    }
  }

  /// Drawn by the editor's scene, no two blocks of a diagram overlap and no line runs through the
  /// body of a block.
  void expectReadableDiagrams(const std::string& pictures) {
    for (const auto& model : editor.sdfModels()) {
      const std::string diagram = model->subprogram()->getName().toStdString();
      SCOPED_TRACE(diagram);
      const canvo::sdf::schematic::ModelPtr scene = canvo::sdf::schematic::Model::create(model);
      const Drawn shown = drawn(*scene);
      if (!pictures.empty()) {
        keepPicture(*scene, pictures + "-" + diagram);
      }
      for (std::size_t i = 0; i < shown.blocks.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.blocks.size(); ++j) {
          EXPECT_FALSE(shown.blocks[i].area.intersects(shown.blocks[j].area))
              << shown.blocks[i].name << " overlaps " << shown.blocks[j].name;
        }
      }
      for (const QPolygonF& line : shown.lines) {
        ASSERT_GE(line.size(), 2);
        for (const Drawn::Block& block : shown.blocks) {
          // A line reaches the connectors of the blocks it joins, touching their body; it crosses
          // neither the body of those nor the body or a connector of any other block. (Names are
          // no obstacles of the editor's router: a line may pass under one.)
          std::vector<QRectF> solid{block.body};
          if (!block.area.contains(line.first()) && !block.area.contains(line.last())) {
            solid.insert(solid.end(), block.connectors.begin(), block.connectors.end());
          }
          for (int k = 0; k + 1 < line.size(); ++k) {
            const QRectF segment = QRectF(line[k], line[k + 1]).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
            for (const QRectF& part : solid) {
              EXPECT_FALSE(segment.intersects(part.adjusted(1.5, 1.5, -1.5, -1.5)))
                  << "a line from (" << line[k].x() << ", " << line[k].y() << ") to (" << line[k + 1].x()
                  << ", " << line[k + 1].y() << ") runs through " << block.name << " at (" << part.left()
                  << ", " << part.top() << ", " << part.right() << ", " << part.bottom() << ")";
            }
          }
        }
      }
    }
  }

  canvo::project::Project editor;
  canvo::project::Project::TabMap tabs;
  int currentTab = -2;
};

/// The project as text: global variables with their type and value, each diagram's units with
/// their type and input values, its connections, and the chart's items in order. Units and
/// connections are listed by name, so the text does not depend on file ids or on the order in
/// which the writer puts diagrams.
std::string describe(const morlin::model::ProjectPtr& project) {
  std::vector<std::string> lines;
  for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
    const auto& variable = morlin::model::Project::globalVariableFromIterator(it);
    lines.push_back("global " + variable->getVarName() + " " +
                    variable->getType()->getXmlId(false).toStdString() + " = " + variable->read().toString());
  }
  for (auto it = project->getSDFModelsBegin(); it != project->getSDFModelsEnd(); ++it) {
    const morlin::sdf::SDFGraphPtr graph = morlin::model::Project::sdfModelFromIterator(it)->getSDFGraph();
    const std::string diagram =
        morlin::model::Project::sdfModelFromIterator(it)->getName().toStdString() + "/";
    for (auto v = boost::vertices(graph->getGraph()); v.first != v.second; ++v.first) {
      const morlin::sdf::ActorPtr& unit = graph->getActor(*v.first);
      std::string line = "unit " + diagram + unit->getName().toStdString() + " " +
                         unit->getActorType()->getXmlId().toStdString();
      for (auto in = unit->getInConnectorsBegin(); in != unit->getInConnectorsEnd(); ++in) {
        const auto& connector = morlin::sdf::Actor::ConnectorContainer::connectorFromIterator(in);
        line += " " + connector->getVarName() + "=" + connector->read().toString();
      }
      lines.push_back(line);
    }
    for (auto e = boost::edges(graph->getGraph()); e.first != e.second; ++e.first) {
      const auto& from = graph->getEdgeOutConnector(*e.first);
      const auto& to = graph->getEdgeInConnector(*e.first);
      lines.push_back("edge " + diagram + from->getActor()->getName().toStdString() + "." +
                      from->getVarName() + " -> " + to->getActor()->getName().toStdString() + "." +
                      to->getVarName());
    }
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  for (auto it = project->getSFCModelsBegin(); it != project->getSFCModelsEnd(); ++it) {
    for (auto item = (*it)->getRootItem(); item; item = item->getNext()) {
      if (const auto step = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item)) {
        text +=
            "step " + step->getName().toStdString() + " runs " +
            (step->getSDFModel() ? step->getSDFModel()->getName().toStdString() : std::string("nothing")) +
            " every " + std::to_string(step->getTimeSlice().toSeconds()) + " s\n";
      } else if (const auto transition = boost::dynamic_pointer_cast<morlin::sfc::SFCTransition>(item)) {
        text += "transition " + transition->getExprStr().toStdString() + "\n";
      } else {
        text += "other item\n";
      }
    }
  }
  return text;
}

TEST_P(ExampleLayoutTest, TheGeneratorWritesTheStoredProject) {
  std::ifstream in(stored().string(), std::ios::binary);
  char magic[2] = {0, 0};
  in.read(magic, 2);
  EXPECT_EQ(morlin::model::ProjectFile::isCompressedName(stored()), magic[0] == '\x1f' && magic[1] == '\x8b')
      << "a .vtpx file holds gzip data, a .vtp2 file plain XML";
  // Written and read back, as the stored file was.
  const boost::filesystem::path folder =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("examples-%%%%-%%%%");
  boost::filesystem::create_directories(folder);
  const boost::filesystem::path written = folder / GetParam().fileName;
  examples::writeEditorExample(GetParam().build(), written);
  EXPECT_EQ(describe(morlin::model::ProjectFile::read(
                written, morlin::gen::session::SerializationIdSession::create())),
            describe(morlin::model::ProjectFile::read(
                stored(), morlin::gen::session::SerializationIdSession::create())))
      << "regenerate the examples with make_examples";
  boost::filesystem::remove_all(folder);
}

TEST_P(ExampleLayoutTest, TheStoredFileOpensWithEveryBlockShownLeftToRight) {
  ASSERT_NO_FATAL_FAILURE(open(stored()));
  expectEveryBlockShownLeftToRight();
}

TEST_P(ExampleLayoutTest, TheStoredFileShowsNoBlockOverAnotherAndNoLineThroughABlock) {
  ASSERT_NO_FATAL_FAILURE(open(stored()));
  std::string name = GetParam().fileName;
  expectReadableDiagrams(name.substr(0, name.find('.')));
}

TEST_P(ExampleLayoutTest, AFreshlyWrittenFileOpensWithEveryBlockShownLeftToRight) {
  const boost::filesystem::path folder =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("example-layout-%%%%-%%%%");
  boost::filesystem::create_directories(folder);
  examples::writeEditorExample(GetParam().build(), folder / GetParam().fileName);
  ASSERT_NO_FATAL_FAILURE(open(folder / GetParam().fileName));
  expectEveryBlockShownLeftToRight();
  expectReadableDiagrams(std::string());
  boost::filesystem::remove_all(folder);
}

TEST_P(ExampleLayoutTest, LayingOutAShownDiagramAgainChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(open(stored()));
  for (const auto& model : editor.sdfModels()) {
    SCOPED_TRACE(model->subprogram()->getName().toStdString());
    const Shown before = shown(*model);
    examples::layOutDiagram(model);
    const Shown after = shown(*model);
    EXPECT_EQ(before.places, after.places);
    EXPECT_EQ(before.edges, after.edges);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleLayoutTest, ::testing::ValuesIn(examples::exampleProjects()),
                         examples::exampleTestName);

} // namespace
