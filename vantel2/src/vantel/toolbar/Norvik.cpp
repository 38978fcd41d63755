/*
 * Reads the branding setting once, at construction, and picks link and picture from it; a later
 * change of the setting shows with the next widget built.
 */
#include "vantel/toolbar/Norvik.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QSettings>

#include "tyk/qt/gui/widgets/HyperLabel.h"

namespace vantel {
namespace toolbar {

Norvik::Norvik(QWidget* parent) : QWidget(parent), _label(new tyk::qt::gui::widgets::HyperLabel(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* const layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The stretch takes the spare width, so the label sits at the far end with a 35 pixel gap behind
  // it.
  layout->addStretch(10000);
  layout->addWidget(_label);
  layout->addSpacing(35);
  // A stored value other than "RovaloView" selects the second link and picture.
  const bool rovaloView =
      QSettings().value(QStringLiteral("forming"), QStringLiteral("RovaloView")).toString() ==
      QLatin1String("RovaloView");
  // The link first: setting it rewrites the label's text, which would drop the picture.
  _label->setLink(rovaloView ? QStringLiteral("https://www.norvik.invalid/")
                             : QStringLiteral("https://www.tyk.invalid/"));
  _label->setPixmap(QPixmap(rovaloView ? QStringLiteral(":/images/toolbar/norvik.png")
                                       : QStringLiteral(":/images/toolbar/tyk.png")));
}

} // namespace toolbar
} // namespace vantel
