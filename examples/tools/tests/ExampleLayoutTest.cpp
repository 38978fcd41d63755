// The example projects open in the editor: every block of every diagram has an item at a place of
// its own on the grid, left of the blocks it feeds; every connection is shown by a net; the main
// chart's tab is the current one. Laying the diagrams out again changes nothing.
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <QFileInfo>
#include <QPointF>
#include <QString>

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "ExampleLayout.h"
#include "ExampleProjects.h"
#include "ExampleTestName.h"
#include "ProjectRun.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/DataRole.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/NetItem.h"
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

class ExampleLayoutTest : public ::testing::TestWithParam<ExampleProject> {
protected:
  boost::filesystem::path stored() const { return boost::filesystem::path(EXAMPLES_DIR) / GetParam().fileName; }

  /// The file read by the editor, without a warning.
  void open(const boost::filesystem::path& file) {
    modeltest::LogCapture log;
    ASSERT_TRUE(editor.createExistingProject(QFileInfo(QString::fromStdString(file.string())), &tabs, &currentTab));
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
        EXPECT_EQ(0.0, std::fmod(place.second.x(), model->gridSize())) << place.first->getName().toStdString();
        EXPECT_EQ(0.0, std::fmod(place.second.y(), model->gridSize())) << place.first->getName().toStdString();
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

  canvo::project::Project editor;
  canvo::project::Project::TabMap tabs;
  int currentTab = -2;
};

TEST_P(ExampleLayoutTest, TheStoredFileOpensWithEveryBlockShownLeftToRight) {
  ASSERT_NO_FATAL_FAILURE(open(stored()));
  expectEveryBlockShownLeftToRight();
}

TEST_P(ExampleLayoutTest, AFreshlyWrittenFileOpensWithEveryBlockShownLeftToRight) {
  const boost::filesystem::path folder =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("example-layout-%%%%-%%%%");
  boost::filesystem::create_directories(folder);
  examples::writeEditorExample(GetParam().build(), folder / GetParam().fileName);
  ASSERT_NO_FATAL_FAILURE(open(folder / GetParam().fileName));
  expectEveryBlockShownLeftToRight();
  boost::filesystem::remove_all(folder);
}

TEST_P(ExampleLayoutTest, LayingOutAShownDiagramAgainChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(open(stored()));
  for (const auto& model : editor.sdfModels()) {
    SCOPED_TRACE(model->subprogram()->getName().toStdString());
    const Shown before = shown(*model);
    examples::layOutDiagram(*model);
    const Shown after = shown(*model);
    EXPECT_EQ(before.places, after.places);
    EXPECT_EQ(before.edges, after.edges);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleLayoutTest, ::testing::ValuesIn(examples::exampleProjects()),
                         examples::exampleTestName);

} // namespace
