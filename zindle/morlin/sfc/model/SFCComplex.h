#ifndef MORLIN_SFC_MODEL_SFCCOMPLEX_H
#define MORLIN_SFC_MODEL_SFCCOMPLEX_H

#include <vector>

#include "morlin/sfc/model/SFCItem.h"

namespace morlin {
namespace sfc {

/// A branching: one sequence per branch, kept as the first item of each branch in branch order
/// (never an empty entry).
class SFCComplex : public SFCItem {
public:
  typedef std::vector<SFCItemPtr> StartItemContainer;

  ~SFCComplex() override;

  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override = 0;
  void acceptGenerator(tessil::gen::Generator& generator) override = 0;

  unsigned getNumBranches() const;
  /// Empty when the index is not below the branch count.
  SFCItemPtr getStartItem(unsigned index) const;
  StartItemContainer::const_iterator getStartItemsBegin() const { return _startItems.begin(); }
  StartItemContainer::const_iterator getStartItemsEnd() const { return _startItems.end(); }
  static const SFCItemPtr& startItemFromIterator(const StartItemContainer::const_iterator& it) { return *it; }
  /// The index of the branch the item starts, or -1.
  int getBranchIndex(const SFCItemPtrConst& item) const;

  // The branch list alone.
  /// Under the lock: inserts at the index (appends beyond the count) and makes this the item's
  /// parent. An empty item is ignored.
  void startItemsInsert(const SFCItemPtr& item, unsigned index);
  /// Appends without a lock of its own and makes this the item's parent. An empty item is ignored.
  void startItemsAppend(const SFCItemPtr& item);
  /// Drops the entry only; the item keeps its links. Nothing for an index beyond the count.
  void startItemsRemove(unsigned index);

  // Branch edits with links and notifications.
  /// The item becomes a branch of its own at the index (appended beyond the count); raises
  /// BRANCH_ADDED with the index given.
  void insertBranch(const SFCItemPtr& startItem, int index);
  /// The same at the end; BRANCH_ADDED carries -1.
  void appendBranch(const SFCItemPtr& startItem);
  /// Drops the branch the item starts, unlinks the item and raises BRANCH_REMOVED; nothing when
  /// the item starts no branch.
  void removeBranch(const SFCItemPtr& startItem);
  /// The same for the branch at the index; nothing for an index out of range.
  void removeBranch(int index);
  /// The branch's second item becomes its first; a branch of one item is removed.
  void removeBranchStartItem(int index);
  /// The item goes in front of the branch's first item and starts the branch; no notification.
  void insertBranchStartItem(const SFCItemPtr& item, int index);

protected:
  explicit SFCComplex(const ModelPtr& model);

private:
  friend class Model;

  StartItemContainer _startItems;
};

} // namespace sfc
} // namespace morlin

#endif
