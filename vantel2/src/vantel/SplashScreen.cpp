#include "vantel/SplashScreen.h"

#include "tessil/XmlString.h"
#include "vantel/SplashBackground.h"

namespace vantel {

SplashScreen::SplashScreen() : QSplashScreen(splashBackground()) {
  connect(this, &SplashScreen::loaded, this, &SplashScreen::on_loaded, Qt::AutoConnection);
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                             const tyk::core::variant::Variant& value) {
  if (role != morlin::observer::REGISTRY_CHANGED) {
    return;
  }
  emit loaded(value.get<util::XmlString>().toQString());
}

void SplashScreen::on_loaded(const QString& xmlId) {
  // showMessage repaints at once, so each name is seen while the loading keeps the event loop away.
  showMessage(tr("Loading %1").arg(xmlId), Qt::AlignLeft | Qt::AlignBottom, Qt::black);
}

} // namespace vantel
