#include "canvo/sdf/ActorTypeRegistry.h"

#include <QCoreApplication>

#include "morlin/sdf/model/ActorTypeRegistry.h"

namespace canvo {
namespace sdf {

namespace {
bool started = false;
const char* const GeneralContext = "canvo::sdf::ActorTypeRegistry";
} // namespace

ActorTypeRegistry* ActorTypeRegistry::singleton() {
  static ActorTypeRegistry registry;
  return &registry;
}

void ActorTypeRegistry::init() { started = true; }

void ActorTypeRegistry::done() { started = false; }

bool ActorTypeRegistry::initialized() { return started; }

QString ActorTypeRegistry::tr(const util::UniqueId<morlin::sdf::ActorType>& id, const QString& text) const {
  if (const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getType(id)) {
    const std::string context = type->getXmlId().toStdString();
    const QByteArray source = text.toUtf8();
    const QString own = QCoreApplication::translate(context.c_str(), source.constData());
    if (own != text) {
      return own;
    }
  }
  return tr(text);
}

QString ActorTypeRegistry::tr(const QString& text) const {
  const QByteArray source = text.toUtf8();
  return QCoreApplication::translate(GeneralContext, source.constData());
}

} // namespace sdf
} // namespace canvo
