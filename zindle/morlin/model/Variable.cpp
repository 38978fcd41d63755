#include "morlin/model/Variable.h"

#include <mutex>

#include "morlin/model/GenericVisitor.h"
#include "morlin/model/NoGenericVisitor.h"
#include "morlin/model/PrimitiveType.h"
#include "morlin/model/Type.h"
#include "morlin/model/TypeTemplate.h"
#include "plugin/gui/PropertyBuffer.h"
#include "tessil/Log.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace model {

using tyk::core::variant::Variant;

namespace {

typedef std::lock_guard<util::LightRecursiveMutex> ValueLock;

bool isAccessMode(int mode) { return mode == VariableType::READ_ONLY || mode == VariableType::READ_WRITE; }

// Whether a variable of this type can see it change: a template can (it chooses another
// specialisation), every other type cannot.
bool changes(const TypePtr& type) { return dynamic_cast<const TypeTemplate*>(type.get()) != nullptr; }

} // namespace

const std::string Variable::accessModeProperty("access-mode");
const std::string Variable::connectedEdgesProperty("connected-edges");
const std::string Variable::typeProperty("type");
const std::string Variable::debugProperty("debug");
const std::string Variable::visibleProperty("visible");

Variable::Variable(const VariableTypePtr& description, const TypePtr& type,
                   VariableType::AccessMode accessMode)
    : Typeable<TypePtr>(type), _description(description), _accessMode(accessMode), _debug(true) {
  // No observer can be registered yet, so this write notifies nobody.
  write(description ? description->getInitialValue() : Variant());
}

void Variable::observeType(bool observe) {
  // Only a template changes (it chooses another specialisation). Other types are shared by every
  // variable of that type in the program: a registration of each would make their observer sets
  // as large as the program, at a cost to make and to take apart.
  if (!changes(getType())) {
    return;
  }
  if (observe) {
    getType()->registerObserver(observer::TYPE_CHANGED, this);
  } else {
    getType()->deregisterObserver(observer::TYPE_CHANGED, this);
  }
}

Variable::~Variable() {
  // Stops type changes from reaching this object while its members go.
  if (changes(getType())) {
    getType()->deregisterObserver(observer::TYPE_CHANGED, this);
  }
}

VariablePtr Variable::create(const VariableTypePtr& description, const TypePtr& type,
                             VariableType::AccessMode accessMode) {
  return observing(new Variable(description, type, accessMode));
}

void Variable::acceptGenerator(tessil::gen::Generator& generator) {
  gen::GenericVisitor* visitor = dynamic_cast<gen::GenericVisitor*>(&generator);
  if (!visitor) {
    throw gen::NoGenericVisitor();
  }
  visitor->visitVariable(getPtr());
}

std::string Variable::getIdentifier(gen::session::SerializationIdSession&) { return getVarName(); }

Variant Variable::getProperty(const std::string& name) const {
  if (name == accessModeProperty) {
    return Variant(static_cast<int>(accessMode()));
  }
  if (name == connectedEdgesProperty) {
    return Variant(-1);
  }
  if (name == typeProperty) {
    return Variant(getType() ? getType()->getXmlId(false).toStdString() : std::string());
  }
  if (name == debugProperty) {
    ValueLock lock(_mutex);
    return Variant(_debug);
  }
  return Variant();
}

bool Variable::setProperty(const std::string& name, const Variant& value) {
  if (name == accessModeProperty) {
    bool ok = false;
    const int mode = value.toInt(&ok);
    if (!ok || !isAccessMode(mode)) {
      return false;
    }
    ValueLock lock(_mutex);
    _accessMode.store(static_cast<VariableType::AccessMode>(mode));
  } else if (name == debugProperty) {
    bool ok = false;
    const bool debug = value.toBool(&ok);
    if (!ok) {
      return false;
    }
    ValueLock lock(_mutex);
    _debug = debug;
  } else {
    return false;
  }
  notify(observer::PROPERTY_CHANGED, this, Variant(name));
  return true;
}

boost::shared_ptr<plugin::gui::PropertyBuffer> Variable::getProperties() const {
  boost::shared_ptr<plugin::gui::PropertyBuffer> properties = plugin::gui::PropertyBuffer::create();
  (*properties)[accessModeProperty] = getProperty(accessModeProperty);
  (*properties)[debugProperty] = getProperty(debugProperty);
  return properties;
}

bool Variable::canSelectType() const {
  return boost::dynamic_pointer_cast<TypeTemplate>(getType()) != nullptr;
}

void Variable::on_notify(const observer::DataRole& role, const observer::Observable* source,
                         const Variant& value) {
  if (role != observer::TYPE_CHANGED || !getType() || source != getType().get()) {
    return;
  }
  const TypePtr specialization = getType()->getCurrentSpecializationType();
  if (boost::dynamic_pointer_cast<PrimitiveType>(specialization)) {
    // Read, convert and store as one step, so that a write from another thread in between is
    // neither lost nor overwritten with the conversion of an older value.
    update([&specialization](const Variant& current) {
      return specialization->createInstance(current.toString());
    });
  } else {
    tessil::Log::singleton()
        << tessil::Log::Warning
        << TYK_MESSAGE("morlin::model::Variable",
                       "Automatic value conversion on type change implemented for primitive types "
                       "only!")
        << '\n';
  }
  notify(observer::TYPE_CHANGED, this, value);
}

bool Variable::setPropertyInternal(const std::string& name, const Variant& value) {
  return setProperty(name, value);
}

Variant Variable::read() const {
  ValueLock lock(_mutex);
  return _value;
}

void Variable::write(const Variant& value) {
  update([&value](const Variant&) { return value; });
}

template <class Next> void Variable::update(const Next& next) {
  bool changed = false;
  const Variant stored = [&] {
    ValueLock lock(_mutex);
    const Variant value = next(_value);
    if (_value != value) {
      _value = value;
      changed = true;
    }
    return _value;
  }();
  if (changed) {
    notify(observer::VALUE_CHANGED, this, stored);
  }
  notify(observer::VALUE_WRITTEN, this, stored);
}

void Variable::setAccessMode(VariableType::AccessMode mode) {
  {
    ValueLock lock(_mutex);
    if (_accessMode.load() == mode) {
      return;
    }
    _accessMode.store(mode);
  }
  notify(observer::PROPERTY_CHANGED, this, Variant(accessModeProperty));
}

} // namespace model
} // namespace morlin
