#include "ExampleLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QFileInfo>
#include <QPointF>
#include <QSize>
#include <QString>

#include <boost/filesystem/operations.hpp>
#include <boost/graph/adjacency_list.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "ExampleProjects.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/NetItem.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace examples {

namespace {

namespace fs = boost::filesystem;
using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;
using XERCES_CPP_NAMESPACE::DOMNode;

/// Distances between the top left corners of neighbouring blocks and of the first block from the
/// diagram's corner, wide enough for a block with its name and connector labels.
const double ColumnWidth = 240.0;
const double RowHeight = 120.0;
const double Margin = 60.0;

double onGrid(double value, double grid) { return grid > 0.0 ? std::round(value / grid) * grid : value; }

typedef std::unique_ptr<DOMDocument, void (*)(DOMDocument*)> DocumentPtr;

DocumentPtr owned(DOMDocument* document) {
  return DocumentPtr(document, [](DOMDocument* made) {
    if (made) {
      made->release();
    }
  });
}

/// The first child element of `parent` with that name, or null.
DOMElement* childElement(DOMNode* parent, const char* name) {
  for (DOMNode* node = parent ? parent->getFirstChild() : nullptr; node; node = node->getNextSibling()) {
    if (node->getNodeType() == DOMNode::ELEMENT_NODE && util::XmlString(node->getNodeName()) == name) {
      return static_cast<DOMElement*>(node);
    }
  }
  return nullptr;
}

/// Removes the folder when it goes.
class TemporaryFolder {
public:
  TemporaryFolder() : _path(fs::temp_directory_path() / fs::unique_path("example-layout-%%%%-%%%%-%%%%")) {
    fs::create_directories(_path);
  }
  ~TemporaryFolder() {
    boost::system::error_code ignored;
    fs::remove_all(_path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return _path; }

private:
  fs::path _path;
};

} // namespace

void layOutDiagram(canvo::sdf::model::Model& model) {
  namespace cm = canvo::sdf::model;
  const morlin::sdf::SDFGraphPtr& diagram = model.subprogram()->getSDFGraph();
  const auto& graph = diagram->getGraph();

  // The blocks that already have an item keep their place.
  std::map<const morlin::sdf::Actor*, cm::ActorItem*> items;
  for (const cm::ModelItemPtr& child : model.actorContainer()->children()) {
    if (auto* block = dynamic_cast<cm::ActorItem*>(child.get())) {
      items[block->getActor().get()] = block;
    }
  }

  std::vector<morlin::sdf::ActorPtr> blocks;
  for (auto v = boost::vertices(graph); v.first != v.second; ++v.first) {
    blocks.push_back(diagram->getActor(*v.first));
  }
  // Columns: longest chains of connections, in at most as many rounds as there are blocks.
  std::map<const morlin::sdf::Actor*, int> column;
  const int lastColumn = static_cast<int>(blocks.size()) - 1;
  for (std::size_t round = 0; round < blocks.size(); ++round) {
    bool moved = false;
    for (auto e = boost::edges(graph); e.first != e.second; ++e.first) {
      const morlin::sdf::Actor* from = diagram->getEdgeOutConnector(*e.first)->getActor().get();
      const morlin::sdf::Actor* to = diagram->getEdgeInConnector(*e.first)->getActor().get();
      const int next = std::min(column[from] + 1, lastColumn);
      if (column[to] < next) {
        column[to] = next;
        moved = true;
      }
    }
    if (!moved) {
      break;
    }
  }

  const double grid = model.gridSize();
  std::map<int, int> rowsTaken;
  for (const morlin::sdf::ActorPtr& block : blocks) {
    const int col = column[block.get()];
    const int row = rowsTaken[col]++;
    if (items.count(block.get())) {
      continue;
    }
    const QPointF position(onGrid(Margin + col * ColumnWidth, grid), onGrid(Margin + row * RowHeight, grid));
    items[block.get()] = model.addActorItem(block, position, QSize(-1, -1), true, false).get();
  }

  std::set<morlin::sdf::SDFedgeId> shown;
  for (const cm::ModelItemPtr& child : model.netContainer()->children()) {
    if (const auto* net = dynamic_cast<const cm::NetItem*>(child.get())) {
      for (const morlin::sdf::SDFedgeId& edgeId : net->getEdgeIds()) {
        shown.insert(edgeId);
      }
    }
  }
  for (auto e = boost::edges(graph); e.first != e.second; ++e.first) {
    if (shown.count(diagram->getEdgeId(*e.first))) {
      continue;
    }
    const morlin::sdf::ConnectorPtr& output = diagram->getEdgeOutConnector(*e.first);
    const morlin::sdf::ConnectorPtr& input = diagram->getEdgeInConnector(*e.first);
    const cm::ModelItemPtr source =
        model.item(items.at(output->getActor().get())->getOutConnector(output->getVarName()));
    const cm::ModelItemPtr target =
        model.item(items.at(input->getActor().get())->getInConnector(input->getVarName()));
    if (!source || !target) {
      throw util::Exception("The connection from \"" + output->getActor()->getName().toStdString() + "." +
                            output->getVarName() + "\" to \"" + input->getActor()->getName().toStdString() +
                            "." + input->getVarName() + "\" has no connectors in the diagram \"" +
                            model.subprogram()->getName().toStdString() + "\".");
    }
    model.addNet(source, target, diagram->getEdgeId(*e.first));
  }
}

void writeEditorExample(const morlin::model::ProjectPtr& project, const fs::path& file) {
  using morlin::model::ProjectFile;
  util::XmlSerializer serializer;
  const TemporaryFolder folder;
  const fs::path modelOnly = folder.path() / (std::string("model") + ProjectFile::PlainExtension);
  {
    // The model part with an empty layout part: the editor reads it with an empty diagram per
    // subprogram.
    const DocumentPtr document = owned(ProjectFile::createDocument(serializer));
    ProjectFile::generate(project, document.get());
    writeProtection(document.get());
    const util::XmlString ns(ProjectFile::ModelNamespace);
    DOMElement* const layout = document->createElementNS(ns, util::XmlString("md:layout"));
    layout->appendChild(document->createElementNS(ns, util::XmlString("md:sdfs")));
    layout->appendChild(document->createElementNS(ns, util::XmlString("md:sfcs")));
    document->getDocumentElement()->appendChild(layout);
    ProjectFile::save(serializer, document.get(), modelOnly);
  }

  canvo::project::Project editor;
  if (!editor.createExistingProject(QFileInfo(QString::fromStdString(modelOnly.string())))) {
    throw util::Exception("The editor cannot read the example \"" + file.filename().string() + "\".");
  }
  for (const auto& model : editor.sdfModels()) {
    if (model) {
      layOutDiagram(*model);
    }
  }

  const DocumentPtr document = owned(serializer.getDOMImplementation()->createDocument(
      util::XmlString(ProjectFile::ModelNamespace), util::XmlString("md:model"), nullptr));
  editor.generateDOMTree(document.get());
  writeProtection(document.get());
  // Opens on the main chart.
  DOMElement* const chart = childElement(
      childElement(childElement(document->getDocumentElement(), "md:layout"), "md:sfcs"), "md:sfc");
  if (!chart) {
    throw util::Exception("The example \"" + file.filename().string() + "\" has no main chart.");
  }
  chart->setAttributeNS(util::XmlString(ProjectFile::ModelNamespace), util::XmlString("md:active"),
                        util::XmlString("true"));
  ProjectFile::save(serializer, document.get(), file);
}

} // namespace examples
