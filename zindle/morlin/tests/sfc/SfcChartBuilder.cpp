/*
 * Turns a chart text into linked chart items by recursive descent, with one position moving
 * forward through the text. A sequence links an item behind its predecessor, or as the root or the
 * start of a branch, before it reads the item's own branches, so nested items are attached to a
 * branching that is already in the chart. Jump targets are kept as names and looked up after the
 * whole text has been read, since a jump may name a step that comes later.
 */
#include "SfcChartBuilder.h"

#include <stdexcept>
#include <vector>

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

  // Reads items until the text ends or a '|' or ']' comes up, which is left unread so that
  // branches() can tell whether another branch follows. The answer is the first item, or an empty
  // pointer for an empty sequence, in which case nothing is linked to the parent.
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
      // For "A[" and "P[" itemAt() has consumed just the letter, so the position is now on the '['
      // that branches() expects.
      if (SFCComplex* branching = dynamic_cast<SFCComplex*>(made.get())) {
        branches(text, pos, branching);
      }
      last = made;
    }
  }

  void resolveJumps() {
    for (const auto& jump : _jumps) {
      // "J()" was kept with an empty name and gets an empty destination instead of a lookup.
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
      // The answer can be dropped: sequence() has already appended the branch's first item to the
      // branching.
      sequence(text, pos, branching);
      if (pos >= text.size()) {
        throw std::invalid_argument("']' expected in " + text);
      }
      // The sequence stopped on '|' or ']'. Both are consumed here, and '|' leads into the next
      // round, so "[x|y]" takes two.
      if (text[pos++] == ']') {
        return;
      }
    }
  }

  /// The position of the ')' that closes the '(' at `open`; parentheses inside nest.
  static std::size_t closing(const std::string& text, std::size_t open) {
    int depth = 0;
    for (std::size_t at = open; at < text.size(); ++at) {
      // For "T(a(b)c)" with `open` at 1 the depth goes 1, 2, 1, 0 and the answer is 7, the last
      // ')'.
      depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
      if (depth == 0) {
        return at;
      }
    }
    throw std::invalid_argument("')' expected in " + text);
  }

  SFCItemPtr itemAt(const std::string& text, std::size_t& pos) {
    const std::size_t start = pos;
    // The bracket belongs to the test, so a step name such as "Alarm" or "Pump" is not taken for a
    // branching.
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
      const std::size_t close = closing(text, pos + 1);
      // With "T(g > 1)" at position 0, `close` is 7 and the argument is the 5 characters from 2
      // on, "g > 1".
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
    // Without an '@' the position is npos, and substr() then takes the whole token as the name.
    step->setName(util::XmlString(token.substr(0, at)));
    if (at != std::string::npos) {
      // The diagram has to be in the project before the chart is built; an unknown name throws.
      const auto diagram = _project->findSDFModel(util::XmlString(token.substr(at + 1)));
      if (diagram == _project->getSDFModelsEnd()) {
        throw std::invalid_argument("no diagram " + token);
      }
      step->setSDFModel(*diagram);
    }
    // The diagram is not part of the key: "Run@P" is found as "Run".
    remember(token.substr(0, at), step);
    return step;
  }

  // emplace() keeps an existing entry, so the first of several items with the same token stays.
  void remember(const std::string& token, const SFCItemPtr& made) { _items.emplace(token, made); }

  ModelPtr _chart;
  morlin::model::ProjectPtr _project;
  util::XTime _slice;
  // The caller's map, held by reference, so it has to outlive the builder.
  std::map<std::string, SFCItemPtr>& _items;
  std::vector<std::pair<SFCJumpPtr, std::string>> _jumps;
};

} // namespace

SFCItemPtr buildChart(const ModelPtr& chart, const morlin::model::ProjectPtr& project,
                      const util::XTime& slice, const std::string& text,
                      std::map<std::string, SFCItemPtr>& items) {
  Builder builder(chart, project, slice, items);
  std::size_t pos = 0;
  const SFCItemPtr root = builder.sequence(text, pos, nullptr);
  builder.resolveJumps();
  return root;
}

} // namespace sfctest
