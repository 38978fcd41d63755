#include "SfcChartFixture.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "morlin/sdf/model/Model.h"

namespace sfctest {

using namespace morlin::sfc;

namespace {

/// Reads the chart text; jumps are resolved when the whole chart is made.
class Builder {
public:
  Builder(const ModelPtr& chart, const morlin::model::ProjectPtr& project, const util::XTime& slice,
          std::map<std::string, SFCItemPtr>& items)
      : _chart(chart), _project(project), _slice(slice), _items(items) {}

  SFCItemPtr sequence(const std::string& text, std::size_t& pos, SFCComplex* parent) {
    SFCItemPtr first;
    SFCItemPtr last;
    for (;;) {
      skipBlanks(text, pos);
      if (pos >= text.size() || text[pos] == '|' || text[pos] == ']') {
        return first;
      }
      const SFCItemPtr made = itemAt(text, pos);
      if (!first) {
        if (parent) {
          parent->appendBranch(made);
        } else {
          _chart->setRootItem(made);
        }
        first = made;
      } else {
        last->insertAfter(made);
      }
      if (SFCComplex* branching = dynamic_cast<SFCComplex*>(made.get())) {
        branches(text, pos, branching);
      }
      last = made;
    }
  }

  void resolveJumps() {
    for (const auto& jump : _jumps) {
      jump.first->setJumpDestination(jump.second.empty() ? SFCItemPtr() : _chart->findSFCSimple(jump.second));
    }
  }

private:
  static void skipBlanks(const std::string& text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') {
      ++pos;
    }
  }

  void branches(const std::string& text, std::size_t& pos, SFCComplex* branching) {
    if (pos >= text.size() || text[pos] != '[') {
      throw std::invalid_argument("'[' expected in " + text);
    }
    ++pos;
    for (;;) {
      sequence(text, pos, branching);
      if (pos >= text.size()) {
        throw std::invalid_argument("']' expected in " + text);
      }
      if (text[pos++] == ']') {
        return;
      }
    }
  }

  SFCItemPtr itemAt(const std::string& text, std::size_t& pos) {
    const std::size_t start = pos;
    if (text.compare(pos, 2, "A[") == 0 || text.compare(pos, 2, "P[") == 0) {
      ++pos;
      SFCItemPtr made;
      if (text[start] == 'A') {
        made = SFCAlternative::create(_chart);
      } else {
        made = SFCParallel::create(_chart);
      }
      remember(text.substr(start, 1), made);
      return made;
    }
    if (text.compare(pos, 2, "T(") == 0 || text.compare(pos, 2, "J(") == 0) {
      const std::size_t close = text.find(')', pos);
      const std::string argument = text.substr(pos + 2, close - pos - 2);
      pos = close + 1;
      SFCItemPtr made;
      if (text[start] == 'T') {
        const SFCTransitionPtr transition = SFCTransition::create(_chart);
        transition->setExprStr(util::XmlString(argument));
        made = transition;
      } else {
        const SFCJumpPtr jump = SFCJump::create(_chart, SFCItemPtr());
        _jumps.emplace_back(jump, argument);
        made = jump;
      }
      remember(text.substr(start, pos - start), made);
      return made;
    }
    while (pos < text.size() && text[pos] != ' ' && text[pos] != '|' && text[pos] != ']') {
      ++pos;
    }
    const std::string token = text.substr(start, pos - start);
    const std::size_t at = token.find('@');
    const SFCSimplePtr step = SFCSimple::create(_chart, _slice);
    step->setName(util::XmlString(token.substr(0, at)));
    if (at != std::string::npos) {
      const auto diagram = _project->findSDFModel(util::XmlString(token.substr(at + 1)));
      if (diagram == _project->getSDFModelsEnd()) {
        throw std::invalid_argument("no diagram " + token);
      }
      step->setSDFModel(*diagram);
    }
    remember(token.substr(0, at), step);
    return step;
  }

  void remember(const std::string& token, const SFCItemPtr& made) { _items.emplace(token, made); }

  ModelPtr _chart;
  morlin::model::ProjectPtr _project;
  util::XTime _slice;
  std::map<std::string, SFCItemPtr>& _items;
  std::vector<std::pair<SFCJumpPtr, std::string>> _jumps;
};

void describeItem(std::ostream& out, const SFCItemPtr& item);

void describeChain(std::ostream& out, const SFCItemPtr& first) {
  bool blank = false;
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

void describeItem(std::ostream& out, const SFCItemPtr& item) {
  if (const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(item)) {
    out << step->getName().toStdString();
    if (step->getSDFModel()) {
      out << "@" << step->getSDFName().toStdString();
    }
  } else if (const SFCTransitionPtr transition = boost::dynamic_pointer_cast<SFCTransition>(item)) {
    out << "T(" << transition->getExprStr().toStdString() << ")";
  } else if (const SFCJumpPtr jump = boost::dynamic_pointer_cast<SFCJump>(item)) {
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

void checkChain(std::ostream& faults, const Model& chart, const SFCItemPtr& first, const SFCItem* parent) {
  for (SFCItemPtr item = first; item; item = item->getNext()) {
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
        if (start->getPrev() != item) {
          faults << name << ": branch " << i << " start's previous link is not the branching; ";
        }
        checkChain(faults, chart, start, item.get());
      }
    }
  }
}

} // namespace

void SfcChartFixture::SetUp() {
  sdftest::SdfProgramFixture::SetUp();
  slice = util::XTime(0.01);
  chart = Model::create(project.get());
  project->addSFCModel(chart);
}

void SfcChartFixture::TearDown() {
  _items.clear();
  chart.reset();
  sdftest::SdfProgramFixture::TearDown();
}

SFCItemPtr SfcChartFixture::build(const std::string& text) {
  return buildChart(chart, project, slice, text, _items);
}

SFCItemPtr buildChart(const ModelPtr& chart, const morlin::model::ProjectPtr& project,
                      const util::XTime& slice, const std::string& text,
                      std::map<std::string, SFCItemPtr>& items) {
  Builder builder(chart, project, slice, items);
  std::size_t pos = 0;
  const SFCItemPtr root = builder.sequence(text, pos, nullptr);
  builder.resolveJumps();
  return root;
}

SFCItemPtr SfcChartFixture::item(const std::string& token) const {
  const auto found = _items.find(token);
  if (found == _items.end()) {
    ADD_FAILURE() << "no item " << token;
    return SFCItemPtr();
  }
  return found->second;
}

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
  if (root && root->getPrev()) {
    faults << "the root item has a previous item; ";
  }
  checkChain(faults, chart, root, nullptr);
  return faults.str();
}

} // namespace sfctest
