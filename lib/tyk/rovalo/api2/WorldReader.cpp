/*
 * Turns the XML text of a world into a World, or into one RovaloException about the first fault.
 * The file is checked on disk first, then its content is parsed against a schema loaded
 * beforehand, while a SAX handler fills the World element by element. A fault found on the way is
 * thrown through the parser as a small internal type and gets the source name and line only at the
 * outer end. The room has to come before whatever is measured against its sides, while the start
 * pose waits for the end of the document. The folder of the schema can be overridden for the whole
 * process, behind a mutex.
 */
#include "tyk/rovalo/api2/WorldReader.h"

#include <dlfcn.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "tyk/rovalo/api2/RovaloException.h"

namespace tyk {
namespace rovalo {
namespace api2 {

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

const double kPi = 3.14159265358979323846;

// A function-local static is built on first use, so the mutex is ready even when another static
// object's constructor asks for the schema folder.
std::mutex& folderMutex() {
  static std::mutex m;
  return m;
}

// Read and written only with folderMutex held. An empty string means that no folder has been set.
std::string& folderOverride() {
  static std::string f;
  return f;
}

// The parser library stays set up for the rest of the process: tearing it down would pull it away
// from the project reader, which keeps its own count of users.
void setUpParser() {
  static std::once_flag once;
  std::call_once(once, [] { xc::XMLPlatformUtils::Initialize(); });
}

// A null pointer gives an empty string, which is how a missing attribute reaches number() and
// colour(). The transcoded buffer belongs to the caller, so it is copied and then released through
// the parser library.
std::string text(const XMLCh* s) {
  if (!s) {
    return std::string();
  }
  char* c = xc::XMLString::transcode(s);
  std::string result(c ? c : "");
  xc::XMLString::release(&c);
  return result;
}

// Thrown by Handler and caught in readText, which adds the name of the source. A line of 0 means
// that the position is not known, and the message then leaves it out.
struct Refused {
  std::size_t line;
  std::string what;
};

// Serves as content, error and lexical handler of one parse, and builds `world` as the elements
// arrive. It carries the depth, the item count and the start line along, so each document needs a
// new Handler.
class Handler : public xc::DefaultHandler {
public:
  World world;
  std::size_t roomLine = 0;
  std::vector<std::size_t> boxLines;

  void setDocumentLocator(const xc::Locator* const locator) override { _locator = locator; }

  // Reached because readText also registers the handler as lexical handler. Throwing here ends the
  // reading at the declaration itself.
  void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    throw Refused{line(), "a world file may not hold a document type declaration"};
  }

  void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                    const xc::Attributes& attributes) override {
    // The schema nests two levels; anything deeper is refused before it costs time.
    if (++_depth > WorldReader::MaxDepth) {
      refuse("the elements nest deeper than the " + std::to_string(WorldReader::MaxDepth) +
             " levels of the schema world.xsd");
    }
    // Set only while this call runs, because the parser owns the attributes; attribute() and all
    // that build on it must not be used outside startElement.
    _attributes = &attributes;
    const std::string element = text(localname);
    if (element == "world") {
      world.name = attribute("name");
    } else if (element == "room") {
      // Until this element has been read both sides are 0, and every station, box or pole would be
      // refused as lying outside the room.
      roomLine = line();
      world.width = roomSide("width");
      world.height = roomSide("height");
    } else if (element == "start") {
      // The file gives the heading in degrees and the World keeps radians: 90 becomes about
      // 1.5708. The position is not judged here, since boxes and poles may still follow.
      world.start = {number("x"), number("y"), number("heading", 0.0) * kPi / 180.0};
      _startLine = line();
    } else if (element == "station") {
      world.station = rectangle("the charging station");
      world.hasStation = true;
    } else if (element == "box") {
      countItem();
      world.boxes.push_back(rectangle("the box"));
      // Kept in step with world.boxes, so that boxLines[i] is the line of box i when endDocument
      // reports a clash.
      boxLines.push_back(line());
    } else if (element == "pole") {
      countItem();
      // The last three numbers are the colour a pole keeps when its attribute is missing or not of
      // the form colour() takes.
      World::Pole p{number("x"), number("y"), positive("radius", "the pole", 0.05), 220, 20, 20};
      colour(attribute("colour"), &p);
      // The whole circle has to fit, not just its centre: in a room 4 m wide, a pole at x = 3.97
      // with radius 0.05 reaches 4.02 and is refused.
      if (p.x - p.radius < 0 || p.y - p.radius < 0 || p.x + p.radius > world.width ||
          p.y + p.radius > world.height) {
        refuse(describe("the pole at", p.x, p.y) + " lies outside the room");
      }
      world.poles.push_back(p);
    }
    _attributes = nullptr;
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { --_depth; }

  void endDocument() override {
    // The start pose is checked once every box and pole is known.
    const World::Pose& s = world.start;
    const double r = World::RobotRadius;
    if (s.x < r || s.y < r || s.x > world.width - r || s.y > world.height - r) {
      throw Refused{_startLine, describe("the start pose", s.x, s.y) + " puts the robot (radius " +
                                    format(r) + " m) into a wall or outside the room"};
    }
    for (std::size_t i = 0; i < world.boxes.size(); ++i) {
      // A room with just one obstacle lets collides() tell which one is in the way. It needs the
      // real sides, since with width and height at 0 every position would count as a collision;
      // the walls themselves were already ruled out above.
      World one;
      one.width = world.width;
      one.height = world.height;
      one.boxes = {world.boxes[i]};
      if (one.collides(s.x, s.y, r)) {
        throw Refused{_startLine, describe("the start pose", s.x, s.y) + " lies inside the box on line " +
                                      std::to_string(boxLines[i])};
      }
    }
    for (const World::Pole& p : world.poles) {
      World one;
      one.width = world.width;
      one.height = world.height;
      one.poles = {p};
      if (one.collides(s.x, s.y, r)) {
        throw Refused{_startLine, describe("the start pose", s.x, s.y) + " lies inside " +
                                      describe("the pole at", p.x, p.y)};
      }
    }
  }

  void warning(const xc::SAXParseException&) override {}
  // The first fault ends the reading: going on after it is what let a hostile file take minutes.
  void error(const xc::SAXParseException& e) override {
    throw Refused{std::size_t(e.getLineNumber()),
                  "does not follow the schema world.xsd: " + text(e.getMessage())};
  }
  void fatalError(const xc::SAXParseException& e) override {
    throw Refused{std::size_t(e.getLineNumber()), "not well-formed XML: " + text(e.getMessage())};
  }

private:
  static std::string format(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  static std::string describe(const std::string& what, double x, double y) {
    return what + " (" + format(x) + ", " + format(y) + ")";
  }

  // The locator belongs to the parser and follows its position, so this is the line reached at the
  // moment of the call.
  std::size_t line() const { return _locator ? std::size_t(_locator->getLineNumber()) : 0; }
  [[noreturn]] void refuse(const std::string& what) const { throw Refused{line(), what}; }

  // Returns an empty string for an attribute that is absent as well as for one that is empty. The
  // transcoded name is released before text() runs, as the value does not depend on it.
  std::string attribute(const char* name) const {
    XMLCh* n = xc::XMLString::transcode(name);
    const XMLCh* v = _attributes->getValue(n);
    xc::XMLString::release(&n);
    return text(v);
  }

  // An absent or empty attribute gives the fallback instead of a fault. Infinity and NaN are
  // refused because strtod accepts them, and NaN would slip through every later range check, since
  // comparisons with it are false.
  double number(const char* name, double fallback = 0.0) const {
    const std::string v = attribute(name);
    if (v.empty()) {
      return fallback;
    }
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    if (end == v.c_str() || !std::isfinite(d)) {
      refuse("the attribute \"" + std::string(name) + "\" is not a finite number: \"" + v + "\"");
    }
    return d;
  }

  // With the default fallback of 0 a missing attribute is refused like a written 0, so a side
  // without a fallback of its own is in effect required.
  double positive(const char* name, const std::string& of, double fallback = 0.0) const {
    const double d = number(name, fallback);
    if (d < 0) {
      refuse(of + " has a negative " + name + " (" + format(d) + ")");
    }
    if (d == 0) {
      refuse(of + " has the " + name + " 0");
    }
    return d;
  }

  double roomSide(const char* name) const {
    const double d = positive(name, "the room");
    if (d > WorldReader::MaxRoomSide) {
      refuse("the room's " + std::string(name) + " (" + format(d) + " m) is larger than " +
             format(WorldReader::MaxRoomSide) + " m");
    }
    return d;
  }

  // Turns corner and size into two corners. Touching a wall is allowed: in a room 4 m wide, x =
  // 3.5 with width 0.5 ends at 4.0 and passes, while width 0.6 is refused.
  World::Rect rectangle(const std::string& what) const {
    const double x = number("x"), y = number("y");
    const double w = positive("width", what), h = positive("height", what);
    const World::Rect r{x, y, x + w, y + h};
    if (r.x0 < 0 || r.y0 < 0 || r.x1 > world.width || r.y1 > world.height) {
      refuse(what + " (" + format(x) + ", " + format(y) + ", " + format(w) + " × " + format(h) +
             ") lies outside the room (" + format(world.width) + " × " + format(world.height) + ")");
    }
    return r;
  }

  // Leaves the pole's colour alone unless the text is '#' and six more characters, two hex digits
  // per channel: "#1e90ff" gives 30, 144 and 255.
  void colour(const std::string& c, World::Pole* p) const {
    if (c.size() == 7 && c[0] == '#') {
      const unsigned long v = std::strtoul(c.c_str() + 1, nullptr, 16);
      p->r = static_cast<unsigned char>((v >> 16) & 0xff);
      p->g = static_cast<unsigned char>((v >> 8) & 0xff);
      p->b = static_cast<unsigned char>(v & 0xff);
    }
  }

  // Boxes and poles share one count, and it is raised before the item is read: after 600 boxes and
  // 400 poles the next item of either kind is refused.
  void countItem() {
    if (++_items > WorldReader::MaxItems) {
      refuse("more than " + std::to_string(WorldReader::MaxItems) + " boxes and poles");
    }
  }

  const xc::Locator* _locator = nullptr;
  const xc::Attributes* _attributes = nullptr;
  std::size_t _startLine = 0;
  int _items = 0;
  int _depth = 0;
};

// Asks the dynamic loader which file holds this very function, so the answer follows the library
// wherever it is installed. "/opt/x/lib/libw.so" gives "/opt/x/lib", which schemaFolder turns into
// "/opt/x/lib/../schema"; a path without a slash means the current folder.
std::string libraryFolder() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) && info.dli_fname) {
    std::string path(info.dli_fname);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  }
  return ".";
}

} // namespace

std::string WorldReader::schemaFolder() {
  {
    // The lock covers the test and the copy together, so another thread cannot change the folder
    // in between. It is let go before the library's own path is looked up.
    std::lock_guard<std::mutex> lock(folderMutex());
    if (!folderOverride().empty()) {
      return folderOverride();
    }
  }
  return libraryFolder() + "/../schema";
}

// An empty folder removes the override and brings back the one beside the library. Each readText
// asks anew, so a change counts from the next reading on.
void WorldReader::setSchemaFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(folderMutex());
  folderOverride() = folder;
}

World WorldReader::read(const std::string& file) {
  struct stat st;
  if (stat(file.c_str(), &st) != 0) {
    throw RovaloException(
        TYK_MESSAGE("tyk::rovalo::api2::WorldReader", "World file \"%1\": the file does not exist")
            .arg(file));
  }
  // Checked before opening, because opening a pipe could block and a folder has no content to
  // parse.
  if (!S_ISREG(st.st_mode)) {
    throw RovaloException("World file \"" + file + "\": not a file");
  }
  if (st.st_size > MaxFileBytes) {
    throw RovaloException("World file \"" + file + "\": larger than 1 MiB");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw RovaloException("World file \"" + file + "\": the file cannot be read");
  }
  std::ostringstream content;
  content << in.rdbuf();
  return readText(content.str(), file);
}

World WorldReader::readText(const std::string& content, const std::string& name) {
  setUpParser();
  const std::string schema = schemaFolder() + "/world.xsd";
  std::unique_ptr<xc::SAX2XMLReader> parser(xc::XMLReaderFactory::createXMLReader());
  parser->setFeature(xc::XMLUni::fgSAX2CoreNameSpaces, true);
  parser->setFeature(xc::XMLUni::fgSAX2CoreValidation, true);
  // Validation is unconditional: with the dynamic feature on, a document that names no grammar
  // would pass unchecked.
  parser->setFeature(xc::XMLUni::fgXercesDynamic, false);
  parser->setFeature(xc::XMLUni::fgXercesSchema, true);
  // Schema locations named inside the document are not followed; together with the cached grammar
  // below, only the world.xsd loaded here decides what is valid.
  parser->setFeature(xc::XMLUni::fgXercesLoadSchema, false);
  parser->setFeature(xc::XMLUni::fgXercesLoadExternalDTD, false);
  parser->setFeature(xc::XMLUni::fgXercesUseCachedGrammarInParse, true);
  xc::SecurityManager security;
  security.setEntityExpansionLimit(1000);
  parser->setProperty(xc::XMLUni::fgXercesSecurityManager, &security);
  Handler handler;
  // The handlers are registered before the grammar is loaded, so a fault in the schema arrives as
  // Refused too and is reported as an unreadable schema rather than as a fault of the world file.
  parser->setContentHandler(&handler);
  parser->setErrorHandler(&handler);
  parser->setLexicalHandler(&handler);
  const std::string unreadable = "World file \"" + name + "\": the schema \"" + schema + "\" cannot be read";
  struct stat st;
  try {
    // The last argument keeps the grammar in the parser's cache, where the parse below finds it.
    if (stat(schema.c_str(), &st) != 0 ||
        !parser->loadGrammar(schema.c_str(), xc::Grammar::SchemaGrammarType, true)) {
      throw RovaloException(unreadable);
    }
  } catch (const Refused& r) {
    throw RovaloException(unreadable + ": " + r.what);
  }
  // The source refers to the bytes of `content` without taking them over, so the string has to
  // live until parse returns.
  xc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(content.data()), content.size(),
                               name.c_str());
  try {
    parser->parse(source);
  } catch (const Refused& r) {
    throw RovaloException("World file \"" + name + "\"" + (r.line ? ", line " + std::to_string(r.line) : "") +
                          ": " + r.what);
  } catch (const xc::XMLException& e) {
    throw RovaloException("World file \"" + name + "\": " + text(e.getMessage()));
  }
  return handler.world;
}

} // namespace api2
} // namespace rovalo
} // namespace tyk
