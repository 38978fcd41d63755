/*
 * Turns an icon file and an optional list of overlays into one finished pixmap. generatePixmap
 * first builds a key from the resolved paths and the overlay texts and looks in the cache; on a
 * miss it loads the base, then loads, cuts and paints the overlays in the order of the spec.
 * Loading finds the file folder by folder, and for an image map goes through the XML to the image
 * it names and the rectangles it defines. The cache and the hash object are static and carry no
 * lock, so calls must not overlap.
 */
#include "canvo/sdf/PixmapGenerator.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QXmlStreamReader>

#include <boost/filesystem/operations.hpp>

#include "tessil/Log.h"

namespace canvo {
namespace sdf {

// Keys cover paths and texts, not file contents: an image rewritten under the same path keeps its
// cached picture until clearCache is called.
std::map<QByteArray, QPixmap> PixmapGenerator::_generatedPixmapCache;
// One object serves every key, so generateHash must reset it before adding the first field.
QCryptographicHash PixmapGenerator::_hashFunction(QCryptographicHash::Md5);

namespace {

// 1048576. A rectangle edge computed as position plus extent stays near 2097152 at most, far
// inside an int.
const int CoordinateLimit = 1 << 20;
// A chain of 1024 nested elements is still read; the 1025th level ends the reading with an error.
const int MaxMapDepth = 1024;

QString pathString(const boost::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The length goes in front so that field borders count: "ab" followed by "c" gives another hash
// than "a" followed by "bc". Shifting out eight bytes, lowest first, makes the key independent of
// the machine's byte order and of the width of size_t.
void addField(QCryptographicHash& hash, const std::string& field) {
  const quint64 size = field.size();
  char length[8];
  for (int i = 0; i < 8; ++i) {
    length[i] = static_cast<char>((size >> (8 * i)) & 0xff);
  }
  hash.addData(length, 8);
  hash.addData(field.data(), static_cast<int>(field.size()));
}

// A file that no folder holds enters the key as written, marked so it cannot equal a found path.
std::string resolvedField(const boost::filesystem::path& file, const PixmapGenerator::Folders& folders) {
  // Using the found path means that the same relative name met in different folders gives
  // different keys.
  const boost::filesystem::path found = PixmapGenerator::findFile(file, folders);
  return found.empty() ? "?" + file.string() : found.string();
}

// Looks at the brackets alone. "()" passes here and is turned down later by parseCoordinates for
// want of commas.
bool isCoordinates(const std::string& text) {
  return !text.empty() && text.front() == '(' && text.back() == ')';
}

} // namespace

int PixmapGenerator::lenientInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\f' || text[i] == '\v')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Further digits are consumed but no longer added once the limit is passed, so value never
    // exceeds 10485769 however long the number is.
    if (value <= CoordinateLimit) {
      value = value * 10 + (text[i] - '0');
    }
  }
  if (value > CoordinateLimit) {
    value = CoordinateLimit;
  }
  // The sign is applied after the clamp, which keeps the range symmetric; a lone "-" gives 0.
  return static_cast<int>(negative ? -value : value);
}

// Skips the first character and cuts at commas. "(10,20,32,32)" yields "10", "20", "32" and "32)",
// where lenientInt stops at the bracket. Fewer than three commas fail; a fifth value is ignored,
// and an empty field counts as 0.
bool PixmapGenerator::parseCoordinates(const std::string& text, QRect* rect) {
  int values[4];
  std::size_t position = text.empty() ? 0 : 1;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = text.find(',', position);
    if (comma == std::string::npos && i < 3) {
      return false;
    }
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    values[i] = lenientInt(text.substr(position, end - position));
    // Stepping past the comma only when there is one keeps position within the text; substr would
    // throw for a start beyond its end.
    position = end == text.size() ? end : end + 1;
  }
  if (rect) {
    *rect = QRect(values[0], values[1], values[2], values[3]);
  }
  return true;
}

boost::filesystem::path PixmapGenerator::findFile(const boost::filesystem::path& file,
                                                  const Folders& folders) {
  for (const boost::filesystem::path& folder : folders) {
    const boost::filesystem::path candidate = folder / file;
    boost::system::error_code error;
    // The overload with an error code is used so that a folder that cannot be examined does not
    // throw and the search goes on with the next one.
    if (boost::filesystem::exists(candidate, error)) {
      return candidate;
    }
  }
  return boost::filesystem::path();
}

QImage PixmapGenerator::readImage(const QString& path) {
  const QFileInfo info(path);
  // Only regular files (a FIFO or device would block or never end), and none of outsize.
  if (!info.isFile() || info.size() > MaxImageFileSize) {
    return QImage();
  }
  QImageReader reader(path);
  // The header's size decides before any pixel is decoded: a small file may declare a huge image.
  const QSize size = reader.size();
  // QImageReader gives an invalid size when the header is unreadable or the format cannot tell it,
  // so such files are refused as well. A side of exactly 4096 is accepted.
  if (!size.isValid() || size.width() > MaxImageSide || size.height() > MaxImageSide) {
    return QImage();
  }
  QImage image;
  if (!reader.read(&image)) {
    return QImage();
  }
  return image;
}

// Walks the tokens while counting the open elements, so that only a map directly below the
// document element and items directly below that map are taken. The rectangles are collected aside
// and handed over at the end; `image` is set as soon as the map is met, so it may be filled even
// when a later error makes the result false.
bool PixmapGenerator::readImageMap(const QByteArray& data, bool* found, QString* image,
                                   RectangleMap* rectangles, QString* error) {
  *found = false;
  QXmlStreamReader reader(data);
  // With this on, a prefix that was never declared is an error. The names below are still compared
  // with their literal "map:" prefix, whatever namespace it is bound to.
  reader.setNamespaceProcessing(true);
  int depth = 0;
  bool inMap = false;
  bool mapSeen = false;
  RectangleMap items;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    // Custom entities can only be declared in such a declaration, so stopping here means that none
    // is ever expanded.
    if (token == QXmlStreamReader::DTD) {
      *error = QStringLiteral("The document carries a document type declaration (line %1), which a map file "
                              "may not carry.")
                   .arg(reader.lineNumber());
      return false;
    }
    if (token == QXmlStreamReader::StartElement) {
      // The document element is depth 1, which puts the map at 2 and its items at 3.
      ++depth;
      if (depth > MaxMapDepth) {
        *error = QStringLiteral("Elements are nested deeper than %1 levels (line %2).")
                     .arg(MaxMapDepth)
                     .arg(reader.lineNumber());
        return false;
      }
      const QXmlStreamAttributes attributes = reader.attributes();
      if (depth == 2 && !mapSeen && reader.qualifiedName() == QLatin1String("map:imageMap")) {
        // Of two maps the first counts.
        mapSeen = true;
        inMap = true;
        *image = attributes.value(QLatin1String("map:image")).toString();
      } else if (depth == 3 && inMap && reader.qualifiedName() == QLatin1String("map:item")) {
        const auto number = [&attributes](const char* name) {
          return lenientInt(attributes.value(QLatin1String(name)).toString().toStdString());
        };
        // A repeated name replaces the earlier rectangle. Missing attributes read as an empty name
        // or as 0.
        items[attributes.value(QLatin1String("map:name")).toString().toStdString()] =
            QRect(number("map:left"), number("map:top"), number("map:width"), number("map:height"));
      }
    } else if (token == QXmlStreamReader::EndElement) {
      // Tested before the decrement, while depth still counts the element being closed; items
      // under a later sibling then no longer match.
      if (depth == 2) {
        inMap = false;
      }
      --depth;
    }
  }
  // An empty or cut-off text also ends here, as a premature end of the document.
  if (reader.hasError()) {
    *error = QStringLiteral("%1 (line %2, column %3)")
                 .arg(reader.errorString())
                 .arg(reader.lineNumber())
                 .arg(reader.columnNumber());
    return false;
  }
  *found = mapSeen;
  if (mapSeen && rectangles) {
    rectangles->swap(items);
  }
  return true;
}

QPixmap PixmapGenerator::loadPixmap(const boost::filesystem::path& file, const Folders& folders,
                                    RectangleMap* rectangles) {
  boost::filesystem::path full = findFile(file, folders);
  if (full.empty()) {
    return QPixmap();
  }
  // The comparison is case-sensitive: "x.MAP" is read as an ordinary image.
  if (full.extension() == ".map") {
    const QString mapPath = pathString(full);
    const QFileInfo info(mapPath);
    QByteArray data;
    QString error;
    if (!info.isFile()) {
      error = QStringLiteral("%1 is not a regular file").arg(mapPath);
    } else if (info.size() > MaxImageFileSize) {
      error = QStringLiteral("%1 is larger than %2 bytes").arg(mapPath).arg(MaxImageFileSize);
    } else {
      QFile input(mapPath);
      if (!input.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be opened: %2").arg(mapPath, input.errorString());
      } else {
        data = input.readAll();
      }
    }
    bool found = false;
    QString image;
    RectangleMap items;
    // An error from opening the file skips the parsing and shares the log message with parse
    // errors.
    if (!error.isEmpty() || !readImageMap(data, &found, &image, &items, &error)) {
      tessil::Log::singleton()
          << tessil::Log::Error
          << TYK_MESSAGE("canvo::sdf::PixmapGenerator", "Error loading map file: %1").arg(error.toStdString())
          << '\n';
      return QPixmap();
    }
    if (!found) {
      tessil::Log::singleton() << tessil::Log::Error
                               << TYK_MESSAGE("canvo::sdf::PixmapGenerator",
                                              "Map file \"%1\" lacks a <map:imageMap> element!")
                                      .arg(full.string())
                               << '\n';
      return QPixmap();
    }
    // The image is looked up beside the map file, not in the search folders.
    full = full.parent_path() / boost::filesystem::path(image.toStdString());
    // Handed over before the image is read, so a caller can receive rectangles together with a
    // null pixmap.
    if (rectangles) {
      rectangles->swap(items);
    }
  }
  const QImage image = readImage(pathString(full));
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QByteArray PixmapGenerator::generateHash(const boost::filesystem::path& iconPath, const Folders& folders,
                                         const morlin::model::GuiInfo::IconSpecPtr& spec) {
  _hashFunction.reset();
  addField(_hashFunction, resolvedField(iconPath, folders));
  // A null spec and an empty one give the same key, which fits, as both yield the bare base image.
  if (spec) {
    for (const auto& item : *spec) {
      addField(_hashFunction, resolvedField(item->filename(), folders));
      addField(_hashFunction, item->source());
      addField(_hashFunction, item->dest());
    }
  }
  return _hashFunction.result();
}

QPixmap PixmapGenerator::generatePixmap(const boost::filesystem::path& iconPath, const Folders& folders,
                                        const morlin::model::GuiInfo::IconSpecPtr& spec) {
  const QByteArray key = generateHash(iconPath, folders, spec);
  const auto cached = _generatedPixmapCache.find(key);
  if (cached != _generatedPixmapCache.end()) {
    return cached->second;
  }
  QPixmap base = loadPixmap(iconPath, folders);
  if (base.isNull()) {
    return base;
  }
  if (spec) {
    QPainter painter(&base);
    // Order matters, as later overlays cover earlier ones. An overlay that cannot be used is
    // skipped and the others are still painted; the result is cached as it stands.
    for (const auto& item : *spec) {
      RectangleMap rectangles;
      const QPixmap overlay = loadPixmap(item->filename(), folders, &rectangles);
      if (overlay.isNull()) {
        tessil::Log::singleton() << tessil::Log::Error
                                 << TYK_MESSAGE("canvo::sdf::PixmapGenerator",
                                                "Error loading overlay file \"%1\"!")
                                        .arg(item->filename().string())
                                 << '\n';
        continue;
      }
      QRect source;
      // A bracketed source is a rectangle in the overlay image, other text a name from its map. A
      // plain image fills no rectangles, so it can only be cut by coordinates.
      if (isCoordinates(item->source())) {
        if (!parseCoordinates(item->source(), &source)) {
          tessil::Log::singleton() << tessil::Log::Warning
                                   << TYK_MESSAGE("canvo::sdf::PixmapGenerator",
                                                  "Error parsing source coordinates \"%1\"!")
                                          .arg(item->source())
                                   << '\n';
          continue;
        }
      } else {
        const auto entry = rectangles.find(item->source());
        if (entry == rectangles.end()) {
          tessil::Log::singleton() << tessil::Log::Warning
                                   << TYK_MESSAGE("canvo::sdf::PixmapGenerator",
                                                  "Unknown source map key \"%1\"!")
                                          .arg(item->source())
                                   << '\n';
          continue;
        }
        source = entry->second;
      }
      QRect dest(0, 0, 0, 0);
      const std::string& destText = item->dest();
      if (isCoordinates(destText)) {
        if (!parseCoordinates(destText, &dest)) {
          tessil::Log::singleton() << tessil::Log::Warning
                                   << TYK_MESSAGE("canvo::sdf::PixmapGenerator",
                                                  "Error parsing destination coordinates \"%1\"!")
                                          .arg(destText)
                                   << '\n';
          continue;
        }
      } else if (destText.size() == 4 && destText[0] == '[' && destText[3] == ']') {
        // A corner code such as "[rb]": the overlay keeps its source size and is pushed to that
        // corner. A 16x16 source on a 64x48 base lands at x = 64 - 16 = 48 and y = 48 - 16 = 32.
        dest = QRect(0, 0, source.width(), source.height());
        if (destText[1] == 'r') {
          dest.moveLeft(base.width() - dest.width());
        } else if (destText[1] != 'l') {
          continue;
        }
        if (destText[2] == 'b') {
          dest.moveTop(base.height() - dest.height());
        } else if (destText[2] != 't') {
          continue;
        }
      } else {
        tessil::Log::singleton()
            << tessil::Log::Warning
            << TYK_MESSAGE("canvo::sdf::PixmapGenerator", "Error parsing destination \"%1\"!").arg(destText)
            << '\n';
        continue;
      }
      // Qt scales the source to the destination when explicit coordinates give the two different
      // sizes.
      painter.drawImage(dest, overlay.toImage(), source);
    }
  }
  // The painter has ended with its block by now, so the finished picture is stored. Pixmaps share
  // their data until written to, so a caller painting on its copy leaves the cached one alone.
  _generatedPixmapCache[key] = base;
  return base;
}

} // namespace sdf
} // namespace canvo
