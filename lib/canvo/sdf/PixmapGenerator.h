#ifndef CANVO_SDF_PIXMAPGENERATOR_H
#define CANVO_SDF_PIXMAPGENERATOR_H

#include <map>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <boost/filesystem/path.hpp>

#include "morlin/model/GuiInfo.h"

namespace canvo {
namespace sdf {

/// Pictures of function blocks: plain image files, icon image maps (".map" files that name an
/// image and cut named rectangles out of it) and compositions of a base image with overlays.
/// Compositions are cached for the whole process. GUI thread only.
class PixmapGenerator {
public:
  typedef std::map<std::string, QRect> RectangleMap;
  typedef std::vector<boost::filesystem::path> Folders;

  /// Images larger than this in either direction, or files larger than MaxImageFileSize, are
  /// refused as unreadable before they are decoded.
  static const int MaxImageSide = 4096;
  static const qint64 MaxImageFileSize = 16 * 1024 * 1024;

  PixmapGenerator() {}

  /// The image named by `file`, looked for below each folder in turn; a null pixmap when no
  /// folder has it or it cannot be read. For an image map, the map's image, and `rectangles`
  /// (when given) receives the map's named rectangles.
  static QPixmap loadPixmap(const boost::filesystem::path& file, const Folders& folders,
                            RectangleMap* rectangles = nullptr);
  /// Whether `text` ("(l,t,w,h)") holds four values; `rect` receives them on success only.
  static bool parseCoordinates(const std::string& text, QRect* rect = nullptr);
  /// The 16-byte cache key of a composition: the resolved paths of the base and of every overlay
  /// with the overlay's source and destination, each field prefixed by its length.
  static QByteArray generateHash(const boost::filesystem::path& iconPath, const Folders& folders,
                                 const morlin::model::GuiInfo::IconSpecPtr& spec);
  /// The base image with every overlay of `spec` painted on it, from the cache when present; a
  /// null pixmap (not cached) when the base image cannot be loaded.
  static QPixmap generatePixmap(const boost::filesystem::path& iconPath, const Folders& folders,
                                const morlin::model::GuiInfo::IconSpecPtr& spec);

  /// Reads the text of an icon image map. False with `error` set when the text is no well-formed
  /// XML (or carries a document type declaration); true otherwise, with `found` telling whether
  /// the document element has a "map:imageMap" child. When found, `image` receives its
  /// "map:image" and `rectangles` (when given) its items.
  static bool readImageMap(const QByteArray& data, bool* found, QString* image, RectangleMap* rectangles,
                           QString* error);
  /// The leading integer of a text: blanks skipped, optional sign, digits up to the first other
  /// character; 0 when there is none. Values are held to +-2^20 so that sums of them cannot overflow.
  static int lenientInt(const std::string& text);
  /// Reads an image file, refusing anything but a regular file within the size limits.
  static QImage readImage(const QString& path);
  /// The path of `file` below the first folder that has it; empty when none has.
  static boost::filesystem::path findFile(const boost::filesystem::path& file, const Folders& folders);

  /// Number of compositions in the cache.
  static std::size_t cacheSize() { return _generatedPixmapCache.size(); }
  /// Drops every cached composition; the editor never does, a long fuzzing run must.
  static void clearCache() { _generatedPixmapCache.clear(); }

private:
  static std::map<QByteArray, QPixmap> _generatedPixmapCache;
  static QCryptographicHash _hashFunction;
};

} // namespace sdf
} // namespace canvo

#endif
