/*
 * Caches translations and pictures for unit types and their variants. Loading the global texts and
 * registering as an observer come first; from then on, a change announced by the framework
 * registry carries an XML id, and the type found for it has its unit.xml and icons read into maps
 * keyed by type id. Variants are resolved later, when first asked for, from their descriptor and
 * unit type. Both sides share one map of translation containers keyed by file path. Text lookups
 * fall back from the unit's container to the global one and then the application catalogue,
 * picture lookups to a plain default.
 */
#include "canvo/sdf/ActorTypeRegistry.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QSettings>

#include "canvo/Singletons.h"
#include "canvo/sdf/PixmapGenerator.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/translation/Loader.h"

namespace canvo {
namespace sdf {

namespace {

// Written by init and done alone. Whether the observer is registered is tracked separately in
// _observing, which start and stop check.
bool started = false;
const char* const GeneralContext = "canvo::sdf::ActorTypeRegistry";
// The names of the two built-in block devices, which the editor's own catalogue translates (the
// last step of `tr`); listed here for the translation tools.
[[maybe_unused]] const char* const BuiltInDeviceNames[] = {
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Generic"),
    QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "MyFuncBlocks")};

QString pathText(const boost::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The folder of the unit type's description; empty when the type has none.
boost::filesystem::path typeFolder(const morlin::sdf::ActorType& type) {
  // Both the info and its plugin info may be missing, so each is tested before the path is read.
  const auto info = type.info();
  if (!info || !info->getPluginInfo()) {
    return boost::filesystem::path();
  }
  return info->getPluginInfo()->getPath();
}

// The returned text also serves as the key of _translationFiles, so types and variants described
// in one folder share one container.
QString unitFile(const morlin::sdf::ActorType& type) { return pathText(typeFolder(type) / "unit.xml"); }

// The loader names no reason for a file it could not open.
QString loadError(const tyk::qt::translation::Loader& loader, const QString& file) {
  const QString error = loader.currentError();
  return error.isEmpty() ? file + QStringLiteral(": the file cannot be read") : error;
}

// An unreadable image gives a null pixmap; callers tell that apart from a real picture with
// isNull.
QPixmap readPixmap(const boost::filesystem::path& file) {
  const QImage image = PixmapGenerator::readImage(pathText(file));
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace

ActorTypeRegistry::ActorTypeRegistry() = default;

// Deregisters if done was not called before, so that the framework registry does not keep a
// pointer to a destroyed observer. After done this does nothing.
ActorTypeRegistry::~ActorTypeRegistry() { stop(); }

ActorTypeRegistry* ActorTypeRegistry::singleton() {
  static ActorTypeRegistry registry;
  return &registry;
}

// A repeated call reads the global translations again but does not register the observer a second
// time.
void ActorTypeRegistry::init() {
  singleton()->start();
  started = true;
}

void ActorTypeRegistry::done() {
  singleton()->stop();
  started = false;
}

bool ActorTypeRegistry::initialized() { return started; }

void ActorTypeRegistry::start() {
  const QString folder = resolveFolder(QSettings().value("translationsdir").toString());
  tyk::qt::translation::Loader loader;
  const QString file = folder + QStringLiteral("/global.xml");
  // Three outcomes: the file loads and replaces the global texts, it does not exist and they are
  // dropped silently, or it exists but fails to load and the error is reported.
  if (loader.load(file)) {
    _globalTranslations = loader.container();
  } else if (!QFileInfo::exists(file)) {
    // An installation without shared translations: the types' own texts stand, nothing to tell.
    _globalTranslations.reset();
  } else {
    // Dropped here too, so that a failed reload does not leave the texts of an earlier start in
    // use.
    _globalTranslations.reset();
    const QString error = loadError(loader, file);
    // The log singleton can be null, in which case the message goes to the debug output instead.
    if (tyk::qt::log::Log* log = tyk::qt::log::Log::singleton()) {
      log->postLog(error, 255);
    } else {
      qDebug().noquote() << error;
    }
  }
  if (!_observing) {
    morlin::sdf::ActorTypeRegistry::singleton()->registerObserver(this);
    _observing = true;
  }
}

void ActorTypeRegistry::stop() {
  if (_observing) {
    morlin::sdf::ActorTypeRegistry::singleton()->deregisterObserver(this);
    _observing = false;
  }
}

void ActorTypeRegistry::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                                  const tyk::core::variant::Variant& value) {
  if (role != morlin::observer::REGISTRY_CHANGED) {
    return;
  }
  util::XmlString xmlId;
  // A value of another type makes get throw. Such a notification is ignored, and the exception
  // does not travel back into the notifying registry.
  try {
    xmlId = value.get<util::XmlString>();
  } catch (const std::exception&) {
    return;
  }
  if (const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getType(xmlId)) {
    registerActor(type);
  }
}

// Translations come first, then pictures, and the two are independent: a unit file that fails to
// load still leaves the icons to be read. Registering a type again assigns into the existing map
// entries, so references handed out earlier stay valid but show the new picture.
void ActorTypeRegistry::registerActor(const morlin::sdf::ActorTypePtr& type) {
  if (!type) {
    return;
  }
  const ActorTypeId id = type->getId();
  const QString xmlId = type->getXmlId().toQString();
  qDebug().noquote()
      << QStringLiteral("Actor registered %1  %2").arg(QString::fromStdString(id.toString()), xmlId);

  const boost::filesystem::path folder = typeFolder(*type);
  const QString file = unitFile(*type);
  const auto known = _translationFiles.find(file);
  // The map holds successfully loaded files only. A file that failed or was skipped is examined
  // again at the next registration that names it.
  if (known != _translationFiles.end()) {
    qDebug().noquote() << QStringLiteral("translation already loaded from ") + file;
    _typeTranslators[id] = known->second;
  } else if (!tyk::qt::translation::Loader::mayHoldTranslations(file)) {
    qDebug().noquote() << file + QStringLiteral(": file holds no translations element");
  } else {
    tyk::qt::translation::Loader loader;
    if (loader.load(file)) {
      // Reaching this point means the file is not yet in _translationFiles, so a container already
      // stored for this id came from a different path.
      const auto existing = _typeTranslators.find(id);
      if (existing != _typeTranslators.end() && existing->second) {
        qDebug().noquote()
            << QStringLiteral("Overriding already registered translation for unit %1.").arg(xmlId);
      }
      _typeTranslators[id] = loader.container();
      _translationFiles[file] = loader.container();
    } else {
      qDebug().noquote() << loadError(loader, file);
    }
  }

  const auto info = type->info();
  if (!info) {
    return;
  }
  // Stays null when the type names no icon or the icon cannot be read; the schematic fallback
  // below depends on that.
  QPixmap library;
  if (!info->icon().empty()) {
    library = readPixmap(folder / info->icon());
    _typeLibraryPixmaps[id] = library;
  }
  if (!info->schematicIcon().empty()) {
    // A type without a schematic icon uses its library picture in schematics as well. With
    // neither, no entry is made and the getters return the default pixmap.
    _typeSchematicPixmaps[id] = readPixmap(folder / info->schematicIcon());
  } else if (!library.isNull()) {
    _typeSchematicPixmaps[id] = library.copy();
  }
}

// A null container is allowed and leads straight to the global lookup. For a text the unit lacks,
// the order is unit container, global container, application catalogue, then the text itself.
QString ActorTypeRegistry::translate(const ContainerConstPtr& container, const QString& text) const {
  if (container && container->contains(text)) {
    return container->tr(text, true);
  }
  return tr(text);
}

// Uses find rather than the index operator, so that asking for an unknown id does not insert an
// empty entry.
ActorTypeRegistry::ContainerConstPtr ActorTypeRegistry::translator(const ActorTypeId& id) const {
  const auto found = _typeTranslators.find(id);
  return found == _typeTranslators.end() ? ContainerConstPtr() : found->second;
}

ActorTypeRegistry::ContainerConstPtr ActorTypeRegistry::translator(const ActorVariantId& id) const {
  const auto found = _variantTranslators.find(id);
  return found == _variantTranslators.end() ? ContainerConstPtr() : found->second;
}

QString ActorTypeRegistry::getName(const ActorTypeId& id) const {
  const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getType(id);
  if (!type || !type->info()) {
    return QString();
  }
  return translate(translator(id), type->info()->name().toQString());
}

QString ActorTypeRegistry::getTypeName(const ActorTypeId& id) const {
  const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getType(id);
  return type ? type->getXmlId().toQString() : QString();
}

QString ActorTypeRegistry::getDescription(const ActorTypeId& id) const {
  const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getType(id);
  if (!type || !type->info()) {
    return QString();
  }
  const std::string description = type->info()->annotations().getValue("description", std::string());
  return translate(translator(id), QString::fromStdString(description));
}

QString ActorTypeRegistry::tr(const ActorTypeId& id, const QString& text) const {
  return translate(translator(id), text);
}

QString ActorTypeRegistry::tr(const QString& text) const {
  if (_globalTranslations && _globalTranslations->contains(text)) {
    return _globalTranslations->tr(text, true);
  }
  // Logged only when no global container is loaded; a text merely absent from a loaded one passes
  // on without a message.
  if (!_globalTranslations) {
    qDebug().noquote() << QStringLiteral("no global translation for ") + text + QStringLiteral(" available");
  }
  // Last comes the editor's own catalogue (the names of the built-in devices); a text it lacks
  // comes back unchanged.
  const QByteArray source = text.toUtf8();
  return QCoreApplication::translate(GeneralContext, source.constData());
}

// Not const, because the first call for a variant stores its container. A failed load stores
// nothing, so the next call tries the file again.
QString ActorTypeRegistry::tr(const morlin::sdf::ActorVariantRegistry& registry, const ActorVariantId& id,
                              const QString& text) {
  ContainerConstPtr container = translator(id);
  if (!container) {
    const auto descriptor = registry.getType(id);
    const auto type = descriptor
                          ? morlin::sdf::ActorTypeRegistry::singleton()->getType(descriptor->actorTypeId())
                          : nullptr;
    if (type) {
      const QString file = unitFile(*type);
      const auto known = _translationFiles.find(file);
      // When the unit type was registered with translations, its container is found here and the
      // file is not read a second time.
      if (known != _translationFiles.end()) {
        qDebug().noquote() << QStringLiteral("variant translation already loaded from ") + file;
        container = known->second;
        _variantTranslators[id] = container;
      } else {
        tyk::qt::translation::Loader loader;
        if (loader.load(file)) {
          container = loader.container();
          _variantTranslators[id] = container;
          _translationFiles[file] = container;
        } else {
          qDebug().noquote() << loadError(loader, file);
        }
      }
    }
  }
  // With a container, a missing text still goes on to the global translations. Without one, the
  // text is returned unchanged and the global translations are not asked.
  if (container) {
    return translate(container, text);
  }
  qDebug().noquote() << QStringLiteral("no translation for ") + text + QStringLiteral(" available");
  return text;
}

const QPixmap& ActorTypeRegistry::namedPixmap(const ActorTypeId& id) const {
  const QString name = getName(id);
  if (name.isEmpty()) {
    return defaultPixmap();
  }
  // Types with the same display name share one drawn pixmap, since the name is the key.
  auto found = _namedPixmaps.find(name);
  if (found == _namedPixmaps.end()) {
    QFont font;
    font.setPixelSize(10);
    // Long names wrap at word ends, so that the body stays about as wide as a block's symbol.
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QRect text = QFontMetrics(font).boundingRect(QRect(0, 0, 80, 1000), flags, name);
    // Leaves 4 pixels beside the text and 3 above and below, with a minimum of 25 each way. A text
    // of 60 x 12 gives a width of 68 and a height of 25, because 12 + 6 is only 18.
    const int width = std::max(25, text.width() + 8);
    const int height = std::max(25, text.height() + 6);
    QPixmap pixmap(width, height);
    // A new QPixmap has undefined content, so it must be filled before drawing.
    pixmap.fill(Qt::lightGray);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // The outline of a one-pixel pen extends one pixel beyond the given width and height;
    // subtracting 1 keeps the right and bottom edges inside the pixmap.
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, width, height), flags, name);
    // Painting has to end before the pixmap is copied into the map, as the painter still holds it
    // open until then.
    painter.end();
    found = _namedPixmaps.emplace(name, pixmap).first;
  }
  return found->second;
}

const QPixmap& ActorTypeRegistry::defaultPixmap() const {
  if (!_defaultPixmap) {
    _defaultPixmap.reset(new QPixmap(25, 25));
    _defaultPixmap->fill(Qt::lightGray);
  }
  return *_defaultPixmap;
}

const QPixmap& ActorTypeRegistry::getLibraryPixmap(const ActorTypeId& id) const {
  const auto found = _typeLibraryPixmaps.find(id);
  return found == _typeLibraryPixmaps.end() ? defaultPixmap() : found->second;
}

// No library fallback is needed here: registerActor has already copied the library picture into
// this map for types without a schematic icon.
const QPixmap& ActorTypeRegistry::getSchematicPixmap(const ActorTypeId& id) const {
  const auto found = _typeSchematicPixmaps.find(id);
  return found == _typeSchematicPixmaps.end() ? defaultPixmap() : found->second;
}

// Returns a pointer into the chosen cache, or null when the variant or its type is unknown or no
// picture is available. Null results are not cached, so a later call tries again, for instance
// once the type has been registered.
const QPixmap* ActorTypeRegistry::variantPixmap(const morlin::sdf::ActorVariantRegistry& registry,
                                                const ActorVariantId& id, bool schematic) {
  std::map<ActorVariantId, QPixmap>& cache = schematic ? _variantSchematicPixmaps : _variantLibraryPixmaps;
  const auto cached = cache.find(id);
  if (cached != cache.end()) {
    return &cached->second;
  }
  const auto descriptor = registry.getType(id);
  if (!descriptor) {
    return nullptr;
  }
  const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getType(descriptor->actorTypeId());
  if (!type) {
    return nullptr;
  }
  // The device type's folder, if the variant has a device instance with a type, is placed ahead of
  // the unit type's own folder.
  PixmapGenerator::Folders folders;
  if (const morlin::device::model::DeviceInstance* instance = descriptor->deviceInstance()) {
    if (const auto deviceType = instance->deviceType()) {
      folders.push_back(deviceType->path());
    }
  }
  folders.push_back(typeFolder(*type));
  const morlin::model::GuiInfo& gui = descriptor->guiInfo();
  const boost::filesystem::path& icon = schematic ? gui.schematicIcon() : gui.icon();
  const morlin::model::GuiInfo::IconSpecPtr& spec = schematic ? gui.schematicIconSpec() : gui.iconSpec();
  // A variant that names no icon takes over the picture stored for its unit type.
  if (icon.empty()) {
    const std::map<ActorTypeId, QPixmap>& stored = schematic ? _typeSchematicPixmaps : _typeLibraryPixmaps;
    const auto found = stored.find(type->getId());
    if (found == stored.end()) {
      return nullptr;
    }
    // The copy is kept under the variant's id, so a picture registered later for the type does not
    // reach a variant already cached.
    return &(cache[id] = found->second.copy());
  }
  // The icon specification decides the route: with one the pixmap is generated from the icon,
  // without one the icon is loaded as it is.
  const QPixmap pixmap = spec ? PixmapGenerator::generatePixmap(icon, folders, spec)
                              : PixmapGenerator::loadPixmap(icon, folders);
  if (pixmap.isNull()) {
    return nullptr;
  }
  return &(cache[id] = pixmap);
}

const QPixmap& ActorTypeRegistry::getLibraryPixmap(const morlin::sdf::ActorVariantRegistry& registry,
                                                   const ActorVariantId& id) {
  const QPixmap* pixmap = variantPixmap(registry, id, false);
  return pixmap ? *pixmap : defaultPixmap();
}

// Falls back to the variant's library picture, then to the default. The type's stored schematic
// picture comes before that: a variant with its own library icon but no schematic icon shows the
// type's schematic picture if there is one, and its own library icon only otherwise.
const QPixmap& ActorTypeRegistry::getSchematicPixmap(const morlin::sdf::ActorVariantRegistry& registry,
                                                     const ActorVariantId& id) {
  const QPixmap* pixmap = variantPixmap(registry, id, true);
  return pixmap ? *pixmap : getLibraryPixmap(registry, id);
}

} // namespace sdf
} // namespace canvo
