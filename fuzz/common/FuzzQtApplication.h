#ifndef FUZZ_COMMON_FUZZQTAPPLICATION_H
#define FUZZ_COMMON_FUZZQTAPPLICATION_H

// For fuzz targets that need Qt widgets: include it in the target's one source file. It gives the
// application and the libFuzzer and LeakSanitizer hooks that go with it.
#include <QApplication>

namespace fuzz {

/// The application, made before the first input and never destroyed: the platform plug-in keeps
/// allocations of its own until the very end, which the leak check would otherwise count against
/// an input. Widgets run on the offscreen platform unless another one is asked for.
inline QApplication& qtApplication() {
  static int argc = 1;
  static char name[] = "vantel_fuzz";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

} // namespace fuzz

// Fontconfig keeps its caches unreachable until exit; that is the font library's, not a finding. A
// target that needs more suppressions defines FUZZ_MORE_LEAK_SUPPRESSIONS before the include.
#ifndef FUZZ_MORE_LEAK_SUPPRESSIONS
#define FUZZ_MORE_LEAK_SUPPRESSIONS ""
#endif
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n" FUZZ_MORE_LEAK_SUPPRESSIONS;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::qtApplication();
  return 0;
}

#endif
