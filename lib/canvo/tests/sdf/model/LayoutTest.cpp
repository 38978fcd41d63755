// The layout element of a subprogram: written with the project and read back, and the errors of a
// layout that cannot be read or does not fit its diagram.
#include <cstdlib>
#include <functional>

#include <QFile>

#include <xercesc/dom/DOM.hpp>

#include "../../project/EditorTestSupport.h"
#include "ModelDump.h"
#include "ModelFixture.h"
#include "canvo/sdf/model/LayoutDoesNotMatchModel.h"
#include "canvo/sdf/model/NetItem.h"
#include "canvo/sdf/model/TextItem.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "tessil/thread/XTime.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace modeltest {
namespace {

using namespace XERCES_CPP_NAMESPACE;

// Each test calls saved() first, which builds the diagram and writes first.vtp2. The file is then
// opened again as a whole project, or passed through reread(), which changes the parsed layout
// before a diagram is made from it.
class LayoutTest : public ModelFixture {
public:
  /// Two blocks joined by a net, a comment, and the display options, saved as a plain file.
  QByteArray saved() {
    a = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(24, -36));
    b = addBlock("TYK GmbH Basic Addition", "Addition", QPointF(120, 30));
    EXPECT_TRUE(model->addNet(output(a), input(b, 2)));
    // The angle brackets, the ampersand and the quotes have to be escaped in XML, so the text only
    // survives the round trip if writing and reading agree on that.
    model->addTextItem(QPointF(31, 47), "a <note> & \"more\"");
    model->setData(a->index(), QSize(50, 70), SizeRole);
    // Only `a` gets a visible name. `b` keeps its setting, which is how the file comes to hold
    // both "visible" and "hidden".
    model->setData(a->index(), true, NameDisplayRole);
    model->setData(b->index(), "Dialog_7", DialogObjectNameRole);
    model->setShowToolTips(true);
    // The length is given because the bytes are binary data, not text; they appear in the file as
    // the hexadecimal text 01ab.
    model->setViewLayoutData(QByteArray("\x01\xab", 2));
    EXPECT_TRUE(project.saveAs(QFileInfo(folder.path("first.vtp2"))));
    return editortest::readFile(folder.path("first.vtp2"));
  }
  /// Opens the bytes as a project file; the log of the attempt in `log`.
  bool open(const QByteArray& bytes, canvo::project::Project& target,
            std::vector<std::string>* log = nullptr) {
    editortest::writeFile(folder.path("edited.vtp2"), bytes);
    editortest::LogCapture capture;
    const bool done = target.createExistingProject(QFileInfo(folder.path("edited.vtp2")));
    if (log) {
      *log = capture.lines();
    }
    return done;
  }
  static bool mentions(const std::vector<std::string>& log, const std::string& text) {
    for (const std::string& line : log) {
      if (line.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  struct Reread {
    ModelPtr model;
    std::string error;
  };
  // Parses first.vtp2 afresh, lets `edit` change the layout element of the diagram, and builds a
  // Model from the result. The file on disk is not touched, so edits of successive calls do not
  // add up. On a util::Exception the model stays null and `error` holds its text.
  Reread reread(const std::function<void(DOMElement*)>& edit) {
    util::XmlSerializer serializer;
    Reread result;
    DOMDocument* const document = project.load(QFileInfo(folder.path("first.vtp2")));
    // The same session goes to both readings: the layout names blocks and edges by id, and those
    // ids belong to the model part that is read first.
    const auto session = morlin::gen::session::SerializationIdSession::create();
    try {
      const auto read =
          morlin::model::Project::create(document->getDocumentElement(), session, util::XTime(0.01));
      // The path is md:layout, md:sdfs, md:sdf. Asking for a unique child fits because saved()
      // writes a project with a single diagram.
      DOMElement* const layout = util::DOMUtil::getUniqueChildElementByName(document->getDocumentElement(),
                                                                            "md:layout", true, false);
      DOMElement* const sdfs = util::DOMUtil::getUniqueChildElementByName(layout, "md:sdfs", true, false);
      DOMElement* const sdf = util::DOMUtil::getUniqueChildElementByName(sdfs, "md:sdf", true, false);
      // The edit comes after the model part has been read and before the layout is, so a removed
      // or renamed unit makes the two disagree instead of changing both.
      edit(sdf);
      // The diagram stays while the test looks at its items.
      models.push_back(read);
      result.model = Model::create(*read->getSDFModelsBegin(), sdf, &project, session);
    } catch (const util::Exception& error) {
      result.error = error.what();
    }
    // The document is released here whether the reading succeeded or ended in a util::Exception.
    // Its elements, among them the one given to `edit`, are invalid afterwards.
    document->release();
    return result;
  }

  editortest::TempFolder folder;
  // Keeps the projects made by reread() alive until the fixture is destroyed.
  std::vector<boost::shared_ptr<morlin::model::Project>> models;
  ActorItemPtr a;
  ActorItemPtr b;
};

TEST_F(LayoutTest, WrittenAsTheLayoutElement) {
  const QByteArray file = saved();
  EXPECT_TRUE(file.contains("md:x=\"24\""));
  EXPECT_TRUE(file.contains("md:y=\"-36\""));
  EXPECT_TRUE(file.contains("md:width=\"50\""));
  EXPECT_TRUE(file.contains("md:nameDisplay=\"visible\""));
  EXPECT_TRUE(file.contains("md:nameDisplay=\"hidden\""));
  EXPECT_TRUE(file.contains("md:objectName=\"Dialog_7\""));
  // Only `b` was given a dialog name, so a block without one must not write this element.
  EXPECT_EQ(1, file.count("md:unitDialogLayout"));
  EXPECT_TRUE(file.contains("md:data=\"01ab\""));
  EXPECT_TRUE(file.contains("md:showToolTips=\"true\""));
  // The schema accepts it, and every block and edge it names is in the model part.
  const std::string path = folder.path("first.vtp2").toStdString();
  // A result of 0 needs both: xmllint must be found on the path, and it must accept the file. Its
  // error output is discarded, so run the command by hand to see why a file is refused.
  EXPECT_EQ(0, std::system(("xmllint --noout --schema '" + editortest::schemaDir().toStdString() +
                            "/model.xsd' '" + path + "' 2>/dev/null")
                               .c_str()));
  // LAYOUT_REFS must be a string literal, since it is joined to its neighbours at compile time.
  EXPECT_EQ(0, std::system(("python3 '" LAYOUT_REFS "' '" + path + "'").c_str()));
}

TEST_F(LayoutTest, ReadBackAsWritten) {
  saved();
  // Taken from the live diagram, so the comparison covers writing and reading together.
  const std::string before = dump(*model, false);
  canvo::project::Project reopened;
  ASSERT_TRUE(reopened.createExistingProject(QFileInfo(folder.path("first.vtp2"))));
  const auto read = reopened.getModelController(*reopened.morlinProject()->getSDFModelsBegin());
  ASSERT_TRUE(read);
  EXPECT_EQ(before, dump(*read, false));
  EXPECT_EQ(Model::ShowToolTips, read->displayMode());
  EXPECT_EQ(QByteArray("\x01\xab", 2), read->viewLayoutData());
}

// No view is opened between loading and saving. The layout data must therefore be carried along by
// the model itself, or the second file would lose it.
TEST_F(LayoutTest, AClosedViewKeepsItsLayout) {
  saved();
  canvo::project::Project reopened;
  ASSERT_TRUE(reopened.createExistingProject(QFileInfo(folder.path("first.vtp2"))));
  ASSERT_TRUE(reopened.saveAs(QFileInfo(folder.path("second.vtp2"))));
  EXPECT_TRUE(editortest::readFile(folder.path("second.vtp2")).contains("md:data=\"01ab\""));
}

// `message` is only a part of the expected error text, found anywhere in it, so a case can leave
// out generated ids.
struct BadCase {
  const char* name;
  std::function<void(DOMElement*)> edit;
  const char* message;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const BadCase& entry, std::ostream* out) { *out << entry.name; }

DOMElement* child(DOMElement* parent, const char* name) {
  return util::DOMUtil::getUniqueChildElementByName(parent, name, true, false);
}
// Unlike child(), this searches all levels below `parent` and takes the first match in document
// order; without a match the result is null.
DOMElement* first(DOMElement* parent, const char* name) {
  return static_cast<DOMElement*>(parent->getElementsByTagName(util::XmlString(name))->item(0));
}
DOMElement* firstUnit(DOMElement* sdf) {
  return static_cast<DOMElement*>(
      child(sdf, "md:units")->getElementsByTagName(util::XmlString("md:unit"))->item(0));
}
void set(DOMElement* element, const char* name, const char* value) {
  element->setAttribute(util::XmlString(name), util::XmlString(value));
}
// removeChild only detaches the element. It still belongs to the document and goes away when
// reread() releases that.
void drop(DOMElement* sdf, const char* name) { sdf->removeChild(child(sdf, name)); }

class BadLayout : public LayoutTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLayout, EndsTheReading) {
  saved();
  const Reread read = reread(GetParam().edit);
  EXPECT_FALSE(read.model);
  EXPECT_NE(std::string::npos, read.error.find(GetParam().message)) << read.error;
}

// The count errors are per block, not per diagram: the model has two blocks, yet the messages
// speak of 1 and 0. A unit renamed to "nobody" gives 1 in the layout against 0 in the model, a
// removed unit 0 against 1, and a cloned one 2 against 1. For coordinates, missing, empty,
// non-numeric, exponent and too large values all end the reading.
INSTANTIATE_TEST_SUITE_P(
    Layout, BadLayout,
    ::testing::Values(
        BadCase{"NoUnits", [](DOMElement* sdf) { drop(sdf, "md:units"); },
                "Error fetching child element 'md:units'."},
        BadCase{"NoNets", [](DOMElement* sdf) { drop(sdf, "md:nets"); },
                "Error fetching child element 'md:nets'."},
        BadCase{"NoTexts", [](DOMElement* sdf) { drop(sdf, "md:texts"); },
                "Error fetching child element 'md:texts'."},
        BadCase{"NoX", [](DOMElement* sdf) { firstUnit(sdf)->removeAttribute(util::XmlString("md:x")); },
                "Error fetching attribute 'md:x'."},
        BadCase{"EmptyX", [](DOMElement* sdf) { set(firstUnit(sdf), "md:x", ""); },
                "Error fetching attribute 'md:x'."},
        BadCase{"TextY", [](DOMElement* sdf) { set(firstUnit(sdf), "md:y", "abc"); },
                "Error fetching attribute 'md:y'."},
        BadCase{"ExponentX", [](DOMElement* sdf) { set(firstUnit(sdf), "md:x", "1e99"); },
                "Error fetching attribute 'md:x'."},
        BadCase{"HugeX", [](DOMElement* sdf) { set(firstUnit(sdf), "md:x", "99999999999"); },
                "Error fetching attribute 'md:x'."},
        BadCase{"UnknownEdge",
                [](DOMElement* sdf) {
                  set(static_cast<DOMElement*>(
                          sdf->getElementsByTagName(util::XmlString("md:edge"))->item(0)),
                      "md:edge", "nothing");
                },
                "Error fetching child element 'md:edge'."},
        BadCase{"UnknownBlock", [](DOMElement* sdf) { set(firstUnit(sdf), "md:unit", "nobody"); },
                "nobody: The number of blocks in the layout (1) does not match the number of blocks in the "
                "model (0)."},
        BadCase{
            "NetOfABlockWithoutUnit",
            [](DOMElement* sdf) { child(sdf, "md:units")->removeChild(firstUnit(sdf)); },
            ": The number of blocks in the layout (0) does not match the number of blocks in the model (1)."},
        BadCase{
            "TwoUnitsForOneBlock",
            [](DOMElement* sdf) { child(sdf, "md:units")->appendChild(firstUnit(sdf)->cloneNode(true)); },
            ": The number of blocks in the layout (2) does not match the number of blocks in the model (1)."},
        BadCase{"TwoNetsForOneEdge",
                [](DOMElement* sdf) {
                  // The deep clone includes the md:edge inside the net, so the same edge is now
                  // named by two nets.
                  child(sdf, "md:nets")->appendChild(first(sdf, "md:net")->cloneNode(true));
                },
                ": The number of nets of edge"},
        BadCase{"PointsNestedTooDeeply",
                [](DOMElement* sdf) {
                  DOMElement* parent = first(sdf, "md:net");
                  // Each round hangs a new point into the one before, giving a chain 70 levels
                  // deep. Three levels are accepted in NetsNestedInPointsReadAsDirectNets, so the
                  // depth is refused and not the nesting.
                  for (int i = 0; i < 70; ++i) {
                    DOMElement* const point =
                        sdf->getOwnerDocument()->createElement(util::XmlString("md:point"));
                    parent->appendChild(point);
                    parent = point;
                  }
                },
                "nested too deeply"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, NetsNestedInPointsReadAsDirectNets) {
  saved();
  const Reread read = reread([](DOMElement* sdf) {
    DOMElement* const net = first(sdf, "md:net");
    // removeChild requires a direct child, so this relies on the writer placing md:edge straight
    // under md:net.
    DOMNode* const edge = net->removeChild(first(net, "md:edge"));
    DOMElement* parent = net;
    for (int i = 0; i < 3; ++i) {
      DOMElement* const point = sdf->getOwnerDocument()->createElement(util::XmlString("md:point"));
      parent->appendChild(point);
      parent = point;
    }
    // The edge now sits at net, point, point, point, edge. The reader has to descend through the
    // points and arrive at the same net as before.
    parent->appendChild(edge);
  });
  ASSERT_TRUE(read.model) << read.error;
  EXPECT_EQ(dump(*model, false), dump(*read.model, false));
}

TEST_F(LayoutTest, SizesOutsideTheirRangeReadAsDefault) {
  saved();
  // Unlike a bad position, a bad size does not end the reading. The height stays 70 in each round,
  // yet the expected size is (-1, -1): one unusable number discards both.
  for (const char* width : {"0", "70000", "-1", "abc", "", "99999999999"}) {
    const Reread read = reread([width](DOMElement* sdf) { set(firstUnit(sdf), "md:width", width); });
    ASSERT_TRUE(read.model) << read.error;
    EXPECT_EQ(QSize(-1, -1), read.model->actorContainer()->child(0)->data(SizeRole).toSize()) << width;
  }
  // The same holds for a missing attribute: the valid width of 50 is dropped along with the absent
  // height.
  const Reread noHeight =
      reread([](DOMElement* sdf) { firstUnit(sdf)->removeAttribute(util::XmlString("md:height")); });
  ASSERT_TRUE(noHeight.model);
  EXPECT_EQ(QSize(-1, -1), noHeight.model->actorContainer()->child(0)->data(SizeRole).toSize());
  // The counter-check without an edit: the saved 50 by 70 comes back, so the defaults above were
  // caused by the edits.
  const Reread kept = reread([](DOMElement*) {});
  ASSERT_TRUE(kept.model);
  EXPECT_EQ(QSize(50, 70), kept.model->actorContainer()->child(0)->data(SizeRole).toSize());
  EXPECT_EQ(QPointF(24, -36), kept.model->actorContainer()->child(0)->data(PositionRole).toPointF());
}

TEST_F(LayoutTest, ViewLayoutThatIsNoHexIsDroppedWithAWarning) {
  saved();
  // "01a" has only hexadecimal digits but an odd number of them, so the last byte is incomplete;
  // "zz" has an even length but no valid digits.
  for (const char* data : {"01a", "zz"}) {
    // A new capture for each round, so the warning of the first value cannot satisfy the check for
    // the second.
    editortest::LogCapture log;
    const Reread read =
        reread([data](DOMElement* sdf) { set(child(sdf, "md:sdfViewLayout"), "md:data", data); });
    ASSERT_TRUE(read.model) << read.error;
    EXPECT_TRUE(read.model->viewLayoutData().isEmpty());
    EXPECT_TRUE(log.contains("no hexadecimal text"));
  }
}

TEST(LayoutDoesNotMatchModelTest, Message) {
  EXPECT_STREQ(
      "unit_3: The number of blocks in the layout (2) does not match the number of blocks in the model (1).",
      LayoutDoesNotMatchModel("unit_3", "blocks", 2, 1).what());
  // An empty id is written as "null", so the message still begins with a name before the colon.
  EXPECT_STREQ(
      "null: The number of nets in the layout (0) does not match the number of nets in the model (1).",
      LayoutDoesNotMatchModel("", "nets", 0, 1).what());
}

} // namespace
} // namespace modeltest
