#include "ExampleProjects.h"

#include <memory>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "ProjectBuilder.h"
#include "morlin/model/ProjectFile.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace examples {

namespace {

typedef tyk::core::variant::Variant Variant;

/// Each chart step lasts 0.02 s, so that the changes of the global variables can be watched.
const util::XTime slice(0.02);

/// Counts to 100 in steps of a diagram that adds 1 to a global variable, then a final step
/// doubles the count into a second variable, and the chart ends.
morlin::model::ProjectPtr countTo100() {
  ProjectBuilder b;
  b.global("counter", "float", Variant(0.0f));
  b.global("doubled", "float", Variant(0.0f));

  const morlin::sdf::ModelPtr count = b.diagram("Count");
  const morlin::sdf::ActorPtr increment = b.block(count, "TYK GmbH Basic Addition", "increment");
  b.connect(b.reader(count, "counter"), "value", increment, "s1");
  b.preset(increment, "s2", Variant(1.0f));
  b.connect(increment, "sum", b.writer(count, "counter"), "new_value");

  const morlin::sdf::ModelPtr twice = b.diagram("Double");
  const morlin::sdf::ActorPtr times = b.block(twice, "TYK GmbH Basic Multiplication", "times two");
  b.connect(b.reader(twice, "counter"), "value", times, "f1");
  b.preset(times, "f2", Variant(2.0f));
  b.connect(times, "product", b.writer(twice, "doubled"), "new_value");

  b.step("Count", count, slice);
  b.transition("counter >= 100");
  b.step("Finish", twice, slice);
  return b.project();
}

/// Sums 1 + 2 + ... + 20 in steps of a diagram, then a final step divides the sum by the count.
morlin::model::ProjectPtr triangleNumbers() {
  ProjectBuilder b;
  b.global("n", "float", Variant(0.0f));
  b.global("sum", "float", Variant(0.0f));
  b.global("mean", "float", Variant(0.0f));

  const morlin::sdf::ModelPtr accumulate = b.diagram("Accumulate");
  const morlin::sdf::ActorPtr next = b.block(accumulate, "TYK GmbH Basic Addition", "next n");
  b.connect(b.reader(accumulate, "n"), "value", next, "s1");
  b.preset(next, "s2", Variant(1.0f));
  b.connect(next, "sum", b.writer(accumulate, "n"), "new_value");
  const morlin::sdf::ActorPtr total = b.block(accumulate, "TYK GmbH Basic Addition", "next sum");
  b.connect(next, "sum", total, "s1");
  b.connect(b.reader(accumulate, "sum"), "value", total, "s2");
  b.connect(total, "sum", b.writer(accumulate, "sum"), "new_value");

  const morlin::sdf::ModelPtr average = b.diagram("Average");
  const morlin::sdf::ActorPtr divide = b.block(average, "TYK GmbH Basic Division", "divide");
  b.connect(b.reader(average, "sum"), "value", divide, "dividend");
  b.connect(b.reader(average, "n"), "value", divide, "divisor");
  b.connect(divide, "quotient", b.writer(average, "mean"), "new_value");

  b.step("Accumulate", accumulate, slice);
  b.transition("n >= 20");
  b.step("Average", average, slice);
  return b.project();
}

/// Drives the simulated robot around a square of 300 mm in its odometry frame, one chart step per
/// side, each running the Drive System block at 300 mm/s until the odometry pose, copied into
/// global variables, passes the corner; a last step stops the robot and the chart ends.
morlin::model::ProjectPtr robotSquare() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = b.device("TYK GmbH Rovalo", "Robot");
  robot->getConfigVar("ipAddress")->write(Variant(std::string("sim")));
  for (const char* name : {"x", "y", "phi"}) {
    b.global(name, "float", Variant(0.0f));
  }
  const auto side = [&](const std::string& name, float vx, float vy) {
    const morlin::sdf::ModelPtr diagram = b.diagram(name);
    const morlin::sdf::ActorPtr drive = b.unit(diagram, robot, "TYK GmbH Rovalo Drive System", "drive");
    b.preset(drive, "vx_set", Variant(vx));
    b.preset(drive, "vy_set", Variant(vy));
    b.preset(drive, "omega_set", Variant(0.0f));
    const morlin::sdf::ActorPtr odometry = b.unit(diagram, robot, "TYK GmbH Rovalo Odometry", "odometry");
    for (const char* coordinate : {"x", "y", "phi"}) {
      b.connect(odometry, coordinate, b.writer(diagram, coordinate), "new_value");
    }
    return diagram;
  };
  b.step("Ahead", side("Ahead", 300.0f, 0.0f), slice);
  b.transition("x >= 300");
  b.step("Right", side("Right", 0.0f, -300.0f), slice);
  b.transition("y <= -300");
  b.step("Back", side("Back", -300.0f, 0.0f), slice);
  b.transition("x <= 0");
  b.step("Left", side("Left", 0.0f, 300.0f), slice);
  b.transition("y >= 0");
  b.step("Stop", side("Stop", 0.0f, 0.0f), slice);
  return b.project();
}

/// Drives the simulated robot along the corridor of examples/corridor.world.xml at 400 mm/s until
/// its front distance sensor reads 1.5 V (about 0.2 m before the end wall), then stops it on the
/// charging station. The front and both side sensors (80° left and right) go into global
/// variables; in the middle of the 1 m corridor the side sensors see the walls 0.31 m from the
/// robot's outline, about 1.11 V.
morlin::model::ProjectPtr robotCorridor() {
  ProjectBuilder b;
  const morlin::device::model::DeviceInstancePtr robot = b.device("TYK GmbH Rovalo", "Robot");
  robot->getConfigVar("ipAddress")->write(Variant(std::string("sim:world=corridor.world.xml")));
  for (const char* name : {"front", "left", "right"}) {
    b.global(name, "float", Variant(0.0f));
  }
  const auto leg = [&](const std::string& name, float vx) {
    const morlin::sdf::ModelPtr diagram = b.diagram(name);
    const morlin::sdf::ActorPtr drive = b.unit(diagram, robot, "TYK GmbH Rovalo Drive System", "drive");
    b.preset(drive, "vx_set", Variant(vx));
    b.preset(drive, "vy_set", Variant(0.0f));
    b.preset(drive, "omega_set", Variant(0.0f));
    for (const auto& sensor :
         {std::make_pair("front", 0), std::make_pair("left", 2), std::make_pair("right", 7)}) {
      const morlin::sdf::ActorPtr unit =
          b.unit(diagram, robot, "TYK GmbH Rovalo Distance Sensor", std::string(sensor.first) + " sensor");
      unit->getStateVariable("address")->write(Variant(sensor.second));
      b.connect(unit, "value", b.writer(diagram, sensor.first), "new_value");
    }
    return diagram;
  };
  b.step("Ahead", leg("Ahead", 400.0f), slice);
  b.transition("front >= 1.5");
  b.step("Stop", leg("Stop", 0.0f), slice);
  return b.project();
}

} // namespace

const std::vector<ExampleProject>& exampleProjects() {
  static const std::vector<ExampleProject> projects = {
      {"count_to_100.vtp2", countTo100, {{"counter", 100.0f}, {"doubled", 200.0f}}},
      {"robot_corridor.vtpx", robotCorridor, {{"left", 1.1124f}, {"right", 1.1124f}}, 0.005f},
      {"robot_square.vtpx", robotSquare, {{"x", 0.0f}, {"y", 0.0f}, {"phi", 0.0f}}, 40.0f},
      {"triangle_numbers.vtpx", triangleNumbers, {{"n", 20.0f}, {"sum", 210.0f}, {"mean", 10.5f}}},
  };
  return projects;
}

void writeProtection(XERCES_CPP_NAMESPACE::DOMDocument* document) {
  using namespace XERCES_CPP_NAMESPACE;
  using morlin::model::ProjectFile;
  const util::XmlString name("md:protected");
  const util::XmlString modelNamespace(ProjectFile::ModelNamespace);
  const auto isElement = [](DOMNode* node, const char* tag) {
    return node->getNodeType() == DOMNode::ELEMENT_NODE && util::XmlString(node->getNodeName()) == tag;
  };
  for (DOMNode* part = document->getDocumentElement()->getFirstChild(); part; part = part->getNextSibling()) {
    const bool subprograms = isElement(part, "md:sdfs");
    if (!subprograms && !isElement(part, "md:sfcs")) {
      continue;
    }
    for (DOMNode* node = part->getFirstChild(); node; node = node->getNextSibling()) {
      if (!isElement(node, subprograms ? "md:sdf" : "md:sfc")) {
        continue;
      }
      DOMElement* const program = static_cast<DOMElement*>(node);
      if (!program->hasAttributeNS(modelNamespace, util::XmlString("protected"))) {
        program->setAttributeNS(modelNamespace, name, util::XmlString("0"));
      }
    }
  }
}

void writeExample(const morlin::model::ProjectPtr& project, const boost::filesystem::path& file) {
  using morlin::model::ProjectFile;
  util::XmlSerializer serializer;
  const std::unique_ptr<XERCES_CPP_NAMESPACE::DOMDocument, void (*)(XERCES_CPP_NAMESPACE::DOMDocument*)>
      document(ProjectFile::createDocument(serializer),
               [](XERCES_CPP_NAMESPACE::DOMDocument* made) { made->release(); });
  ProjectFile::generate(project, document.get());
  writeProtection(document.get());
  ProjectFile::save(serializer, document.get(), file);
}

} // namespace examples
