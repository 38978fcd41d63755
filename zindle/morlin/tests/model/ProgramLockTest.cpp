/*
 * Checks the locking of program hierarchies: a lock on a node also takes its ancestors, except
 * where the caller states that it already holds the only parent. Most checks hold a lock on the
 * test's thread and let a second thread try for another one. waitsForRelease shows that the second
 * thread was kept out until the release, while runOnOtherThread shows that a node is free, since
 * it would hang otherwise. Edit brackets are checked the same way, together with the number of
 * updates they trigger.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "LockTestSupport.h"
#include "morlin/model/Program.h"
#include "morlin/model/ProgramRef.h"

namespace {

using morlin::model::Program;

// Counts the calls of updateProgram, including one that throws, since the count rises first. Its
// single token makes even two shared locks from different threads exclude each other.
class CountingProgram : public Program {
public:
  explicit CountingProgram(Program* parent = nullptr) : Program(parent, 1) {}
  void updateProgram() override {
    ++updates;
    if (failUpdate) {
      throw std::runtime_error("schedule failed");
    }
  }
  int updates = 0;
  bool failUpdate = false;
};

// The returned function takes the lock and gives it back on leaving, so it leaves nothing held. It
// refers to the program, which must outlive it.
std::function<void()> exclusively(Program& program) {
  return [&program] {
    Program::ScopedLock lock;
    program.getExclusiveLock(lock);
  };
}

std::function<void()> shared(Program& program) {
  return [&program] {
    Program::ScopedLock lock;
    program.getSharedLock(lock, 1);
  };
}

/// A chart running a diagram of one unit, as the execution thread locks them.
struct Hierarchy {
  // The order matters: each member takes the address of the one before it as its parent, and
  // destruction in reverse removes children before their parents.
  CountingProgram chart;
  CountingProgram diagram{&chart};
  CountingProgram unit{&diagram};
};

TEST(ProgramLock, OneThreadHoldsANodeAtATime) {
  struct Case {
    const char* name;
    bool holdExclusive;
    bool takeExclusive;
  };
  for (const Case& c : {Case{"exclusive/exclusive", true, true}, Case{"exclusive/shared", true, false},
                        Case{"shared/exclusive", false, true}, Case{"shared/shared", false, false}}) {
    CountingProgram node;
    // The holder sits on the heap so that the release callback can end it at a chosen moment by
    // resetting the pointer.
    std::unique_ptr<Program::ScopedLock> held(new Program::ScopedLock);
    if (c.holdExclusive) {
      node.getExclusiveLock(*held);
    } else {
      node.getSharedLock(*held, 1);
    }
    EXPECT_TRUE(modeltest::waitsForRelease(c.takeExclusive ? exclusively(node) : shared(node), [&] {
      held.reset();
    })) << c.name;
  }
}

TEST(ProgramLock, UnitEditWaitsForTheRunningStepOfItsDiagram) {
  Hierarchy h;
  std::unique_ptr<Program::ScopedLock> step(new Program::ScopedLock);
  h.diagram.getSharedLock(*step, 1);
  // Only the diagram is held, not the unit. The edit waits because an exclusive lock on the unit
  // also needs the unit's ancestors.
  EXPECT_TRUE(modeltest::waitsForRelease(exclusively(h.unit), [&] { step.reset(); }));
}

TEST(ProgramLock, TheHoldingThreadNestsAnyLocksAndReturnsEveryToken) {
  Hierarchy h;
  {
    Program::ScopedLock outer;
    h.unit.getExclusiveLock(outer);
    Program::ScopedLock inner;
    // The outer lock already covers the unit, the diagram and the chart, so each of these locks is
    // taken a second time by the same thread, which must not wait for itself.
    h.diagram.getSharedLock(inner, 1);
    h.chart.getExclusiveLock(inner);
    h.unit.getSharedLock(inner, 1);
  }
  // A token left behind by the nested holders would make these calls hang.
  modeltest::runOnOtherThread(exclusively(h.chart));
  modeltest::runOnOtherThread(exclusively(h.unit));
}

TEST(ProgramLock, ParentsIterateInAddressOrderWithDuplicates) {
  CountingProgram parents[3];
  CountingProgram child;
  for (Program* parent : {&parents[2], &parents[0], &parents[2], &parents[1]}) {
    child.addParentProgram(parent);
  }
  std::vector<Program*> seen;
  for (auto it = child.getParentProgramsBegin(); it != child.getParentProgramsEnd(); ++it) {
    seen.push_back(Program::programFromIterator(it));
  }
  // parents[2] was added twice and must appear twice, next to itself once the pointers are sorted
  // by address.
  std::vector<Program*> expected{&parents[0], &parents[1], &parents[2], &parents[2]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, seen);
}

TEST(ProgramLock, AParentAddedTwiceIsLockedAndReleasedCleanly) {
  CountingProgram chart;
  CountingProgram diagram;
  diagram.addParentProgram(&chart);
  diagram.addParentProgram(&chart);
  // The chart is reached through two parent entries but has one token, so taking it for both must
  // not block the thread on itself.
  exclusively(diagram)();
  modeltest::runOnOtherThread(exclusively(chart));

  // Removes one of the two entries; the other still makes a lock on the diagram take the chart.
  diagram.removeParentProgram(&chart);
  std::unique_ptr<Program::ScopedLock> held(new Program::ScopedLock);
  diagram.getExclusiveLock(*held);
  EXPECT_TRUE(modeltest::waitsForRelease(shared(chart), [&] { held.reset(); }));

  diagram.removeParentProgram(&chart);
  // By now no entry is left, so this removal must do nothing. Afterwards the chart stays free
  // while the diagram is locked.
  diagram.removeParentProgram(&chart);
  held.reset(new Program::ScopedLock);
  diagram.getExclusiveLock(*held);
  modeltest::runOnOtherThread(exclusively(chart));
}

TEST(ProgramLock, SharedTokensOfAChildTakeOneTokenOfEachAncestor) {
  CountingProgram chart;
  Program diagram(&chart, 3);
  std::unique_ptr<Program::ScopedLock> held(new Program::ScopedLock);
  // All three tokens of the diagram are taken while the chart has only one, so the count asked for
  // must not be passed on to the ancestors.
  ASSERT_NO_THROW(diagram.getSharedLock(*held, 3));
  EXPECT_TRUE(modeltest::waitsForRelease(shared(chart), [&] { held.reset(); }));
}

TEST(ProgramLock, ALockUnderTheHeldOnlyParentTakesTheNodeAlone) {
  // A firing inside a step that holds its diagram locks the unit alone; with any other parent
  // given, or a second parent, it locks the ancestors as well.
  struct Case {
    const char* name;
    bool underDiagram; // else under the chart, which is not the unit's parent
    bool secondParent;
    bool locksDiagram;
  };
  for (const Case& c :
       {Case{"under its only parent", true, false, false}, Case{"under another program", false, false, true},
        Case{"under one of two parents", true, true, true}}) {
    Hierarchy h;
    CountingProgram other;
    if (c.secondParent) {
      h.unit.addParentProgram(&other);
    }
    std::unique_ptr<Program::ScopedLock> unit(new Program::ScopedLock);
    h.unit.getSharedLockUnder(c.underDiagram ? static_cast<Program*>(&h.diagram) : &h.chart, *unit, 1);
    EXPECT_TRUE(modeltest::waitsForRelease(exclusively(h.unit), [&] { unit.reset(); })) << c.name;
    // The check above released the holder, so the same lock is taken afresh to find out whether
    // the diagram is held with the unit.
    unit.reset(new Program::ScopedLock);
    h.unit.getSharedLockUnder(c.underDiagram ? static_cast<Program*>(&h.diagram) : &h.chart, *unit, 1);
    if (c.locksDiagram) {
      EXPECT_TRUE(modeltest::waitsForRelease(exclusively(h.diagram), [&] { unit.reset(); })) << c.name;
    } else {
      modeltest::runOnOtherThread(exclusively(h.diagram));
    }
    unit.reset();
    if (c.secondParent) {
      // The other program is destroyed before the hierarchy, so the unit must drop it as a parent
      // first.
      h.unit.removeParentProgram(&other);
    }
  }
}

TEST(ProgramLock, TheOnlyParentIsKnownAgainWhenTheOthersGo) {
  // Parents change while a diagram is edited: after a second parent (another program, or the same
  // one added again) goes, the lock under the remaining parent takes the unit alone again.
  struct Case {
    const char* name;
    bool sameParentTwice;
  };
  for (const Case& c : {Case{"another program", false}, Case{"the diagram added again", true}}) {
    Hierarchy h;
    CountingProgram other;
    Program* second = c.sameParentTwice ? static_cast<Program*>(&h.diagram) : &other;
    // Adding the diagram again gives the unit two parent entries, although both name the same
    // program. The lock then takes the diagram too, until one entry is removed.
    h.unit.addParentProgram(second);
    std::unique_ptr<Program::ScopedLock> unit(new Program::ScopedLock);
    h.unit.getSharedLockUnder(&h.diagram, *unit, 1);
    EXPECT_TRUE(modeltest::waitsForRelease(exclusively(h.diagram), [&] { unit.reset(); })) << c.name;

    h.unit.removeParentProgram(second);
    unit.reset(new Program::ScopedLock);
    h.unit.getSharedLockUnder(&h.diagram, *unit, 1);
    modeltest::runOnOtherThread(exclusively(h.diagram));
    unit.reset();
  }
}

TEST(ProgramLock, EditBracketsUpdateOnceWhenTheOutermostClosesWithNotify) {
  struct Case {
    bool innerNotify;
    bool outerNotify;
    int updates;
  };
  // The outermost notify flag alone decides: inner false with outer true gives one update, inner
  // true with outer false gives none.
  for (const Case& c :
       {Case{true, true, 1}, Case{false, true, 1}, Case{true, false, 0}, Case{false, false, 0}}) {
    Hierarchy h;
    h.unit.beginUpdate();
    h.unit.beginUpdate();
    EXPECT_TRUE(h.unit.updatePending());
    h.unit.endUpdate(c.innerNotify);
    EXPECT_EQ(0, h.unit.updates);
    EXPECT_TRUE(h.unit.updatePending());
    h.unit.endUpdate(c.outerNotify);
    EXPECT_EQ(c.updates, h.unit.updates) << c.innerNotify << c.outerNotify;
    EXPECT_FALSE(h.unit.updatePending());
    // The update stays with the edited unit and is not passed on to its parents.
    EXPECT_EQ(0, h.diagram.updates);
    modeltest::runOnOtherThread(exclusively(h.chart));
  }
}

TEST(ProgramLock, AnEditBracketHoldsItsLocksAndAlwaysClosesThem) {
  Hierarchy h;
  h.unit.beginUpdate();
  EXPECT_TRUE(modeltest::waitsForRelease(shared(h.diagram), [&] { h.unit.endUpdate(true); }));

  h.unit.failUpdate = true;
  h.unit.beginUpdate();
  // The exception of updateProgram reaches the caller, but the bracket is closed and its locks are
  // given back all the same.
  EXPECT_THROW(h.unit.endUpdate(true), std::runtime_error);
  EXPECT_FALSE(h.unit.updatePending());
  modeltest::runOnOtherThread(exclusively(h.chart));

  // No bracket is open here. failUpdate is still set, so the logic_error rather than a
  // runtime_error shows that updateProgram was not reached.
  EXPECT_THROW(h.unit.endUpdate(true), std::logic_error);
}

TEST(ProgramLock, AHolderOfManyLocksReleasesEachOnceAndAMovedHolderOnlyInItsNewPlace) {
  // Deep enough that the holder keeps some locks beyond the ones it holds inline.
  for (const int depth : {1, 4, 5, 9}) {
    std::vector<std::unique_ptr<CountingProgram>> nodes;
    for (int i = 0; i < depth; ++i) {
      // Builds a chain in which each node is the parent of the next. Growing the vector moves only
      // the pointers, so the parents' addresses stay valid.
      nodes.emplace_back(new CountingProgram(i == 0 ? nullptr : nodes.back().get()));
    }
    std::unique_ptr<Program::ScopedLock> moved;
    {
      Program::ScopedLock taken;
      nodes.back()->getExclusiveLock(taken);
      // Locking the last node takes one lock per level, so depth 9 means the node and its 8
      // ancestors.
      EXPECT_EQ(static_cast<std::size_t>(depth), taken.size()) << depth;
      moved.reset(new Program::ScopedLock(std::move(taken)));
      // The emptied holder is destroyed at the end of this block and must release nothing, or the
      // nodes would come free while the new holder still counts them.
      EXPECT_EQ(0u, taken.size()) << depth;
    }
    EXPECT_EQ(static_cast<std::size_t>(depth), moved->size()) << depth;
    for (const auto& node : nodes) {
      // Each pass tests one node and frees the whole chain by its reset, so the chain is locked
      // again for the next node. The first pass tests the moved exclusive lock, the later ones a
      // shared lock.
      EXPECT_TRUE(modeltest::waitsForRelease(shared(*node), [&] { moved.reset(); }))
          << "node of " << depth << " still held after the holder moved";
      moved.reset(new Program::ScopedLock);
      nodes.back()->getSharedLock(*moved, 1);
    }
    moved.reset();
    for (const auto& node : nodes) {
      modeltest::runOnOtherThread(exclusively(*node));
    }
  }
}

TEST(ProgramRef, NamesAProgramAndItsParent) {
  CountingProgram chart;
  boost::shared_ptr<Program> diagram(new CountingProgram(&chart));
  morlin::model::ProgramRef step(&chart, diagram);
  EXPECT_EQ(&chart, step.getParentProgram());
  EXPECT_EQ(diagram, step.getProgramRef());
  // An empty pointer is a valid value and clears the reference.
  step.setProgramRef(boost::shared_ptr<Program>());
  EXPECT_FALSE(step.getProgramRef());
}

} // namespace
