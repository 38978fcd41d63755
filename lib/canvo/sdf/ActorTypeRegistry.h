#ifndef CANVO_SDF_ACTORTYPEREGISTRY_H
#define CANVO_SDF_ACTORTYPEREGISTRY_H

#include <map>
#include <memory>

#include <QObject>
#include <QPixmap>
#include <QString>

#include "morlin/observer/DataRole.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "tessil/UniqueId.h"
#include "tyk/qt/translation/Container.h"

namespace morlin {
namespace sdf {
class ActorVariantRegistry;
}
} // namespace morlin

namespace canvo {
namespace sdf {

/// The editor's side of the unit-type registry: translated names, descriptions and texts, library
/// and schematic pixmaps of unit types and unit variants. Learns of unit types only from the
/// framework registry's REGISTRY_CHANGED announcements after `init`. GUI thread only.
///
/// It declares no signals, slots or properties and so goes without the meta-object macro, whose
/// static tr(const char*) would otherwise take every call with a string literal away from the
/// translations here.
class ActorTypeRegistry : public QObject, public morlin::observer::Observer {
public:
  typedef morlin::sdf::ActorTypeId ActorTypeId;
  typedef morlin::sdf::ActorVariantDescriptor::Id ActorVariantId;
  typedef tyk::qt::translation::ContainerConstPtr ContainerConstPtr;

  static ActorTypeRegistry* singleton();
  /// Reads the global translations and starts observing the framework's unit-type registry.
  static void init();
  /// Stops observing; caches and translations stay.
  static void done();
  static bool initialized();

  ~ActorTypeRegistry() override;

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  /// Loads the type's translations and pictures.
  void registerActor(const morlin::sdf::ActorTypePtr& type);

  /// The display name, translated; a null text for an unknown id.
  QString getName(const ActorTypeId& id) const;
  /// The XML id, untranslated; a null text for an unknown id.
  QString getTypeName(const ActorTypeId& id) const;
  /// The "description" annotation, translated; a null text for an unknown id.
  QString getDescription(const ActorTypeId& id) const;
  /// The text in the unit type's own translations when they hold it, else in the global ones.
  QString tr(const ActorTypeId& id, const QString& text) const;
  /// The text in the translations of the variant's unit description, read on first use.
  QString tr(const morlin::sdf::ActorVariantRegistry& registry, const ActorVariantId& id,
             const QString& text);
  /// The text in the global translations.
  QString tr(const QString& text) const;

  /// References stay valid as long as the registry lives.
  const QPixmap& getLibraryPixmap(const morlin::sdf::ActorVariantRegistry& registry,
                                  const ActorVariantId& id);
  const QPixmap& getSchematicPixmap(const morlin::sdf::ActorVariantRegistry& registry,
                                    const ActorVariantId& id);
  const QPixmap& getLibraryPixmap(const ActorTypeId& id) const;
  const QPixmap& getSchematicPixmap(const ActorTypeId& id) const;
  /// 25 x 25 pixels of light grey.
  const QPixmap& defaultPixmap() const;
  /// The body of a block whose type has no picture of its own: the type's display name on the
  /// default grey, at least 25 x 25 pixels, the name wrapped at about 80 pixels.
  const QPixmap& namedPixmap(const ActorTypeId& id) const;

  /// Null when none is stored.
  ContainerConstPtr translator(const ActorTypeId& id) const;
  ContainerConstPtr translator(const ActorVariantId& id) const;
  ContainerConstPtr globalTranslations() const { return _globalTranslations; }

private:
  ActorTypeRegistry();

  void start();
  void stop();
  QString translate(const ContainerConstPtr& container, const QString& text) const;
  /// Algorithm shared by both variant pixmaps; `schematic` chooses the fields.
  const QPixmap* variantPixmap(const morlin::sdf::ActorVariantRegistry& registry, const ActorVariantId& id,
                               bool schematic);

  // Node-based maps: the getters hand out references into them.
  std::map<ActorTypeId, ContainerConstPtr> _typeTranslators;
  std::map<ActorVariantId, ContainerConstPtr> _variantTranslators;
  std::map<QString, ContainerConstPtr> _translationFiles;
  std::map<ActorTypeId, QPixmap> _typeLibraryPixmaps;
  std::map<ActorVariantId, QPixmap> _variantLibraryPixmaps;
  std::map<ActorTypeId, QPixmap> _typeSchematicPixmaps;
  std::map<ActorVariantId, QPixmap> _variantSchematicPixmaps;
  ContainerConstPtr _globalTranslations;
  // Made on first use: a pixmap needs the GUI application, which may start after the registry.
  mutable std::unique_ptr<QPixmap> _defaultPixmap;
  /// By the name drawn, so that a change of language draws the new name.
  mutable std::map<QString, QPixmap> _namedPixmaps;
  bool _observing = false;
};

} // namespace sdf
} // namespace canvo

#endif
