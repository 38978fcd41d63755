#ifndef TYK_CORE_PYTHONSETUP_H
#define TYK_CORE_PYTHONSETUP_H

#include <QString>

namespace tyk {
namespace core {

/// Starts the embedded Python interpreter for the process, once, on the main thread. First asks
/// "/usr/bin/python3" for its module search path (waiting at most 30 s) and stores it in the
/// application settings as "python-path", with "python-delimiter" ":", for the script blocks.
/// Returns with the interpreter's global lock released, so that an execution thread can hold it
/// for a whole run. The folder (surrounding double quotes removed) selects nothing on this
/// platform.
void pythonSetup(const QString& pythonFolder);

/// pythonSetup in two halves, so that the probe runs while the caller goes on loading: starts the
/// probe and the interpreter and returns without waiting for the probe.
void pythonSetupStart(const QString& pythonFolder);

/// Waits for the probe of pythonSetupStart and stores "python-path" and "python-delimiter".
/// Nothing happens when no probe is pending.
void pythonSetupFinish();

/// Takes the interpreter's lock back on the calling (main) thread and ends the interpreter. No
/// run may be active. A pending probe is read first. Nothing happens when the interpreter is not
/// running.
void pythonDone();

} // namespace core
} // namespace tyk

#endif
