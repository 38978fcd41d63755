#ifndef MORLIN_SFC_MODEL_SFCITEM_H
#define MORLIN_SFC_MODEL_SFCITEM_H

#include <string>

#include <boost/weak_ptr.hpp>

#include "morlin/observer/DataRole.h"
#include "morlin/sfc/model/SFCPointers.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/gen/Generatable.h"

namespace morlin {
namespace model {
class Program;
}
namespace sfc {

/// One item of a sequence chart. Items form sequences through next links (owning) and previous
/// links (weak); the first item of a branch has its branching as previous item and every item of
/// a branch has the innermost branching as parent. An item stays bound to the chart it was made
/// for, linked in or not, so that the editor can take it out and link it in again.
///
/// The link setters and the insertions hold the exclusive lock of the item's program (the
/// innermost enclosing parallel, else the chart) and run on the project's thread.
class SFCItem : public observer::Observable,
                public util::SharedForThisEnabled<SFCItem>,
                public tessil::gen::Generatable {
public:
  ~SFCItem() override;

  /// "sfcitem_" and the session's number; each kind of item names itself instead.
  virtual std::string getIdentifier(morlin::gen::session::SerializationIdSession& session);
  void acceptGenerator(tessil::gen::Generator& generator) override = 0;

  SFCItemPtr getNext() const { return _next; }
  /// Empty for the chart's root item and for items that are not linked in.
  SFCItemPtr getPrev() const { return _prev.lock(); }
  /// The innermost branching whose branch holds the item; null at top level.
  SFCItem* getParent() const { return _parent; }
  Model* getModel() const { return _model; }

  // Plain stores under the lock, without notification.
  void setNext(const SFCItemPtr& next);
  void setPrev(const SFCItemPtr& prev);
  void setParent(SFCItem* parent);

  /// Links `item` in behind this one (ITEM_INSERTED_AFTER here, then ITEM_INSERTED on the chart).
  /// Behind the last item of a sequence, `item` keeps its own next link, so a chain can be hung
  /// on in one call.
  void insertAfter(const SFCItemPtr& item);
  /// Links `item` in front of this one (ITEM_INSERTED_BEFORE, then ITEM_INSERTED); in front of a
  /// branch's first item it becomes the branch's first item. In front of the chart's root item
  /// the caller sets the new root (Model::setRootItem).
  void insertBefore(const SFCItemPtr& item);

  /// The lock node of the item: the innermost parallel among the item and its enclosing
  /// branchings, else the chart.
  model::Program* getSFCParentProgram() const;
  /// The innermost parallel whose branch holds the item, with that branch's index through
  /// `index`; empty and -1 when there is none or the item is not linked in.
  SFCItemPtrConst getSFCParentParallel(int* index = nullptr) const;
  /// Where a jump falls back to: inside a parallel branch the first step of the branch on the way
  /// back to the item (empty when none), at top level the chart's root item.
  SFCItemPtr getRootStep() const;

  /// The item is this one or an enclosing branching (an empty item is: true).
  bool hasAncestor(const SFCItemPtrConst& item) const;
  /// The item is set and this one is its ancestor.
  bool hasDescendant(const SFCItemPtrConst& item) const;
  /// The item is this one or is reached by previous links (an empty item is: true).
  bool hasPredecessor(const SFCItemPtrConst& item) const;
  /// The item is set and this one is its predecessor.
  bool hasSuccessor(const SFCItemPtrConst& item) const;

protected:
  explicit SFCItem(const ModelPtr& model);

private:
  friend class Model;

  /// The step bookkeeping for a newly linked item, then `role` here and ITEM_INSERTED on the chart.
  void announceInsertion(const SFCItemPtr& item, observer::DataRole role);

  Model* _model;
  SFCItem* _parent;
  SFCItemPtr _next;
  boost::weak_ptr<SFCItem> _prev;
};

} // namespace sfc
} // namespace morlin

#endif
