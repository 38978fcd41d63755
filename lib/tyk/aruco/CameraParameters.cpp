/*
 * Reads, checks and writes camera calibrations as OpenCV YAML text. Reading goes from file to
 * text, then parseEntries splits the text into entries, readSide and readMatrix check and convert
 * the ones needed, and setParams brings them to the stored form. Each failed check ends in refuse,
 * which throws cv::Exception. A read fills a temporary set and assigns it last, so a failure
 * leaves the caller's set as it was. Writing starts from isValid and uses OpenCV's own
 * FileStorage.
 */
#include "tyk/aruco/CameraParameters.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>
#include <fstream>
#include <iterator>
#include <sstream>

namespace aruco {
namespace {

// A camera-parameter file is a few hundred bytes; anything far larger is not one.
const std::size_t maxTextSize = 1 << 20;
const int maxImageSide = 1 << 16;

// The file and line reported are those of this helper, so the function argument is what tells the
// caller's place. Being noreturn, it lets callers use a looked-up entry straight after the check.
// readFromXMLFile strips the same message prefix, so the two texts must stay equal.
[[noreturn]] void refuse(const std::string& message, const char* function) {
  throw cv::Exception(cv::Error::StsParseError, "camera parameters: " + message, function, __FILE__,
                      __LINE__);
}

// Four is left out because it is accepted only as input; setParams widens it to five before
// storing.
bool validDistortionCount(int count) { return count == 5 || count == 8 || count == 12 || count == 14; }

// Reads the elements as float, so the matrix must already be CV_32F.
bool allFinite(const cv::Mat& m) {
  for (int r = 0; r < m.rows; ++r) {
    const float* row = m.ptr<float>(r);
    for (int c = 0; c < m.cols; ++c) {
      if (!std::isfinite(row[c])) {
        return false;
      }
    }
  }
  return true;
}

const char* const readFunction = "aruco::CameraParameters::readFromString";

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    return std::string();
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A single quote character is too short to be a pair and stays as it is.
std::string unquoted(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

/// One top-level entry of a persistence text: a scalar, or a matrix with its fields.
struct Entry {
  std::string scalar;
  bool matrix = false;
  std::map<std::string, std::string> fields;
  std::string data;
  // True from a "[" until the line holding "]"; meanwhile each line is taken as list data.
  bool dataOpen = false;
  bool dataSeen = false;
};

/// Reads the YAML text that OpenCV's persistence writes, line by line: a "%YAML" directive, an
/// optional "---", top-level "key: value" lines and, below a "!!opencv-matrix" entry, its
/// indented "rows", "cols", "dt" and "data: [ ... ]" (which may run over several lines). Other
/// indented lines belong to entries that are not read and are skipped. Comments and empty
/// lines are skipped. Anything else is refused with the line's number.
std::map<std::string, Entry> parseEntries(const std::string& text) {
  std::map<std::string, Entry> entries;
  // Points into the map, whose elements keep their address when others are inserted.
  Entry* current = nullptr;
  std::size_t start = 0;
  int number = 0;
  bool directive = false;
  bool separatorAllowed = false;
  // Using <= also visits a last line that has no newline. At the end of the text start becomes
  // size + 1, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Files with CRLF line ends leave a carriage return, which trimmed would not remove.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const std::string content = trimmed(line);
    // Only blank lines may come before the directive; a comment there is refused.
    if (!directive) {
      if (content.empty()) {
        continue;
      }
      if (content.compare(0, 5, "%YAML") != 0) {
        refuse("the text is not an OpenCV persistence document in YAML", readFunction);
      }
      directive = true;
      separatorAllowed = true;
      continue;
    }
    // This comes before the comment and blank tests, so every line of an open list counts as data.
    // "[ 1., 2.," followed by "3. ]" is joined to "[ 1., 2., 3. ]".
    if (current && current->dataOpen) {
      current->data += ' ' + content;
      current->dataOpen = content.find(']') == std::string::npos;
      continue;
    }
    if (content.empty() || content[0] == '#') {
      continue;
    }
    if (separatorAllowed && content == "---") {
      separatorAllowed = false;
      continue;
    }
    // Any entry ends the chance for a separator, so "---" counts only once and only ahead of the
    // first entry.
    separatorAllowed = false;
    const std::size_t colon = content.find(':');
    // A line without a colon gets an empty key, which keyOk rejects. The split is at the first
    // colon, so a value may hold more of them.
    const std::string key = colon == std::string::npos ? std::string() : content.substr(0, colon);
    const bool keyOk =
        !key.empty() && key.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                              "0123456789_") == std::string::npos;
    const std::string value = colon == std::string::npos ? std::string() : trimmed(content.substr(colon + 1));
    // Indentation alone decides the level: text in the first column starts a new entry. The line
    // has a first character because content is not empty.
    if (line[0] != ' ' && line[0] != '\t') {
      if (!keyOk) {
        refuse("line " + std::to_string(number) + " is not an entry (\"name: value\")", readFunction);
      }
      if (entries.count(key)) {
        refuse("entry \"" + key + "\" appears twice", readFunction);
      }
      current = &entries[key];
      current->matrix = value == "!!opencv-matrix";
      current->scalar = current->matrix ? std::string() : value;
      continue;
    }
    // An indented line: a field of the matrix above, or part of an entry that is not read.
    if (!current || !current->matrix) {
      continue;
    }
    if (!keyOk) {
      refuse("line " + std::to_string(number) + " is not a matrix field", readFunction);
    }
    if (key == "data") {
      // readMatrix relies on the list starting with "[" as its first character.
      if (current->dataSeen || value.empty() || value[0] != '[') {
        refuse("line " + std::to_string(number) + ": the data of a matrix must be one list \"[ ... ]\"",
               readFunction);
      }
      current->dataSeen = true;
      current->data = value;
      current->dataOpen = value.find(']') == std::string::npos;
    } else {
      current->fields[key] = unquoted(value);
    }
  }
  if (!directive) {
    refuse("the text is not an OpenCV persistence document in YAML", readFunction);
  }
  // Together with the check above, this guarantees that stored data has a closing bracket for
  // readMatrix to find.
  if (current && current->dataOpen) {
    refuse("the data list of a matrix is not closed", readFunction);
  }
  return entries;
}

// Accepts a whole decimal integer only: "640" gives 640, while "640.0" fails because strtol stops
// at the point. The length limit keeps the digits within 64 bits, and errno catches overflow where
// long is narrower. It is cleared first because strtol does not reset it.
bool parseInt(const std::string& text, long& out) {
  if (text.empty() || text.size() > 18) {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  out = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && end == text.c_str() + text.size();
}

int readSide(const std::map<std::string, Entry>& entries, const char* name) {
  const auto found = entries.find(name);
  long value = 0;
  // The order matters: the entry may be looked at only once it is known to exist.
  if (found == entries.end() || found->second.matrix || !parseInt(found->second.scalar, value)) {
    refuse(std::string("entry \"") + name + "\" is missing or not an integer", readFunction);
  }
  // Compared as long, before the cast to int could cut the value.
  if (value <= 0 || value > maxImageSide) {
    refuse(std::string("entry \"") + name + "\" is out of range (1 to " + std::to_string(maxImageSide) + ")",
           readFunction);
  }
  return static_cast<int>(value);
}

/// A matrix entry, its shape checked before any value is stored, as 32-bit float.
cv::Mat readMatrix(const std::map<std::string, Entry>& entries, const char* name, bool distortion) {
  const std::string what = std::string("entry \"") + name + "\"";
  const auto found = entries.find(name);
  if (found == entries.end() || !found->second.matrix) {
    refuse(what + " is missing or not a matrix", readFunction);
  }
  const Entry& entry = found->second;
  long rows = 0;
  long cols = 0;
  // A missing field gives an empty string, which the checks below refuse.
  const auto field = [&entry](const char* key) {
    const auto it = entry.fields.find(key);
    return it == entry.fields.end() ? std::string() : it->second;
  };
  if (!parseInt(field("rows"), rows) || !parseInt(field("cols"), cols) || field("dt").empty() ||
      !entry.dataSeen) {
    refuse(what + " is not a matrix (rows, cols, dt and data needed)", readFunction);
  }
  const std::string type = field("dt");
  if (type != "f" && type != "d") {
    refuse(what + " has elements of type \"" + type + "\", not float or double", readFunction);
  }
  bool shapeOk;
  if (distortion) {
    // Both sides are bounded before they are multiplied, so rows * cols cannot overflow. A 1 x 6
    // matrix passes this line but fails the next, as six is no accepted count.
    shapeOk = (rows == 1 && cols >= 4 && cols <= 14) || (cols == 1 && rows >= 4 && rows <= 14);
    shapeOk = shapeOk && (rows * cols == 4 || validDistortionCount(static_cast<int>(rows * cols)));
  } else {
    shapeOk = rows == 3 && cols == 3;
  }
  if (!shapeOk) {
    refuse(what + (distortion ? " must hold 4, 5, 8, 12 or 14 coefficients in one row or column"
                              : " must be a 3 x 3 matrix"),
           readFunction);
  }
  // The list between the brackets, nothing after the closing one.
  const std::size_t close = entry.data.find(']');
  if (trimmed(entry.data.substr(close + 1)) != "") {
    refuse(what + " has text after its data list", readFunction);
  }
  // For "[ 1., 2. ]" the closing bracket is at 9, so the eight characters " 1., 2. " remain.
  const std::string list = entry.data.substr(1, close - 1);
  std::vector<float> values;
  std::size_t at = 0;
  // Stops at one value more than expected, enough to report "more" without storing an overlong
  // list. A trailing comma yields one last empty token, which is refused as not a number.
  while (at <= list.size() && values.size() <= static_cast<std::size_t>(rows * cols)) {
    std::size_t comma = list.find(',', at);
    if (comma == std::string::npos) {
      comma = list.size();
    }
    const std::string token = trimmed(list.substr(at, comma - at));
    at = comma + 1;
    // An empty list "[ ]" leaves with no values and is reported below as holding fewer.
    if (token.empty() && comma == list.size() && values.empty()) {
      break;
    }
    char* end = nullptr;
    const float value =
        type == "f" ? std::strtof(token.c_str(), &end) : static_cast<float>(std::strtod(token.c_str(), &end));
    // The whole token must be used up, so "1.5x" is refused.
    if (token.empty() || end != token.c_str() + token.size()) {
      refuse(what + " holds a value that is not a number", readFunction);
    }
    values.push_back(value);
  }
  if (values.size() != static_cast<std::size_t>(rows * cols)) {
    refuse(what + " holds " + (values.size() > static_cast<std::size_t>(rows * cols) ? "more" : "fewer") +
               " values than " + std::to_string(rows * cols),
           readFunction);
  }
  // The inner matrix only borrows the vector's memory; the clone owns its data and outlives this
  // function.
  const cv::Mat m = cv::Mat(static_cast<int>(rows), static_cast<int>(cols), CV_32F, values.data()).clone();
  // strtof and strtod accept "nan" and turn "1e999" into infinity, so the number test above does
  // not catch these.
  if (!allFinite(m)) {
    refuse(what + " holds a value that is not finite", readFunction);
  }
  return m;
}

} // namespace

CameraParameters::CameraParameters() : CamSize(-1, -1) {}

// Copying a cv::Mat shares its elements, so clone is needed to keep the two sets independent.
CameraParameters::CameraParameters(const CameraParameters& other)
    : CameraMatrix(other.CameraMatrix.clone()), Distorsion(other.Distorsion.clone()), CamSize(other.CamSize) {
}

CameraParameters& CameraParameters::operator=(const CameraParameters& other) {
  if (this != &other) {
    CameraMatrix = other.CameraMatrix.clone();
    Distorsion = other.Distorsion.clone();
    CamSize = other.CamSize;
  }
  return *this;
}

CameraParameters::~CameraParameters() = default;

// The type tests must precede allFinite, which reads elements as float. A column of coefficients
// or a row of four is not valid here; setParams turns both into an accepted row.
bool CameraParameters::isValid() const {
  return CameraMatrix.rows == 3 && CameraMatrix.cols == 3 && CameraMatrix.type() == CV_32FC1 &&
         Distorsion.rows == 1 && validDistortionCount(Distorsion.cols) && Distorsion.type() == CV_32FC1 &&
         CamSize.width > 0 && CamSize.height > 0 && allFinite(CameraMatrix) && allFinite(Distorsion);
}

// Converts into local matrices and assigns the members last, so a throw leaves the set unchanged.
// The size is stored as given; isValid is what tests it.
void CameraParameters::setParams(const cv::Mat& cameraMatrix, const cv::Mat& distortion,
                                 const cv::Size& size) {
  const char* function = "aruco::CameraParameters::setParams";
  if (cameraMatrix.rows != 3 || cameraMatrix.cols != 3 || cameraMatrix.channels() != 1) {
    refuse("the camera matrix must be 3 x 3", function);
  }
  const int count = static_cast<int>(distortion.total());
  if ((distortion.rows != 1 && distortion.cols != 1) || distortion.channels() != 1 ||
      (count != 4 && !validDistortionCount(count))) {
    refuse("the distortion must hold 4, 5, 8, 12 or 14 coefficients in one row or column", function);
  }
  cv::Mat k;
  cameraMatrix.convertTo(k, CV_32F);
  cv::Mat d;
  // Turns a column into a row, so 5 x 1 becomes 1 x 5.
  distortion.reshape(1, 1).convertTo(d, CV_32F);
  if (count == 4) {
    // The fifth coefficient is OpenCV's k3; at zero it leaves the four-coefficient model
    // unchanged.
    cv::hconcat(d, cv::Mat::zeros(1, 1, CV_32F), d);
  }
  CameraMatrix = k;
  Distorsion = d;
  CamSize = size;
}

void CameraParameters::readFromString(const std::string& text) {
  const char* function = "aruco::CameraParameters::readFromString";
  // The persistence reader stops at the first zero byte, as any C text would.
  const std::string content = text.substr(0, text.find('\0'));
  if (content.size() > maxTextSize) {
    refuse("the text is longer than " + std::to_string(maxTextSize) + " bytes", function);
  }
  const std::map<std::string, Entry> entries = parseEntries(content);
  // Everything is read into this local set, and *this is assigned only after the last check has
  // passed.
  CameraParameters read;
  read.CamSize.width = readSide(entries, "image_width");
  read.CamSize.height = readSide(entries, "image_height");
  read.setParams(readMatrix(entries, "camera_matrix", false),
                 readMatrix(entries, "distortion_coefficients", true), read.CamSize);
  *this = read;
}

void CameraParameters::readFromXMLFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    refuse("cannot open \"" + path + "\"", "aruco::CameraParameters::readFromXMLFile");
  }
  std::string text;
  char buffer[4096];
  // The last block is usually short: read then fails, but gcount still tells how much arrived. A
  // file of 5000 bytes comes as 4096 and then 904.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so an oversized file is given up at most one block past the limit.
    if (text.size() > maxTextSize) {
      refuse("\"" + path + "\" is longer than " + std::to_string(maxTextSize) + " bytes",
             "aruco::CameraParameters::readFromXMLFile");
    }
  }
  try {
    readFromString(text);
  } catch (const cv::Exception& e) {
    // refuse adds this prefix again, so it is removed here to appear once, ahead of the path.
    const std::string prefix = "camera parameters: ";
    const std::string reason =
        e.err.compare(0, prefix.size(), prefix) == 0 ? e.err.substr(prefix.size()) : e.err;
    refuse("\"" + path + "\": " + reason, "aruco::CameraParameters::readFromXMLFile");
  }
}

std::string CameraParameters::toString() const {
  if (!isValid()) {
    refuse("an invalid parameter set cannot be written", "aruco::CameraParameters::toString");
  }
  // With MEMORY nothing is written to disk; releaseAndGetString hands back the text. The entry
  // names below must match those readFromString looks up.
  cv::FileStorage fs(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_YAML);
  fs << "image_width" << CamSize.width;
  fs << "image_height" << CamSize.height;
  fs << "camera_matrix" << CameraMatrix;
  fs << "distortion_coefficients" << Distorsion;
  return fs.releaseAndGetString();
}

void CameraParameters::saveToFile(const std::string& path) const {
  // The text is built before the file is opened, so an invalid set throws before truncation
  // empties an existing file.
  const std::string text = toString();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test below also sees write errors that only appear then.
  out.close();
  if (!out) {
    refuse("cannot write \"" + path + "\"", "aruco::CameraParameters::saveToFile");
  }
}

CameraParameters CameraParameters::getDummyInitialCameraParams(const cv::Size& size) {
  cv::Mat k = cv::Mat::eye(3, 3, CV_32F);
  k.at<float>(0, 0) = 500.0f;
  k.at<float>(1, 1) = 500.0f;
  // Integer division: widths 640 and 641 both give 320. The set returned is valid only if both
  // sides of the size are positive.
  k.at<float>(0, 2) = static_cast<float>(size.width / 2);
  k.at<float>(1, 2) = static_cast<float>(size.height / 2);
  CameraParameters params;
  params.setParams(k, cv::Mat::zeros(1, 5, CV_32F), size);
  return params;
}

} // namespace aruco
