#ifndef MORLIN_GEN_SESSION_INTERFACESESSION_H
#define MORLIN_GEN_SESSION_INTERFACESESSION_H

#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Type.h"
#include "morlin/model/Variable.h"

namespace morlin {
namespace gen {
namespace session {

class InterfaceSession;
typedef boost::shared_ptr<InterfaceSession> InterfaceSessionPtr;

/// A table of names a condition may use: name -> variable, in name order.
class InterfaceSession {
public:
  class InterfaceContainer : public std::map<std::string, model::VariablePtr> {
  public:
    static const std::string& nameFromIterator(const const_iterator& it) { return it->first; }
    static const model::VariablePtr& variableFromIterator(const const_iterator& it) { return it->second; }
    /// The type of the entry's variable.
    static model::TypePtr typeFromIterator(const const_iterator& it);
  };

  static InterfaceSessionPtr create();
  virtual ~InterfaceSession();

  /// Adds a new name. A name already present throws InterfaceNotUniqueException when `unique` is
  /// set; otherwise InterfaceTypeMismatchException when the two variables' types differ, and
  /// keeps the present entry when they agree.
  void addInterface(const std::string& name, const model::VariablePtr& variable, bool unique);
  /// addInterface for every entry of `other`, in name order, up to the first exception.
  void addInterfaces(const InterfaceSession& other, bool unique);

  const InterfaceContainer& interfaces() const { return _interfaces; }

protected:
  InterfaceSession();

private:
  InterfaceContainer _interfaces;
};

} // namespace session
} // namespace gen
} // namespace morlin

#endif
