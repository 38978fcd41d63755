/*
 * Implements the locking walk over parent programs and the edit brackets built on it. A full lock
 * call climbs to the parents first and adds the node's own semaphore last, collecting into one
 * holder whose destructor gives the tokens back. beginUpdate keeps such a holder on a stack until
 * the matching endUpdate pops it.
 */
#include "morlin/model/Program.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace morlin {
namespace model {

Program::ScopedLock::ScopedLock() = default;

Program::ScopedLock::ScopedLock(ScopedLock&& other) noexcept
    : _spilled(std::move(other._spilled)), _count(other._count) {
  std::copy(other._inline, other._inline + inlineLocks, _inline);
  // Emptying the source's count keeps its destructor from releasing the same tokens a second time.
  other._count = 0;
}

Program::ScopedLock::~ScopedLock() {
  for (std::size_t i = 0; i < _count; ++i) {
    const Held& held = at(i);
    // A destructor must not throw, and one failed release must not keep the remaining locks from
    // being given back.
    try {
      held.semaphore->release(held.tokens);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "ScopedLock: the release at the end of the scope failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "ScopedLock: the release at the end of the scope failed\n");
    }
  }
}

void Program::ScopedLock::addLock(util::Semaphore& semaphore) { add(semaphore, semaphore.getMax()); }

void Program::ScopedLock::addLock(util::Semaphore& semaphore, std::uint32_t count) { add(semaphore, count); }

void Program::ScopedLock::add(util::Semaphore& semaphore, std::uint32_t tokens) {
  // Room first, so that tokens once taken are always recorded and given back.
  if (_count >= inlineLocks) {
    // With four inline slots, the fifth lock arrives at _count 4 and reserves 4 - 4 + 1 = 1
    // spilled entry.
    _spilled.reserve(_count - inlineLocks + 1);
  }
  semaphore.acquire(tokens);
  if (_count < inlineLocks) {
    _inline[_count] = Held{&semaphore, tokens};
  } else {
    _spilled.push_back(Held{&semaphore, tokens});
  }
  ++_count;
}

Program::Program(Program* parent, std::uint32_t maxCount) : _semaphore(maxCount), _updateDepth(0) {
  if (parent) {
    addParentProgram(parent);
  }
}

Program::~Program() = default;

void Program::addParentProgram(Program* parent) {
  _parents.insert(parent);
  // Two entries for the same parent also give null, so such a node takes the full walk.
  _soleParent = _parents.size() == 1 ? parent : nullptr;
}

void Program::removeParentProgram(Program* parent) {
  const auto found = _parents.find(parent);
  if (found != _parents.end()) {
    _parents.erase(found);
  }
  _soleParent = _parents.size() == 1 ? *_parents.begin() : nullptr;
}

void Program::getExclusiveLock(ScopedLock& lock) {
  Program* last = nullptr;
  // Equal pointers are adjacent in the multiset, so comparing with the last one locks a repeated
  // parent once.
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

void Program::getSharedLockUnder(const Program* parent, ScopedLock& lock, std::uint32_t count) {
  if (parent && _soleParent == parent) {
    lock.addLock(_semaphore, count);
    return;
  }
  getSharedLock(lock, count);
}

void Program::letWaitingLockersIn() {
  Program* last = nullptr;
  for (Program* parent : _parents) {
    if (parent != last) {
      parent->letWaitingLockersIn();
      last = parent;
    }
  }
  _semaphore.yieldToWaiters();
}

void Program::beginUpdate() {
  _updateLocks.emplace_back();
  try {
    getExclusiveLock(_updateLocks.back());
  } catch (...) {
    // Destroys the partly filled holder, which releases ancestors already locked; the depth has
    // not been raised yet.
    _updateLocks.pop_back();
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
    std::vector<ScopedLock>& locks;
    ~PopOnExit() { locks.pop_back(); }
  } pop{_updateLocks};
  // An inner bracket's notify is not remembered: only the value passed to the outermost close
  // counts.
  if (_updateDepth == 0 && notify) {
    updateProgram();
  }
}

void Program::updateProgram() {}

} // namespace model
} // namespace morlin
