#include "morlin/model/Program.h"

#include <stdexcept>

namespace morlin {
namespace model {

Program::ScopedLock::ScopedLock() = default;

Program::ScopedLock::ScopedLock(ScopedLock&& other) noexcept : _locks(std::move(other._locks)) {}

Program::ScopedLock::~ScopedLock() {
  for (std::unique_ptr<util::ScopedLock>& lock : _locks) {
    lock.reset();
  }
}

void Program::ScopedLock::addLock(util::Semaphore& semaphore) {
  _locks.emplace_back(new util::ScopedLock(semaphore));
}

void Program::ScopedLock::addLock(util::Semaphore& semaphore, std::uint32_t count) {
  _locks.emplace_back(new util::ScopedLock(semaphore, count));
}

Program::Program(Program* parent, std::uint32_t maxCount) : _semaphore(maxCount), _updateDepth(0) {
  if (parent) {
    addParentProgram(parent);
  }
}

Program::~Program() = default;

void Program::addParentProgram(Program* parent) { _parents.insert(parent); }

void Program::removeParentProgram(Program* parent) {
  const auto found = _parents.find(parent);
  if (found != _parents.end()) {
    _parents.erase(found);
  }
}

void Program::getExclusiveLock(ScopedLock& lock) {
  Program* last = nullptr;
  for (Program* parent : _parents) {
    if (parent != last) {
      parent->getExclusiveLock(lock);
      last = parent;
    }
  }
  lock.addLock(_semaphore);
}

void Program::getSharedLock(ScopedLock& lock, std::uint32_t count) {
  Program* last = nullptr;
  for (Program* parent : _parents) {
    if (parent != last) {
      parent->getSharedLock(lock, 1);
      last = parent;
    }
  }
  lock.addLock(_semaphore, count);
}

void Program::beginUpdate() {
  _updateLocks.emplace();
  try {
    getExclusiveLock(_updateLocks.top());
  } catch (...) {
    _updateLocks.pop();
    throw;
  }
  ++_updateDepth;
}

void Program::endUpdate(bool notify) {
  if (_updateDepth == 0) {
    throw std::logic_error("endUpdate without an open edit bracket");
  }
  --_updateDepth;
  // The bracket's locks go whatever updateProgram does.
  struct PopOnExit {
    std::stack<ScopedLock, std::deque<ScopedLock>>& locks;
    ~PopOnExit() { locks.pop(); }
  } pop{_updateLocks};
  if (_updateDepth == 0 && notify) {
    updateProgram();
  }
}

void Program::updateProgram() {}

} // namespace model
} // namespace morlin
