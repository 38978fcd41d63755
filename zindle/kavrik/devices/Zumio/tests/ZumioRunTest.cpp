// A project with the serial I/O box device runs in the headless interpreter against the emulated
// box: an analog input ends the program, an analog and a digital output reach the box.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BoxEmulator.h"
#include "ExampleProjects.h"
#include "ProjectBuilder.h"
#include "ShippedUnits.h"

namespace zumiotest {
namespace {

using tyk::core::variant::Variant;

/// AI1 -> "volts"; AO0 at 5 V; DO1 with bit7 and bit0 on; a step counter. The program ends once
/// "volts" times the steps passes 50: with the box's 2.04 V after about 25 steps (0.5 s), enough
/// for every command to go out many times; without a box never.
morlin::model::ProjectPtr boxProject() {
  examples::ProjectBuilder b;
  const auto box = b.device("TYK GmbH Norvik Zumio", "Box");
  b.global("volts", "float", Variant(0.0f));
  b.global("steps", "float", Variant(0.0f));
  const auto diagram = b.diagram("IO");
  const auto count = b.block(diagram, "TYK GmbH Basic Addition", "step counter");
  b.connect(b.reader(diagram, "steps"), "value", count, "s1");
  b.preset(count, "s2", Variant(1.0f));
  b.connect(count, "sum", b.writer(diagram, "steps"), "new_value");
  const auto input = b.unit(diagram, box, "TYK GmbH Norvik Zumio Analog Input", "ai1", "AI1");
  b.connect(input, "value", b.writer(diagram, "volts"), "new_value");
  const auto output = b.unit(diagram, box, "TYK GmbH Norvik Zumio Analog Output", "ao0", "AO0");
  b.preset(output, "value", Variant(5.0f));
  const auto digital = b.unit(diagram, box, "TYK GmbH Norvik Zumio Digital Output", "do1", "DO1");
  b.preset(digital, "bit0", Variant(true));
  b.preset(digital, "bit7", Variant(true));
  b.step("IO", diagram, util::XTime(0.02));
  b.transition("volts * steps > 50");
  return b.project();
}

TEST(ZumioRunTest, AnInputEndsTheProgramAndTheOutputsReachTheBox) {
  ensureApplication();
  for (const std::string& line : blocktest::ShippedUnits::loadProblems()) {
    ADD_FAILURE() << line;
  }
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string project = folder.filePath("zumio_io.vtpx").toStdString();
  examples::writeExample(boxProject(), project);
  QDir(folder.path()).mkdir("home");

  BoxEmulator box;
  QProcess interpreter;
  interpreter.setProgram(QString(VANTEL_BUILD_TREE) + "/bin/vantel_interpreter");
  interpreter.setArguments(
      {"-f", QString::fromStdString(project), "--set", QString::fromStdString("Box:portName=" + box.path())});
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", folder.filePath("home"));
  interpreter.setProcessEnvironment(environment);
  interpreter.setWorkingDirectory(folder.path());
  interpreter.start();
  ASSERT_TRUE(interpreter.waitForStarted(10000));
  // The box's reports are read while the program runs, so that its output never fills up.
  ASSERT_TRUE(waitUntil(
      [&] {
        box.commands();
        return interpreter.waitForFinished(10);
      },
      30000));
  const QString out = QString::fromUtf8(interpreter.readAllStandardOutput());
  EXPECT_TRUE(out.contains("Connecting to device \"Box\"... done.")) << out.toStdString();
  EXPECT_TRUE(out.contains("Program terminated.")) << out.toStdString();
  EXPECT_EQ(interpreter.exitCode(), 0)
      << out.toStdString() << QString::fromUtf8(interpreter.readAllStandardError()).toStdString();
  const QStringList sent = box.commands();
  EXPECT_TRUE(sent.contains("MAW1.2=400A")) << sent.join(",").toStdString();
  EXPECT_TRUE(sent.contains("MAW1.0=0081")) << sent.join(",").toStdString();
  EXPECT_EQ(box.handshakes(), 1);
}

} // namespace
} // namespace zumiotest
