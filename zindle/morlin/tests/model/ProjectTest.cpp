#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/gen/NoProjectVisitor.h"
#include "morlin/gen/ProjectVisitor.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeTemplate.h"
#include "tessil/gen/Generator.h"

namespace {

using namespace morlin::model;
using namespace morlin::observer;
using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;
using tyk::core::variant::Variant;

class ProjectTest : public modeltest::ValuesCatalogueTest {
protected:
  void SetUp() override {
    modeltest::ValuesCatalogueTest::SetUp();
    project = Project::create();
    project->registerObserver(&observer);
  }

  GlobalVariablePtr variable(const std::string& name, const TypePtr& type) {
    return GlobalVariable::create(type, VariableType::READ_WRITE, name, project.get());
  }

  DeviceInstancePtr device(const std::string& name) {
    return DeviceInstance::create(boost::shared_ptr<morlin::device::model::DeviceType>(), project.get(),
                                  util::XmlString(name), nullptr);
  }

  std::vector<std::string> variableNames() const {
    std::vector<std::string> names;
    for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
      EXPECT_EQ(Project::globalVariableNameFromIterator(it),
                Project::globalVariableFromIterator(it)->getVarName());
      names.push_back(Project::globalVariableNameFromIterator(it));
    }
    return names;
  }

  ProjectPtr project;
  modeltest::RecordingObserver observer;
};

TEST_F(ProjectTest, ANewProjectIsEmpty) {
  EXPECT_EQ(0u, project->getDeviceInstancesCount());
  EXPECT_EQ(project->getGlobalVariablesBegin(), project->getGlobalVariablesEnd());
  EXPECT_EQ(project->getSDFModelsBegin(), project->getSDFModelsEnd());
  EXPECT_FALSE(project->getProgramRef());
  EXPECT_EQ(nullptr, project->getParentProgram());
}

TEST_F(ProjectTest, GlobalVariablesAreFiledByNameInByteOrder) {
  const GlobalVariablePtr speed = variable("speed", floatType);
  const GlobalVariablePtr limit = variable("Limit", int16);
  EXPECT_TRUE(project->addGlobalVariable(speed));
  EXPECT_TRUE(project->addGlobalVariable(limit));
  EXPECT_TRUE(project->addGlobalVariable("count", int16));

  EXPECT_EQ((std::vector<std::string>{"Limit", "count", "speed"}), variableNames());
  EXPECT_EQ(speed, project->globalVariableByName("speed"));
  EXPECT_FALSE(project->globalVariableByName("Speed"));
  EXPECT_FALSE(project->globalVariableByName(""));
  const GlobalVariablePtr count = project->globalVariableByName("count");
  ASSERT_TRUE(count);
  EXPECT_EQ("int16", count->getType()->getXmlId(false).toStdString());
  EXPECT_EQ(VariableType::READ_WRITE, count->accessMode());
  EXPECT_EQ(project.get(), count->getProject());

  const auto records = observer.records();
  ASSERT_EQ(3u, records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(GLOBAL_VARIABLE_ADDED, records[i].role);
    EXPECT_EQ(project.get(), records[i].source);
  }
  EXPECT_EQ(speed, records[0].payload.get<GlobalVariablePtr>());
  EXPECT_EQ(count, records[2].payload.get<GlobalVariablePtr>());
}

TEST_F(ProjectTest, VariablesWithoutAFreeNameAreNotAdded) {
  const GlobalVariablePtr speed = variable("speed", floatType);
  ASSERT_TRUE(project->addGlobalVariable(speed));
  observer.clear();

  EXPECT_FALSE(project->addGlobalVariable(speed));
  EXPECT_FALSE(project->addGlobalVariable(variable("speed", int16)));
  EXPECT_FALSE(project->addGlobalVariable(variable("", int16)));
  EXPECT_FALSE(project->addGlobalVariable(GlobalVariablePtr()));
  EXPECT_FALSE(project->addGlobalVariable("speed", int16));
  EXPECT_FALSE(project->addGlobalVariable("", int16));

  EXPECT_EQ((std::vector<std::string>{"speed"}), variableNames());
  EXPECT_EQ(speed, project->globalVariableByName("speed"));
  EXPECT_TRUE(observer.records().empty());
}

TEST_F(ProjectTest, RemovingAVariableStopsItsRelay) {
  const GlobalVariablePtr speed = variable("speed", floatType);
  const GlobalVariablePtr other = variable("speed", floatType);
  ASSERT_TRUE(project->addGlobalVariable(speed));
  ASSERT_TRUE(project->addGlobalVariable("limit", int16));
  observer.clear();

  // Only the variable filed under the name is removed.
  EXPECT_FALSE(project->removeGlobalVariable(other));
  EXPECT_FALSE(project->removeGlobalVariable(GlobalVariablePtr()));
  EXPECT_FALSE(project->removeGlobalVariable(std::string()));
  EXPECT_FALSE(project->removeGlobalVariable("unknown"));
  EXPECT_TRUE(observer.records().empty());

  EXPECT_TRUE(project->removeGlobalVariable(speed));
  EXPECT_TRUE(project->removeGlobalVariable("limit"));
  EXPECT_EQ(project->getGlobalVariablesBegin(), project->getGlobalVariablesEnd());
  const auto records = observer.records();
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ(GLOBAL_VARIABLE_REMOVED, records[0].role);
  EXPECT_EQ(speed, records[0].payload.get<GlobalVariablePtr>());
  EXPECT_EQ(GLOBAL_VARIABLE_REMOVED, records[1].role);

  observer.clear();
  speed->write(Variant(2.5f));
  speed->setVarName("velocity");
  EXPECT_TRUE(observer.records().empty());
}

TEST_F(ProjectTest, VariableNotificationsAreRelayedWithTheVariable) {
  const GlobalVariablePtr speed = variable("speed", floatType);
  ASSERT_TRUE(project->addGlobalVariable(speed));
  struct Case {
    const char* what;
    DataRole role;
    void (*act)(const GlobalVariablePtr&);
  };
  const Case cases[] = {
      {"value change", VALUE_CHANGED, [](const GlobalVariablePtr& v) { v->write(Variant(4.0f)); }},
      {"history", VALUE_HISTORY,
       [](const GlobalVariablePtr& v) { v->notify(VALUE_HISTORY, v.get(), Variant(3)); }},
      {"type change", TYPE_CHANGED,
       [](const GlobalVariablePtr& v) {
         auto& choices = dynamic_cast<TypeTemplate&>(*v->getType());
         choices.setCurrentSpecializationId(choices.getCurrentSpecializationId());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    observer.clear();
    c.act(speed);
    std::vector<modeltest::RecordingObserver::Record> relayed;
    for (const auto& record : observer.records()) {
      if (record.role == c.role) {
        relayed.push_back(record);
      }
    }
    ASSERT_EQ(1u, relayed.size());
    EXPECT_EQ(project.get(), relayed[0].source);
    EXPECT_EQ(speed, relayed[0].payload.get<GlobalVariablePtr>());
  }

  // Writing an equal value is no change, and plain writes are not relayed.
  observer.clear();
  speed->write(speed->read());
  EXPECT_TRUE(observer.records().empty());
}

TEST_F(ProjectTest, DeviceInstanceNamesAreMadeUnique) {
  struct Case {
    const char* requested;
    const char* given;
  };
  for (const Case& c : {Case{"Camera", "Camera"}, Case{"Camera", "Camera (2)"}, Case{"Camera", "Camera (3)"},
                        Case{"camera", "camera"}, Case{"Camera (2)", "Camera (2) (2)"}, Case{"", ""}}) {
    const DeviceInstancePtr instance = device(c.requested);
    EXPECT_EQ(c.given, instance->instanceName().toStdString()) << c.requested;
    project->addDeviceInstance(instance);
  }
  EXPECT_EQ(util::XmlString(" (2)"), project->generateUniqueDeviceInstanceName(util::XmlString("")));
}

TEST_F(ProjectTest, AFreedDeviceNameIsGivenAgain) {
  const DeviceInstancePtr first = device("Camera");
  project->addDeviceInstance(first);
  const DeviceInstancePtr second = device("Camera");
  project->addDeviceInstance(second);
  ASSERT_EQ("Camera (2)", second->instanceName().toStdString());

  EXPECT_TRUE(project->removeDeviceInstance(second));
  EXPECT_EQ("Camera (2)", device("Camera")->instanceName().toStdString());
}

TEST_F(ProjectTest, DeviceInstancesAreAddedOnceAndRemoved) {
  const DeviceInstancePtr b = device("B");
  const DeviceInstancePtr a = device("A");
  project->addDeviceInstance(b);
  project->addDeviceInstance(a);
  project->addDeviceInstance(b);
  project->addDeviceInstance(DeviceInstancePtr());

  EXPECT_EQ(2u, project->getDeviceInstancesCount());
  std::vector<DeviceInstancePtr> inOrder;
  for (auto it = project->getDeviceInstancesBeginInOrder(); it != project->getDeviceInstancesEndInOrder();
       ++it) {
    inOrder.push_back(Project::deviceInstanceFromIterator(it));
  }
  EXPECT_EQ((std::vector<DeviceInstancePtr>{b, a}), inOrder);
  std::size_t byKey = 0;
  for (auto it = project->getDeviceInstancesBegin(); it != project->getDeviceInstancesEnd(); ++it) {
    EXPECT_TRUE(Project::deviceInstanceFromIterator(it) == a || Project::deviceInstanceFromIterator(it) == b);
    ++byKey;
  }
  EXPECT_EQ(2u, byKey);

  EXPECT_TRUE(project->removeDeviceInstance(b));
  EXPECT_FALSE(project->removeDeviceInstance(b));
  EXPECT_FALSE(project->removeDeviceInstance(DeviceInstancePtr()));
  EXPECT_EQ(1u, project->getDeviceInstancesCount());

  const auto records = observer.records();
  ASSERT_EQ(3u, records.size());
  const DataRole roles[] = {DEVICE_ADDED, DEVICE_ADDED, DEVICE_REMOVED};
  const DeviceInstancePtr payloads[] = {b, a, b};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(roles[i], records[i].role);
    EXPECT_EQ(project.get(), records[i].source);
    EXPECT_EQ(payloads[i], records[i].payload.get<DeviceInstancePtr>());
  }
}

class NotAProjectVisitor : public tessil::gen::Generator {};

class CountingProjectVisitor : public tessil::gen::Generator, public morlin::gen::ProjectVisitor {
public:
  void visitProject(boost::shared_ptr<Project> visited) override { projects.push_back(visited); }
  void visitProjectSettings(boost::shared_ptr<ProjectSettings>) override {}
  std::vector<ProjectPtr> projects;
};

TEST_F(ProjectTest, OnlyProjectVisitorsAreAccepted) {
  NotAProjectVisitor other;
  EXPECT_THROW(project->acceptGenerator(other), morlin::gen::NoProjectVisitor);
  CountingProjectVisitor visitor;
  project->acceptGenerator(visitor);
  EXPECT_EQ(std::vector<ProjectPtr>{project}, visitor.projects);
}

} // namespace
