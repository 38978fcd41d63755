// Writes the example projects into a folder (the source tree's examples/ by default), over the
// unit and device libraries of the build tree, in the form the editor saves: the model part and
// the layout of every diagram. Anything logged as a warning or worse fails it.
#include <iostream>
#include <string>

#include <QApplication>

#include <boost/filesystem/operations.hpp>

#include "BuildTreeSystem.h"
#include "ExampleLayout.h"
#include "ExampleProjects.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "tessil/Log.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "Usage: make_examples [folder]" << std::endl;
    return 2;
  }
  const boost::filesystem::path folder(argc > 1 ? argv[1] : EXAMPLES_DIR);
  // The editor project needs an application object; no window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  int appArgc = 1;
  QApplication app(appArgc, argv);
  int problems = 0;
  const tessil::Log::ReceiverId receiver = tessil::Log::registerReceiver(
      [&problems](tessil::Log::LogMessageVerbosity, const std::string& text) {
        ++problems;
        std::cerr << text;
      },
      tessil::Log::VerbosityWarning);
  try {
    examples::BuildTreeSystem system(VANTEL_BUILD_TREE);
    // Blocks are laid out by the size the editor draws them with, pictures included; the registry
    // stops before the unit library goes.
    struct EditorRegistry {
      EditorRegistry() { canvo::sdf::ActorTypeRegistry::init(); }
      ~EditorRegistry() { canvo::sdf::ActorTypeRegistry::done(); }
    } editorRegistry;
    boost::filesystem::create_directories(folder);
    for (const examples::ExampleProject& example : examples::exampleProjects()) {
      const boost::filesystem::path file = folder / example.fileName;
      examples::writeEditorExample(example.build(), file);
      std::cout << "Wrote " << file.string() << std::endl;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << std::endl;
    ++problems;
  }
  tessil::Log::unregisterReceiver(receiver);
  return problems == 0 ? 0 : 1;
}
