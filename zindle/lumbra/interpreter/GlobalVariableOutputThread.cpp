#include "lumbra/interpreter/GlobalVariableOutputThread.h"

#include <iostream>

namespace lumbra {
namespace interpreter {

GlobalVariableOutputThread::GlobalVariableOutputThread(const morlin::model::ProjectPtr& project,
                                                       SessionSource session, std::int32_t interval,
                                                       std::ostream& stream)
    : _session(std::move(session)), _buffer(project), _interval(interval), _stream(stream),
      _stopRequested(false) {}

GlobalVariableOutputThread::~GlobalVariableOutputThread() { stop(); }

void GlobalVariableOutputThread::stop() { tyk::core::Thread::stop(); }

void GlobalVariableOutputThread::run() {}

} // namespace interpreter
} // namespace lumbra
