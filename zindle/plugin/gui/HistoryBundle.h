#ifndef PLUGIN_GUI_HISTORYBUNDLE_H
#define PLUGIN_GUI_HISTORYBUNDLE_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/VariableHistoryBuffer.h"

namespace plugin {
namespace gui {

/// What a widget receives on one refresh: for each variable that changed since the previous
/// refresh, its recent values and its changed properties. The host fills it and empties it after
/// every refresh, so a widget keeps the shared buffers it wants to show again. Takes no locks.
class HistoryBundle {
public:
  /// A named buffer of the bundle.
  template <class Buffer> struct Entry {
    std::string name;
    boost::shared_ptr<Buffer> buffer;
  };
  // A bundle holds the few variables that changed since the last refresh: a list searched from
  // the front finds a name in a few character comparisons, where a tree would build and compare
  // strings, and a cleared list keeps its room for the next refresh.
  typedef std::vector<Entry<VariableHistoryBuffer>> HistoryMap;
  typedef std::vector<Entry<PropertyBuffer>> PropertyMap;

  /// Drops the bundle's references; the buffers live on while others share them.
  virtual void clear();
  /// True only when all eight maps are empty.
  virtual bool empty() const;
  // Virtual so that a derived bundle is destroyed completely whatever pointer deletes it.
  virtual ~HistoryBundle();

  // Getters give a pointer into the shared buffer, or null when the name is not in that map or is
  // null. Adders replace an earlier entry for the name and ignore a null name.
  VariableHistoryBuffer* getInputHistory(const char* name) const;
  PropertyBuffer* getInputProperty(const char* name) const;
  VariableHistoryBuffer* getOutputHistory(const char* name) const;
  PropertyBuffer* getOutputProperty(const char* name) const;
  VariableHistoryBuffer* getStateVariableHistory(const char* name) const;
  PropertyBuffer* getStateVariableProperty(const char* name) const;
  VariableHistoryBuffer* getConfigVariableHistory(const char* name) const;
  PropertyBuffer* getConfigVariableProperty(const char* name) const;

  void addInputHistory(const char* name, boost::shared_ptr<VariableHistoryBuffer> history);
  void addInputPropertyHistory(const char* name, boost::shared_ptr<PropertyBuffer> properties);
  void addOutputHistory(const char* name, boost::shared_ptr<VariableHistoryBuffer> history);
  void addOutputPropertyHistory(const char* name, boost::shared_ptr<PropertyBuffer> properties);
  void addStateVariableHistory(const char* name, boost::shared_ptr<VariableHistoryBuffer> history);
  void addStateVariablePropertyHistory(const char* name, boost::shared_ptr<PropertyBuffer> properties);
  void addConfigVariableHistory(const char* name, boost::shared_ptr<VariableHistoryBuffer> history);
  void addConfigVariablePropertyHistory(const char* name, boost::shared_ptr<PropertyBuffer> properties);

private:
  HistoryMap _inputHistories;
  PropertyMap _inputProperties;
  HistoryMap _outputHistories;
  PropertyMap _outputProperties;
  HistoryMap _stateVariableHistories;
  PropertyMap _stateVariableProperties;
  HistoryMap _configVariableHistories;
  PropertyMap _configVariableProperties;
};

} // namespace gui
} // namespace plugin

#endif
