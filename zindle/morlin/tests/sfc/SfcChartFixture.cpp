/*
 * Gives tests a project with an empty chart, and turns charts back into text or into a list of
 * broken links. Both the text and the check follow the next links of a sequence and recurse into
 * the branches of each branching they meet. The check takes this forward walk as given and
 * compares the previous, parent and chart links with it.
 */
#include "SfcChartFixture.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "morlin/sdf/model/Model.h"

namespace sfctest {

using namespace morlin::sfc;

namespace {

// Declared ahead because describeChain() and describeItem() call each other for nested branches.
void describeItem(std::ostream& out, const SFCItemPtr& item);

void describeChain(std::ostream& out, const SFCItemPtr& first) {
  bool blank = false;
  // Next links that form a ring would keep the loop running forever; after 10000 items the text
  // ends with " ..." instead.
  std::size_t guard = 0;
  for (SFCItemPtr item = first; item; item = item->getNext()) {
    if (++guard > 10000) {
      out << " ...";
      return;
    }
    out << (blank ? " " : "");
    describeItem(out, item);
    blank = true;
  }
}

// Writes one item in the notation buildChart() reads, so a test can compare the result with the
// text it built from. An item of none of these kinds adds nothing.
void describeItem(std::ostream& out, const SFCItemPtr& item) {
  if (const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(item)) {
    out << step->getName().toStdString();
    if (step->getSDFModel()) {
      out << "@" << step->getSDFName().toStdString();
    }
  } else if (const SFCTransitionPtr transition = boost::dynamic_pointer_cast<SFCTransition>(item)) {
    out << "T(" << transition->getExprStr().toStdString() << ")";
  } else if (const SFCJumpPtr jump = boost::dynamic_pointer_cast<SFCJump>(item)) {
    // A destination that is empty or not a step is written as "J()".
    const SFCSimplePtr destination = boost::dynamic_pointer_cast<SFCSimple>(jump->getJumpDestination());
    out << "J(" << (destination ? destination->getName().toStdString() : std::string()) << ")";
  } else if (const SFCComplex* branching = dynamic_cast<const SFCComplex*>(item.get())) {
    out << (dynamic_cast<const SFCParallel*>(branching) ? "P[" : "A[");
    for (unsigned i = 0; i < branching->getNumBranches(); ++i) {
      out << (i ? "|" : "");
      describeChain(out, branching->getStartItem(i));
    }
    out << "]";
  }
}

// Checks one sequence and, by recursion, the branches in it. `parent` is the innermost branching
// around the sequence, or null at the top level.
void checkChain(std::ostream& faults, const Model& chart, const SFCItemPtr& first, const SFCItem* parent) {
  for (SFCItemPtr item = first; item; item = item->getNext()) {
    // Faults are labelled with the first 20 characters of the text from this item on, since
    // transitions and branchings have no name to show.
    const std::string name = describeSequence(item).substr(0, 20);
    if (item->getModel() != &chart) {
      faults << name << ": other chart; ";
    }
    if (item->getParent() != parent) {
      faults << name << ": wrong parent; ";
    }
    if (item->getNext() && item->getNext()->getPrev() != item) {
      faults << name << ": next's previous link is not the item; ";
    }
    if (const SFCComplex* branching = dynamic_cast<const SFCComplex*>(item.get())) {
      for (unsigned i = 0; i < branching->getNumBranches(); ++i) {
        const SFCItemPtr start = branching->getStartItem(i);
        if (!start) {
          faults << name << ": empty branch " << i << "; ";
          continue;
        }
        // The first item of a branch has the branching itself as its previous item, not an empty
        // link.
        if (start->getPrev() != item) {
          faults << name << ": branch " << i << " start's previous link is not the branching; ";
        }
        checkChain(faults, chart, start, item.get());
      }
    }
  }
}

} // namespace

// The base class goes first, because the chart is created for its project.
void SfcChartFixture::SetUp() {
  sdftest::SdfProgramFixture::SetUp();
  slice = util::XTime(0.01);
  chart = Model::create(project.get());
  project->addSFCModel(chart);
}

// The items and the chart are released before the base class tears down, so the fixture holds no
// reference that would keep them alive after the project.
void SfcChartFixture::TearDown() {
  _items.clear();
  chart.reset();
  sdftest::SdfProgramFixture::TearDown();
}

SFCItemPtr SfcChartFixture::build(const std::string& text) {
  return buildChart(chart, project, slice, text, _items);
}

SFCItemPtr SfcChartFixture::item(const std::string& token) const {
  const auto found = _items.find(token);
  if (found == _items.end()) {
    // Marks the test as failed but lets it run on, so the caller gets an empty pointer.
    ADD_FAILURE() << "no item " << token;
    return SFCItemPtr();
  }
  return found->second;
}

// The step is created for the chart but not linked into it; the test does that. The name given at
// creation is replaced.
SFCSimplePtr SfcChartFixture::step(const std::string& name) {
  const SFCSimplePtr made = SFCSimple::create(chart, slice);
  made->setName(util::XmlString(name));
  return made;
}

std::string describe(const Model& chart) { return describeSequence(chart.getRootItem()); }

std::string describeSequence(const SFCItemPtr& first) {
  std::ostringstream out;
  describeChain(out, first);
  return out.str();
}

std::string structureFaults(const Model& chart) {
  std::ostringstream faults;
  const SFCItemPtr root = chart.getRootItem();
  // checkChain() compares the previous links of later items and branch starts, so the root's own
  // link needs this separate check.
  if (root && root->getPrev()) {
    faults << "the root item has a previous item; ";
  }
  checkChain(faults, chart, root, nullptr);
  return faults.str();
}

} // namespace sfctest
