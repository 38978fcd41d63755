#ifndef CANVO_SFC_MODEL_MODELITEM_H
#define CANVO_SFC_MODEL_MODELITEM_H

#include <vector>

#include <QString>
#include <QVariant>

#include <boost/shared_ptr.hpp>

#include "morlin/observer/DataRole.h"
#include "morlin/sfc/model/SFCPointers.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"

namespace canvo {
namespace sfc {
namespace model {

class Model;
class ModelItem;
typedef boost::shared_ptr<ModelItem> ModelItemPtr;
typedef util::UniqueId<Model> ModelIndex;

/// One controller item of the chart editor model: a chart element, or the opening or closing bar
/// of a branching. It observes its element, answers the model's data roles for it and computes
/// its place on the grid from the item graph; nothing of the layout is stored beyond a cache that
/// each layout pass empties.
class ModelItem : public morlin::observer::Observer, public util::SharedForThisEnabled<ModelItem> {
public:
  enum Type {
    InitialStep = 0,
    Step = 1,
    Transition = 2,
    ParallelBranchOpen = 3,
    ParallelBranchClose = 4,
    AlternativeBranchOpen = 5,
    AlternativeBranchClose = 6,
    Jump = 7
  };

  ~ModelItem() override;

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;
  virtual void setData(const QVariant& value, int role);
  virtual QVariant data(int role) const;
  virtual int col();
  virtual int height() = 0;
  virtual int drawHeight();
  virtual int width() = 0;
  virtual int drawWidth();

  ModelIndex index() const { return _index; }
  Type type() const { return _type; }
  const morlin::sfc::SFCItemPtr& getSFCItem() const { return _element; }
  Model* model() const { return _model; }

  ModelItemPtr child(int i) const;
  ModelItem* parent(int i) const;
  int numChildren() const { return static_cast<int>(_children.size()); }
  int numParents() const { return static_cast<int>(_parents.size()); }
  int childIndex(const ModelItem* item) const;
  int parentIndex(const ModelItem* item) const;
  const std::vector<ModelItemPtr>& children() const { return _children; }
  const std::vector<ModelItem*>& parents() const { return _parents; }

  int row();
  void resetRowCol();
  /// The closing item that ends the branch this item is in; null when the chain ends first.
  virtual ModelItem* firstCloseItem();
  bool isOpenItem() const { return _type == ParallelBranchOpen || _type == AlternativeBranchOpen; }
  bool isCloseItem() const { return _type == ParallelBranchClose || _type == AlternativeBranchClose; }
  bool isStep() const { return _type == InitialStep || _type == Step; }
  static bool lessThan(ModelItem* a, ModelItem* b);
  void dataChanged(int role);

  // Graph changes reported by the chart.
  ModelItemPtr insertAfter(const morlin::sfc::SFCItemPtr& element);
  ModelItemPtr insertBefore(const morlin::sfc::SFCItemPtr& element);

  // Links.
  void appendChild(const ModelItemPtr& item);
  void insertChild(int position, const ModelItemPtr& item);
  void replaceChild(ModelItem* current, const ModelItemPtr& item);
  void removeChild(ModelItem* item);
  void clearChildren();
  void appendParent(ModelItem* item);
  void insertParent(int position, ModelItem* item);
  void replaceParent(ModelItem* current, ModelItem* item);
  void removeParent(ModelItem* item);

  static void registerItem(Model* model, const ModelItemPtr& item);
  static void unregisterItem(Model* model, ModelItem* item);

protected:
  ModelItem(Model* model, Type type, const morlin::sfc::SFCItemPtr& element);
  /// The base column: the smallest col(p) + position among p's children over all parents.
  int baseCol();

  ModelIndex _index;
  std::vector<ModelItem*> _parents;
  Model* _model;
  Type _type;
  std::vector<ModelItemPtr> _children;
  morlin::sfc::SFCItemPtr _element;
  bool _active = false;
  int _row = -1;
  int _col = -1;
  /// Widths are kept for one layout pass like rows and columns, so that the nested width
  /// measurements stay near linear in the size of the chart.
  int _width = -1;
};

class StepItem : public ModelItem {
public:
  static ModelItemPtr create(Model* model, const morlin::sfc::SFCItemPtr& element);
  static ModelItemPtr create(Model* model, ModelItem* parent, const morlin::sfc::SFCItemPtr& element,
                             int position);
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;
  void setData(const QVariant& value, int role) override;
  QVariant data(int role) const override;
  int col() override;
  int height() override { return 1; }
  int width() override;

private:
  int computeWidth();
  StepItem(Model* model, Type type, const morlin::sfc::SFCItemPtr& element);
};

class TransitionItem : public ModelItem {
public:
  static ModelItemPtr create(Model* model, ModelItem* parent, const morlin::sfc::SFCItemPtr& element,
                             int position);
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;
  void setData(const QVariant& value, int role) override;
  QVariant data(int role) const override;
  int col() override;
  int height() override;
  int width() override;

private:
  int computeWidth();
  TransitionItem(Model* model, const morlin::sfc::SFCItemPtr& element);
  /// Parses the condition; true when it gives an expression.
  bool parses() const;

  bool _conditionValid = true;
};

class JumpItem : public ModelItem {
public:
  static ModelItemPtr create(Model* model, ModelItem* parent, const morlin::sfc::SFCItemPtr& element);
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;
  void setData(const QVariant& value, int role) override;
  QVariant data(int role) const override;
  int height() override;
  int width() override { return 1; }
  /// Whether the chart has a step of that name.
  bool isValidJumpDestination(const QString& name) const;

private:
  JumpItem(Model* model, const morlin::sfc::SFCItemPtr& element);
};

class CloseItem;

class OpenItem : public ModelItem {
public:
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;
  int width() override;
  int drawWidth() override;

  const std::vector<ModelItemPtr>& closeItems() const { return _closeItems; }
  int numCloseItems() const { return static_cast<int>(_closeItems.size()); }
  ModelItem* firstCloseItem() override;
  ModelItem* lastCloseItem();
  /// Its own closing item (the one of its branching element), or null.
  ModelItem* ownCloseItem() const;
  int childCol(ModelItem* child);
  /// Measures the branch group at child position `i` and moves `i` past it.
  int width_i(const morlin::sfc::SFCItem* branching, int& i, int end, ModelItem* stop);

  ModelItemPtr insertBranch(const morlin::sfc::SFCItemPtr& start, int position, bool unify);
  void removeBranch(const morlin::sfc::SFCItemPtr& start);
  void replaceCloseItem(ModelItem* oldItem, const ModelItemPtr& newItem);
  void addCloseItem(const ModelItemPtr& item);
  void removeCloseItem(ModelItem* item);
  /// A closing item for this branching's own bar: the one made with it while it is unused, so
  /// that a bar handed over and taken back keeps its index, else a new one.
  ModelItemPtr freshCloseItem();
  void setOwnCloseItem(const ModelItemPtr& item) { _ownClose = item; }

protected:
  int computeWidth();

  OpenItem(Model* model, Type type, const morlin::sfc::SFCItemPtr& element);

private:
  std::vector<ModelItemPtr> _closeItems;
  ModelItemPtr _ownClose;
};

class ParallelBranchOpenItem : public OpenItem {
public:
  static ModelItemPtr create(Model* model, ModelItem* parent, const morlin::sfc::SFCItemPtr& element);
  int height() override { return 1; }

private:
  ParallelBranchOpenItem(Model* model, const morlin::sfc::SFCItemPtr& element);
};

class AlternativeBranchOpenItem : public OpenItem {
public:
  static ModelItemPtr create(Model* model, ModelItem* parent, const morlin::sfc::SFCItemPtr& element,
                             int position);
  int height() override { return 0; }

private:
  AlternativeBranchOpenItem(Model* model, const morlin::sfc::SFCItemPtr& element);
};

class CloseItem : public ModelItem {
public:
  void on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                 const tyk::core::variant::Variant&) override {}
  int col() override;
  int width() override { return 0; }
  int drawWidth() override;

  const std::vector<ModelItem*>& openItems() const { return _openItems; }
  int numOpenItems() const { return static_cast<int>(_openItems.size()); }
  ModelItem* firstOpenItem() const { return _openItems.empty() ? nullptr : _openItems.front(); }
  ModelItem* lastOpenItem() const;

  void replaceOpenItem(ModelItem* oldItem, ModelItem* newItem);
  void insertParentSorted(ModelItem* item);
  /// Puts the parents in column order, keeping the order of equal columns.
  void sortParents();
  void addOpenItem(ModelItem* item);
  void removeOpenItem(ModelItem* item);

protected:
  CloseItem(Model* model, Type type, const morlin::sfc::SFCItemPtr& element);

private:
  std::vector<ModelItem*> _openItems;
};

class ParallelBranchCloseItem : public CloseItem {
public:
  static ModelItemPtr create(Model* model, const morlin::sfc::SFCItemPtr& element);
  int height() override { return 0; }

private:
  ParallelBranchCloseItem(Model* model, const morlin::sfc::SFCItemPtr& element);
};

class AlternativeBranchCloseItem : public CloseItem {
public:
  static ModelItemPtr create(Model* model, const morlin::sfc::SFCItemPtr& element);
  int height() override;

private:
  AlternativeBranchCloseItem(Model* model, const morlin::sfc::SFCItemPtr& element);
};

} // namespace model
} // namespace sfc
} // namespace canvo

#endif
