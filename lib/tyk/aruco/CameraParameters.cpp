#include "tyk/aruco/CameraParameters.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace aruco {
namespace {

// A camera-parameter file is a few hundred bytes; anything far larger is not one.
const std::size_t maxTextSize = 1 << 20;
const int maxImageSide = 1 << 16;

[[noreturn]] void refuse(const std::string& message, const char* function) {
  throw cv::Exception(cv::Error::StsParseError, "camera parameters: " + message, function, __FILE__,
                      __LINE__);
}

bool validDistortionCount(int count) { return count == 5 || count == 8 || count == 12 || count == 14; }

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

int readSide(const cv::FileStorage& fs, const char* name) {
  const cv::FileNode node = fs[name];
  if (node.empty() || !node.isInt()) {
    refuse(std::string("entry \"") + name + "\" is missing or not an integer",
           "aruco::CameraParameters::readFromString");
  }
  const int value = static_cast<int>(node);
  if (value <= 0 || value > maxImageSide) {
    refuse(std::string("entry \"") + name + "\" is out of range (1 to " + std::to_string(maxImageSide) + ")",
           "aruco::CameraParameters::readFromString");
  }
  return value;
}

/// Reads a matrix entry after checking its declared shape and element count, so that a
/// declared size never reaches an allocation before it is known to be small and complete.
cv::Mat readMatrix(const cv::FileStorage& fs, const char* name, bool distortion) {
  const std::string what = std::string("entry \"") + name + "\"";
  const char* function = "aruco::CameraParameters::readFromString";
  const cv::FileNode node = fs[name];
  if (node.empty() || !node.isMap()) {
    refuse(what + " is missing or not a matrix", function);
  }
  const cv::FileNode rowsNode = node["rows"];
  const cv::FileNode colsNode = node["cols"];
  const cv::FileNode typeNode = node["dt"];
  const cv::FileNode dataNode = node["data"];
  if (!rowsNode.isInt() || !colsNode.isInt() || !typeNode.isString() || !dataNode.isSeq()) {
    refuse(what + " is not a matrix (rows, cols, dt and data needed)", function);
  }
  const int rows = static_cast<int>(rowsNode);
  const int cols = static_cast<int>(colsNode);
  const std::string type = static_cast<std::string>(typeNode);
  if (type != "f" && type != "d") {
    refuse(what + " has elements of type \"" + type + "\", not float or double", function);
  }
  bool shapeOk;
  if (distortion) {
    shapeOk = (rows == 1 && cols >= 4 && cols <= 14) || (cols == 1 && rows >= 4 && rows <= 14);
    shapeOk = shapeOk && (rows * cols == 4 || validDistortionCount(rows * cols));
  } else {
    shapeOk = rows == 3 && cols == 3;
  }
  if (!shapeOk) {
    refuse(what + (distortion ? " must hold 4, 5, 8, 12 or 14 coefficients in one row or column"
                              : " must be a 3 x 3 matrix"),
           function);
  }
  if (dataNode.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {
    refuse(what + " holds " + std::to_string(dataNode.size()) + " values instead of " +
               std::to_string(rows * cols),
           function);
  }
  for (cv::FileNodeIterator it = dataNode.begin(); it != dataNode.end(); ++it) {
    if (!(*it).isReal() && !(*it).isInt()) {
      refuse(what + " holds a value that is not a number", function);
    }
  }
  cv::Mat m;
  node >> m;
  if (m.rows != rows || m.cols != cols || m.channels() != 1) {
    refuse(what + " could not be read as a matrix", function);
  }
  cv::Mat f;
  m.convertTo(f, CV_32F);
  if (!allFinite(f)) {
    refuse(what + " holds a value that is not finite", function);
  }
  return f;
}

} // namespace

CameraParameters::CameraParameters() : CamSize(-1, -1) {}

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

bool CameraParameters::isValid() const {
  return CameraMatrix.rows == 3 && CameraMatrix.cols == 3 && CameraMatrix.type() == CV_32FC1 &&
         Distorsion.rows == 1 && validDistortionCount(Distorsion.cols) && Distorsion.type() == CV_32FC1 &&
         CamSize.width > 0 && CamSize.height > 0 && allFinite(CameraMatrix) && allFinite(Distorsion);
}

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
  distortion.reshape(1, 1).convertTo(d, CV_32F);
  if (count == 4) {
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
  if (content.compare(0, 5, "%YAML") != 0) {
    refuse("the text is not an OpenCV persistence document in YAML", function);
  }
  CameraParameters read;
  try {
    cv::FileStorage fs(content,
                       cv::FileStorage::READ | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_YAML);
    if (!fs.isOpened()) {
      refuse("the text is not an OpenCV persistence document in YAML", function);
    }
    read.CamSize.width = readSide(fs, "image_width");
    read.CamSize.height = readSide(fs, "image_height");
    read.setParams(readMatrix(fs, "camera_matrix", false), readMatrix(fs, "distortion_coefficients", true),
                   read.CamSize);
  } catch (const cv::Exception&) {
    throw;
  } catch (const std::exception& e) {
    // OpenCV's YAML parser gives up on some malformed texts with a standard exception.
    refuse(std::string("the text is not a readable YAML document (") + e.what() + ")", function);
  }
  *this = read;
}

void CameraParameters::readFromXMLFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    refuse("cannot open \"" + path + "\"", "aruco::CameraParameters::readFromXMLFile");
  }
  std::string text;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxTextSize) {
      refuse("\"" + path + "\" is longer than " + std::to_string(maxTextSize) + " bytes",
             "aruco::CameraParameters::readFromXMLFile");
    }
  }
  try {
    readFromString(text);
  } catch (const cv::Exception& e) {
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
  cv::FileStorage fs(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_YAML);
  fs << "image_width" << CamSize.width;
  fs << "image_height" << CamSize.height;
  fs << "camera_matrix" << CameraMatrix;
  fs << "distortion_coefficients" << Distorsion;
  return fs.releaseAndGetString();
}

void CameraParameters::saveToFile(const std::string& path) const {
  const std::string text = toString();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    refuse("cannot write \"" + path + "\"", "aruco::CameraParameters::saveToFile");
  }
}

CameraParameters CameraParameters::getDummyInitialCameraParams(const cv::Size& size) {
  cv::Mat k = cv::Mat::eye(3, 3, CV_32F);
  k.at<float>(0, 0) = 500.0f;
  k.at<float>(1, 1) = 500.0f;
  k.at<float>(0, 2) = static_cast<float>(size.width / 2);
  k.at<float>(1, 2) = static_cast<float>(size.height / 2);
  CameraParameters params;
  params.setParams(k, cv::Mat::zeros(1, 5, CV_32F), size);
  return params;
}

} // namespace aruco
