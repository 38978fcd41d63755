/*
 * Turns a project without a layout into a file with one, letting the editor's own classes do the
 * reading, measuring and writing. `writeEditorExample` passes the model part through a temporary
 * file into an editor project, hands each diagram to `layOutDiagram` and saves the tree the editor
 * generates. `layOutDiagram` works in stages that build on each other: columns from the
 * connections, an order within them, provisional items, their drawn extents, final positions, and
 * last the nets, which need the items' connectors. Blocks are looked up by their `Actor` pointer
 * throughout.
 */
#include "ExampleLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <QFileInfo>
#include <QGraphicsItem>
#include <QPointF>
#include <QRectF>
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
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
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

/// Room between the columns of blocks (for the connections between them), between the blocks of
/// a column, and from the diagram's corner to the first block.
const double ColumnGap = 100.0;
const double RowGap = 40.0;
const double Margin = 60.0;

typedef std::unique_ptr<DOMDocument, void (*)(DOMDocument*)> DocumentPtr;

// A DOM document is freed with `release()`, not `delete`, and its nodes go with it: an element
// taken from the document is valid only while this owner lives.
DocumentPtr owned(DOMDocument* document) {
  return DocumentPtr(document, [](DOMDocument* made) {
    if (made) {
      made->release();
    }
  });
}

/// The first child element of `parent` with that name, or null.
DOMElement* childElement(DOMNode* parent, const char* name) {
  // A null parent gives null, so calls can be nested along a path and a missing step anywhere
  // needs one check at the end.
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
  // The random part of the name keeps runs at the same time out of each other's folder.
  TemporaryFolder() : _path(fs::temp_directory_path() / fs::unique_path("example-layout-%%%%-%%%%-%%%%")) {
    fs::create_directories(_path);
  }
  ~TemporaryFolder() {
    boost::system::error_code ignored;
    // The overload with an error code is needed here: an exception leaving a destructor would end
    // the program.
    fs::remove_all(_path, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return _path; }

private:
  fs::path _path;
};

} // namespace

void layOutDiagram(const canvo::sdf::model::ModelPtr& editing) {
  namespace cm = canvo::sdf::model;
  cm::Model& model = *editing;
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
  // Each round pushes the target of a connection at least one column past its source; a block not
  // seen before starts in column 0. For A to B to C with B to C visited first, round one gives B =
  // 1 and C = 1, round two C = 2, and round three moves nothing and ends the loop.
  for (std::size_t round = 0; round < blocks.size(); ++round) {
    bool moved = false;
    for (auto e = boost::edges(graph); e.first != e.second; ++e.first) {
      const morlin::sdf::Actor* from = diagram->getEdgeOutConnector(*e.first)->getActor().get();
      const morlin::sdf::Actor* to = diagram->getEdgeInConnector(*e.first)->getActor().get();
      // The cap keeps a feedback loop within the last column, where its blocks may end up
      // together.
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

  // A block that nothing feeds (a reader, a constant) stands just left of the first block it
  // feeds, so that its connection crosses no column.
  std::map<const morlin::sdf::Actor*, std::vector<const morlin::sdf::Actor*>> feeds, fedBy;
  // Two connections between the same blocks are entered twice, so they count double in the mean
  // below.
  for (auto e = boost::edges(graph); e.first != e.second; ++e.first) {
    const morlin::sdf::Actor* from = diagram->getEdgeOutConnector(*e.first)->getActor().get();
    const morlin::sdf::Actor* to = diagram->getEdgeInConnector(*e.first)->getActor().get();
    feeds[from].push_back(to);
    fedBy[to].push_back(from);
  }
  for (const morlin::sdf::ActorPtr& block : blocks) {
    if (fedBy[block.get()].empty() && !feeds[block.get()].empty()) {
      // Starts beyond the last column, so the first block fed replaces it. A reader feeding
      // columns 3 and 5 moves to column 2. Only blocks that nothing feeds move here, and the
      // columns read belong to fed blocks, so the order of this loop does not matter.
      int nearest = lastColumn + 1;
      for (const morlin::sdf::Actor* fed : feeds[block.get()]) {
        nearest = std::min(nearest, column[fed]);
      }
      column[block.get()] = std::max(0, nearest - 1);
    }
  }
  // Within a column, blocks go in the order of the mean place of the blocks that feed them (or,
  // for a block that nothing feeds, that it feeds) in the diagram's order, so that connections
  // cross each other less.
  std::map<const morlin::sdf::Actor*, double> order;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    order[blocks[i].get()] = static_cast<double>(i);
  }
  // Reads the places in the diagram's original order, which stay fixed while the blocks are
  // sorted. A block fed from places 2 and 5 gets 3.5; one without connections keeps its own place.
  const auto mean = [&order](const std::vector<const morlin::sdf::Actor*>& others, double own) {
    if (others.empty()) {
      return own;
    }
    double sum = 0.0;
    for (const morlin::sdf::Actor* other : others) {
      sum += order[other];
    }
    return sum / static_cast<double>(others.size());
  };
  std::map<const morlin::sdf::Actor*, double> rank;
  for (const morlin::sdf::ActorPtr& block : blocks) {
    const auto& from = fedBy[block.get()];
    rank[block.get()] = from.empty() ? mean(feeds[block.get()], order[block.get()]) : mean(from, 0.0);
  }
  // The sort runs across all columns, which is enough: the placing loop below takes blocks in this
  // order and stacks each in its own column. Being stable, it leaves blocks of equal rank in the
  // diagram's order.
  std::stable_sort(blocks.begin(), blocks.end(),
                   [&](const morlin::sdf::ActorPtr& a, const morlin::sdf::ActorPtr& b) {
                     return rank[a.get()] < rank[b.get()];
                   });

  // New blocks first go to the corner, where the editor's scene measures them as it draws them:
  // picture or widget, connectors with their labels, name.
  std::vector<morlin::sdf::ActorPtr> added;
  for (const morlin::sdf::ActorPtr& block : blocks) {
    if (!items.count(block.get())) {
      items[block.get()] =
          model.addActorItem(block, QPointF(Margin, Margin), QSize(-1, -1), true, false).get();
      added.push_back(block);
    }
  }
  if (!added.empty()) {
    std::map<const morlin::sdf::Actor*, QRectF> extent;
    {
      // Blocks with an item are measured too, since they count in the width and height of their
      // column. Only the extents leave this scope; the scene pointer is dropped before any block
      // moves.
      const canvo::sdf::schematic::ModelPtr scene = canvo::sdf::schematic::Model::create(editing);
      for (QGraphicsItem* item : scene->items()) {
        const auto* drawn = dynamic_cast<const canvo::sdf::schematic::ActorItem*>(item);
        const auto* block =
            drawn ? dynamic_cast<const cm::ActorItem*>(model.item(drawn->index()).get()) : nullptr;
        if (block) {
          // The extent is relative to the item's position, so its left and top can be negative
          // when a label sticks out. An item at x = 60 drawn from 45 to 160 gets an extent from
          // -15 to 100.
          extent[block->getActor().get()] =
              drawn->mapRectToScene(drawn->boundingRect() | drawn->childrenBoundingRect())
                  .translated(-drawn->pos());
        }
      }
    }
    // Columns as wide as their widest block, blocks stacked in their column, with room between
    // them for the connections.
    std::map<int, double> width;
    for (const morlin::sdf::ActorPtr& block : blocks) {
      width[column[block.get()]] = std::max(width[column[block.get()]], extent[block.get()].width());
    }
    std::map<int, double> left;
    double x = Margin;
    // The map runs through the columns in ascending order and holds only those in use, so an empty
    // column takes no room. Widths of 120 and 80 give left edges at 60 and 280.
    for (const auto& entry : width) {
      left[entry.first] = x;
      x += entry.second + ColumnGap;
    }
    const double grid = model.gridSize();
    // Rounding up never moves a block back towards the one above it, so the row gap holds. With a
    // grid of 8, 61 becomes 64; without a positive grid the value stays as it is.
    const auto up = [grid](double value) { return grid > 0.0 ? std::ceil(value / grid) * grid : value; };
    std::map<int, double> top;
    for (const morlin::sdf::ActorPtr& block : blocks) {
      const int col = column[block.get()];
      if (!top.count(col)) {
        top[col] = Margin;
      }
      const QRectF& drawn = extent[block.get()];
      // Subtracting the extent's corner puts the drawn edge, not the item's origin, on the
      // column's edge: a left of -15 in a column at 60 gives 75 before rounding.
      const QPointF position(up(left[col] - drawn.left()), up(top[col] - drawn.top()));
      // A block that keeps its place still uses up a slot in its column, though its computed
      // position is not written.
      top[col] = position.y() + drawn.bottom() + RowGap;
      if (std::find(added.begin(), added.end(), block) != added.end()) {
        model.setData(items[block.get()]->index(), position, cm::PositionRole);
      }
    }
  }

  std::set<morlin::sdf::SDFedgeId> shown;
  for (const cm::ModelItemPtr& child : model.netContainer()->children()) {
    if (const auto* net = dynamic_cast<const cm::NetItem*>(child.get())) {
      // One net can stand for several connections, so all of its edges count as shown.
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
    // `at` finds every block here, because each one either had an item or was given one above.
    // What can be missing is the connector, which the check below reports.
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
  // Declared before the editor project, so the folder is removed only after the editor is gone.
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
  // The error names the example, since the temporary file's name would tell the user nothing.
  if (!editor.createExistingProject(QFileInfo(QString::fromStdString(modelOnly.string())))) {
    throw util::Exception("The editor cannot read the example \"" + file.filename().string() + "\".");
  }
  for (const auto& model : editor.sdfModels()) {
    if (model) {
      layOutDiagram(model);
    }
  }

  const DocumentPtr document = owned(serializer.getDOMImplementation()->createDocument(
      util::XmlString(ProjectFile::ModelNamespace), util::XmlString("md:model"), nullptr));
  editor.generateDOMTree(document.get());
  // The editor built this tree anew, so the flag is filled in again wherever a program lacks it.
  // `writeProtection` looks only at lists directly below the root, so those of the same name
  // inside `md:layout` stay untouched.
  writeProtection(document.get());
  // Opens on the main chart.
  DOMElement* const chart = childElement(
      childElement(childElement(document->getDocumentElement(), "md:layout"), "md:sfcs"), "md:sfc");
  if (!chart) {
    throw util::Exception("The example \"" + file.filename().string() + "\" has no main chart.");
  }
  chart->setAttributeNS(util::XmlString(ProjectFile::ModelNamespace), util::XmlString("md:active"),
                        util::XmlString("true"));
  // The target is written only here, so a failure in any earlier step leaves an existing file as
  // it was.
  ProjectFile::save(serializer, document.get(), file);
}

} // namespace examples
