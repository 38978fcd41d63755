#ifndef LUMBRA_INTERPRETER_GLOBALVARIABLEVALUEBUFFER_H
#define LUMBRA_INTERPRETER_GLOBALVARIABLEVALUEBUFFER_H

#include <iosfwd>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/observer/DataRole.h"
#include "tyk/core/Map.h"
#include "tyk/core/variant/Variant.h"

namespace lumbra {
namespace interpreter {

/// The newest value of every global variable of a project that has not been reported yet, keyed
/// by the variable's name (ascending byte order), an empty Variant where there is none. It is
/// filled by the VALUE_HISTORY notifications that polling a run sends on the global variables,
/// and written out as one line per variable:
///
///     ## <name>;;<value> ##
///
/// A line break inside the name or the value is written as the two characters "\n", so that one
/// variable always stays one line; every other character passes unchanged. A reader of a line
/// takes the name up to the first ";;" and the value between there and the final " ##", so a value
/// holding ";;", "##" or " ##" comes back whole.
///
/// The first poll of a run hands out every variable's start value, the value the variable held when
/// the run began. The buffer keeps the start values it finds when it is built (just before the run
/// starts) and takes no such value as new, so a variable the run never writes is never reported.
///
/// Filling and writing happen on the thread that polls, so the buffer has no lock of its own.
class GlobalVariableValueBuffer : public tyk::core::Map<std::string, tyk::core::variant::Variant>,
                                  public morlin::observer::Observer {
public:
  /// One empty entry per global variable of the project; observes VALUE_HISTORY on each and keeps
  /// its current value as the start value.
  explicit GlobalVariableValueBuffer(const morlin::model::ProjectPtr& project);
  ~GlobalVariableValueBuffer() override;

  /// Takes the newest value of a global variable's VALUE_HISTORY; ignores everything else.
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  /// Writes one line per entry in name order and flushes, all at once under the console lock.
  /// With `clear`, entries without a value are skipped and the written ones are emptied.
  void output(std::ostream& stream, bool clear);
  /// The text that output with clear false writes.
  std::string toString() const;

  /// One line without its end, line breaks of name and value escaped.
  static std::string formatLine(const std::string& name, const tyk::core::variant::Variant& value);

private:
  /// What a notification needs of one observed variable, found by the notifying observable.
  struct Slot {
    const morlin::model::GlobalVariable* variable;
    /// The variable's value when the buffer was built; compared by change stamp.
    tyk::core::variant::Variant start;
    /// The name whose map entry `entry` is; valid while the entries stay where they were.
    std::string name;
    tyk::core::variant::Variant* entry;
  };

  /// The map entry that takes the slot's variable's values. A poll reaches every variable, so this
  /// avoids two ordered lookups per variable and report; the entries are looked up again by name
  /// when the map's storage changed (an implicitly shared copy was detached) or the variable was
  /// renamed.
  tyk::core::variant::Variant& entryOf(Slot& slot);

  /// The observed variables, kept so that their observation can be ended in the destructor.
  std::vector<morlin::model::GlobalVariablePtr> _variables;
  std::unordered_map<const morlin::observer::Observable*, Slot> _slots;
  /// Where the first entry was stored when the slots' entries were looked up.
  const void* _firstEntry = nullptr;
};

/// output (stream, true).
std::ostream& operator<<(std::ostream& stream, GlobalVariableValueBuffer& buffer);

} // namespace interpreter
} // namespace lumbra

#endif
