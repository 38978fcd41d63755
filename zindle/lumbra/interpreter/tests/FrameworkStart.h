#ifndef LUMBRA_INTERPRETER_TESTS_FRAMEWORKSTART_H
#define LUMBRA_INTERPRETER_TESTS_FRAMEWORKSTART_H

namespace interpretertest {

/// Starts the framework once per process, as the interpreter does before it loads a project: the
/// framework library, the build tree's schema folder and its type catalogue.
void startFramework();

} // namespace interpretertest

#endif
