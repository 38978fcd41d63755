#ifndef MORLIN_SDF_GEN_SESSION_CONFIGURATIONSESSION_H
#define MORLIN_SDF_GEN_SESSION_CONFIGURATIONSESSION_H

#include <cstdint>
#include <set>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Variable.h"
#include "tessil/gen/c/CIncludeContainer.h"
#include "tessil/unordered_map.h"
#include "tessil/unordered_set.h"

namespace morlin {
namespace sdf {
namespace gen {
namespace session {

class ConfigurationSession;
typedef boost::shared_ptr<ConfigurationSession> ConfigurationSessionPtr;

/// The configuration values and includes that generated unit code needs, collected per diagram
/// while its units are generated and written out by the configuration generator.
class ConfigurationSession {
public:
  /// Variables, each once (by address), in the order added.
  class VariableSet : public util::unordered_set<model::VariablePtr> {
  public:
    static const model::VariablePtr& variableFromIterator(const order_iterator& it) { return **it; }
  };

  /// The variables of each unit instance (by instance number, in the order added) under a name.
  /// Sets compare by their instance numbers and variables only; the identifier takes no part.
  class ConfigurationSet : private util::unordered_map<std::uint32_t, VariableSet> {
    typedef util::unordered_map<std::uint32_t, VariableSet> Base;

  public:
    using Base::order_iterator;
    using Base::size;

    explicit ConfigurationSet(const std::string& identifier) : _identifier(identifier) {}

    const std::string& getIdentifier() const { return _identifier; }
    /// The set of an instance, made empty on first use.
    VariableSet& variableSet(std::uint32_t instanceNumber) { return (*this)[instanceNumber]; }
    order_iterator begin() const { return beginInOrder(); }
    order_iterator end() const { return endInOrder(); }
    static std::uint32_t instanceNumberFromIterator(const order_iterator& it) { return (*it)->first; }
    static const VariableSet& variableSetFromIterator(const order_iterator& it) { return (*it)->second; }

    bool operator<(const ConfigurationSet& other) const {
      return static_cast<const Base&>(*this) < static_cast<const Base&>(other);
    }

  private:
    std::string _identifier;
  };
  typedef std::set<ConfigurationSet> ConfigurationSetContainer;

  static ConfigurationSessionPtr create();

  /// Ignored when an equal include (same path and kind) is present.
  void addInclude(const tessil::gen::c::CIncludePtr& include);
  /// Ignored when a set with the same content is present; the first one's identifier stays.
  void addConfigurationSet(const ConfigurationSet& set);

  tessil::gen::c::CIncludeContainer::order_iterator getIncludesBegin() const {
    return _includes.beginInOrder();
  }
  tessil::gen::c::CIncludeContainer::order_iterator getIncludesEnd() const { return _includes.endInOrder(); }
  ConfigurationSetContainer::const_iterator getConfigurationSetsBegin() const { return _sets.begin(); }
  ConfigurationSetContainer::const_iterator getConfigurationSetsEnd() const { return _sets.end(); }
  static const ConfigurationSet&
  configurationSetFromIterator(const ConfigurationSetContainer::const_iterator& it) {
    return *it;
  }

private:
  ConfigurationSession() = default;

  tessil::gen::c::CIncludeContainer _includes;
  ConfigurationSetContainer _sets;
};

} // namespace session
} // namespace gen
} // namespace sdf
} // namespace morlin

#endif
