// The first forms of the editing models, the project view and the type registries, as far as the
// project relies on them.
#include <memory>

#include <QPointer>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "canvo/device/DeviceTypeRegistry.h"
#include "EditorTestSupport.h"
#include "canvo/project/Project.h"
#include "canvo/project/View.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sfc/model/Model.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

using namespace XERCES_CPP_NAMESPACE;

namespace {

const char* const Ns = "http://vantel.invalid/schema/model";

// Xerces documents are freed with release(), not delete, so the unique_ptr below needs this
// deleter. A unique_ptr holding null never calls it.
struct Release {
  void operator()(DOMDocument* document) const { document->release(); }
};

// Gives each test a plain project, a document whose root holds an empty md:sdfs element, and a
// session that already knows the project's first subprogram. The tests append layouts to sdfs with
// toXml and look at them through written().
class SeamsTest : public ::testing::Test {
protected:
  void SetUp() override {
    project.createPlainProject();
    document.reset(serializer.getDOMImplementation()->createDocument(util::XmlString(Ns),
                                                                     util::XmlString("md:model"), nullptr));
    sdfs = document->createElementNS(util::XmlString(Ns), util::XmlString("md:sdfs"));
    document->getDocumentElement()->appendChild(sdfs);
    // The layout refers to its subprogram by the id this session gives it, so the subprogram is
    // registered before a test writes or reads anything.
    session->addSDFModel(subprogram().get(), subprogram()->getName(), true, true);
  }

  // Dereferences the begin iterator unchecked: the plain project must hold at least one
  // subprogram.
  boost::shared_ptr<morlin::sdf::Model> subprogram() const {
    return *project.morlinProject()->getSDFModelsBegin();
  }
  // toXml appends a new element on each call, so this is the result of the latest call. Ask again
  // after writing; a pointer kept from earlier still shows the older layout.
  DOMElement* written() const { return static_cast<DOMElement*>(sdfs->getLastChild()); }
  // A missing attribute reads as an empty string here, just like an empty one. Tests for absence
  // therefore use hasAttribute.
  std::string attribute(DOMElement* element, const char* name) const {
    return util::XmlString(element->getAttribute(util::XmlString(name))).toStdString();
  }

  canvo::project::Project project;
  util::XmlSerializer serializer;
  // Declared after the serializer, so it is released before the serializer whose DOM
  // implementation created it.
  std::unique_ptr<DOMDocument, Release> document;
  // Owned by the document; not to be released separately.
  DOMElement* sdfs = nullptr;
  boost::shared_ptr<morlin::gen::session::SerializationIdSession> session =
      morlin::gen::session::SerializationIdSession::create();
};

TEST_F(SeamsTest, SubprogramLayoutIsWrittenWithEmptyItemLists) {
  const auto model = project.getModelController(subprogram());
  ASSERT_TRUE(model);
  model->setShowToolTips(true);
  // The length is passed with the bytes, so the layout is exactly 0x01 0xab, which is expected
  // below as the hex text "01ab".
  model->toXml(sdfs, session, QByteArray("\x01\xab", 2), 3, true);
  DOMElement* const sdf = written();
  EXPECT_EQ(session->getSDFModelId(subprogram().get()), attribute(sdf, "md:sdfmodel"));
  EXPECT_EQ("3", attribute(sdf, "md:tab"));
  EXPECT_EQ("true", attribute(sdf, "md:active"));
  EXPECT_EQ("false", attribute(sdf, "md:showData"));
  EXPECT_EQ("true", attribute(sdf, "md:showToolTips"));
  std::vector<std::string> children;
  // Walks every node, not just elements, so the exact list expected below also rules out text
  // nodes between the children.
  for (DOMNode* child = sdf->getFirstChild(); child; child = child->getNextSibling()) {
    children.push_back(util::XmlString(child->getNodeName()).toStdString());
    // Only the layout element may have content; the three item lists must be present but empty.
    EXPECT_FALSE(child->getNodeName() != util::XmlString("md:sdfViewLayout") && child->hasChildNodes());
  }
  EXPECT_EQ((std::vector<std::string>{"md:sdfViewLayout", "md:units", "md:nets", "md:texts"}), children);
  EXPECT_EQ("01ab", attribute(static_cast<DOMElement*>(sdf->getFirstChild()), "md:data"));

  // Tab -1 and an inactive state are expressed by leaving the attributes out, not by writing "-1"
  // or "false".
  model->toXml(sdfs, session, QByteArray(), -1, false);
  EXPECT_FALSE(written()->hasAttribute(util::XmlString("md:tab")));
  EXPECT_FALSE(written()->hasAttribute(util::XmlString("md:active")));
  // Without a view the subprogram writes the layout its view had.
  EXPECT_EQ("01ab", attribute(static_cast<DOMElement*>(written()->getFirstChild()), "md:data"));
}

TEST_F(SeamsTest, SubprogramLayoutIsReadBack) {
  const auto model = project.getModelController(subprogram());
  model->setShowData(true);
  model->toXml(sdfs, session, QByteArray("\x7f", 1), 1, false);
  // Reading needs the session that wrote the element, since the subprogram's id comes from it.
  const auto read = canvo::sdf::model::Model::create(subprogram(), written(), &project, session);
  // Equality, not a bit test: tool tips were never switched on and must not appear in the mode.
  EXPECT_EQ(canvo::sdf::model::Model::ShowData, read->displayMode());
  EXPECT_EQ(QByteArray("\x7f", 1), read->viewLayoutData());

  // Display options are read as far as they are given.
  written()->removeAttribute(util::XmlString("md:showToolTips"));
  EXPECT_EQ(canvo::sdf::model::Model::ShowData,
            canvo::sdf::model::Model::create(subprogram(), written(), &project, session)->displayMode());
  written()->removeAttribute(util::XmlString("md:showData"));
  // Tool tips are now "true" but showData is missing, and the mode is still ShowNothing: without
  // showData, the later option does not count.
  written()->setAttribute(util::XmlString("md:showToolTips"), util::XmlString("true"));
  EXPECT_EQ(canvo::sdf::model::Model::ShowNothing,
            canvo::sdf::model::Model::create(subprogram(), written(), &project, session)->displayMode());
}

TEST_F(SeamsTest, SubprogramLayoutWithoutAnItemListIsRefused) {
  for (const char* list : {"md:units", "md:nets", "md:texts"}) {
    // Writes a complete layout in each round, so exactly one list is missing at a time.
    project.getModelController(subprogram())->toXml(sdfs, session, QByteArray(), -1, false);
    for (DOMNode* child = written()->getFirstChild(); child; child = child->getNextSibling()) {
      if (util::XmlString(child->getNodeName()) == list) {
        written()->removeChild(child);
        // The removed node no longer leads to its siblings, so the walk must end here.
        break;
      }
    }
    try {
      canvo::sdf::model::Model::create(subprogram(), written(), &project, session);
      ADD_FAILURE() << list << " missing was accepted";
    } catch (const util::Exception& e) {
      EXPECT_EQ(std::string("Error fetching child element '") + list + "'.", e.what());
    }
  }
}

TEST_F(SeamsTest, ChartLayoutNamesTheChartAndTheCurrentTab) {
  DOMElement* const sfcs = document->createElementNS(util::XmlString(Ns), util::XmlString("md:sfcs"));
  const auto chart = project.sfcModel();
  // The fixture registers only the subprogram; the chart needs its own id before toXml can name
  // it.
  session->addSFCModel(chart->getModel().get());
  chart->toXml(sfcs, session, false);
  chart->toXml(sfcs, session, true);
  auto* first = static_cast<DOMElement*>(sfcs->getFirstChild());
  auto* second = static_cast<DOMElement*>(sfcs->getLastChild());
  EXPECT_EQ(session->getSFCModelId(chart->getModel().get()), attribute(first, "md:sfcmodel"));
  EXPECT_FALSE(first->hasAttribute(util::XmlString("md:active")));
  EXPECT_EQ("true", attribute(second, "md:active"));
  EXPECT_EQ(chart, project.getModelController(chart->getModel()));
  // A second chart created for the same project is not the one the project edits, so no controller
  // is found for it.
  EXPECT_FALSE(project.getModelController(morlin::sfc::Model::create(project.morlinProject().get())));
}

TEST_F(SeamsTest, ViewKeepsTabsCurrentTabRunningMarksAndRaising) {
  const editortest::DisplayActionsGuard actionsGuard;
  // The view owns its project: a project of its own, deleted with the view.
  auto* const owned = new canvo::project::Project;
  owned->createPlainProject();
  // Becomes null when the project is destroyed, which makes the deletion checkable at the end.
  QPointer<canvo::project::Project> guard(owned);
  auto* const view = new canvo::project::View(owned);
  EXPECT_EQ(view, owned->view());
  const auto sub = *owned->morlinProject()->getSDFModelsBegin();
  const auto model = owned->getModelController(sub);
  EXPECT_EQ(-1, view->getTab(model));
  EXPECT_TRUE(view->isActive(owned->sfcModel().get()));

  // Raising a subprogram that has no tab yet opens one, at index 1, and makes it the active one.
  view->on_raiseView(sub, true);
  EXPECT_EQ(1, view->getTab(model));
  EXPECT_TRUE(view->isActive(model.get()));
  EXPECT_NE(nullptr, view->sdfView(model));

  view->setTabActive(model.get(), true);
  EXPECT_TRUE(view->isTabActive(model.get()));
  // Called directly, without a run: the terminated report alone must clear the running marks.
  view->on_executionStateChanged(morlin::sim::ExecutionState::TERMINATED);
  EXPECT_FALSE(view->isTabActive(model.get()));

  // Resets the layout flag so that closing the tab can show up in isModified() below.
  owned->setLayoutModified(false);
  view->removeSDFView(model);
  EXPECT_EQ(-1, view->getTab(model));
  EXPECT_EQ(0, view->currentIndex());
  EXPECT_TRUE(owned->isModified());

  view->setRaiseTabOnModelChange(false);
  // With raising switched off, the same call as above no longer opens a tab.
  view->on_raiseView(sub, true);
  EXPECT_EQ(-1, view->getTab(model));
  {
    // On leaving the scope the blocker puts back the setting it found, false, and so discards the
    // true set inside.
    canvo::project::View::RaiseTabBlocker blocker(view);
    view->setRaiseTabOnModelChange(true);
  }
  EXPECT_FALSE(view->raiseTabOnModelChange());
  owned->setMode(canvo::project::Project::RunMode);
  EXPECT_FALSE(view->raiseTabOnModelChange()) << "setMode restores the view's setting";
  // From here on owned dangles as well; only the guard may be asked about the project.
  delete view;
  EXPECT_TRUE(guard.isNull()) << "the view takes its project with it";
}

TEST(DeviceTypeRegistryTest, NamesAndXmlIdsOfRegisteredTypes) {
  const auto generic =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Generic"));
  ASSERT_TRUE(generic);
  const auto* registry = canvo::device::DeviceTypeRegistry::singleton();
  EXPECT_TRUE(canvo::device::DeviceTypeRegistry::initialized());
  EXPECT_EQ("Generic", registry->getXmlId(generic->getId()).toStdString());
  EXPECT_EQ("Generic", registry->getName(generic->getId()).toStdString());
  // The null id belongs to no type: getXmlId answers with a null string, and tr hands back the
  // text it was given.
  EXPECT_TRUE(registry->getXmlId(util::UniqueId<morlin::device::model::DeviceType>::null).isNull());
  EXPECT_EQ("Other",
            registry->tr(util::UniqueId<morlin::device::model::DeviceType>::null, "Other").toStdString());
}

} // namespace
