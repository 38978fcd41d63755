#ifndef MORLIN_MODEL_ITEMTYPEINFO_H
#define MORLIN_MODEL_ITEMTYPEINFO_H

#include "morlin/observer/DataRole.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace model {

/// The user-facing description of a typed item (a variable, a connector). Observable so that
/// item kinds with more to say (connectors) can announce their changes.
class ItemTypeInfo : public observer::Observable {
public:
  ItemTypeInfo();
  explicit ItemTypeInfo(const util::XmlString& description);
  ~ItemTypeInfo() override;

  virtual util::XmlString description() const;
  virtual void setDescription(const util::XmlString& description);

private:
  util::XmlString _description;
};

} // namespace model
} // namespace morlin

#endif
