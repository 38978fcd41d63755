#ifndef TYK_ARUCO_CAMERAPARAMETERS_H
#define TYK_ARUCO_CAMERAPARAMETERS_H

#include <string>

#include <opencv2/core.hpp>

namespace aruco {

/// The intrinsic calibration of a camera: its 3 x 3 camera matrix, its distortion coefficients (a
/// row of 5, or of 8, 12 or 14 for OpenCV's wider models) and the image size it was made for,
/// all in 32-bit float.
///
/// Copies are deep, so a value held by one owner never changes under another.
class CameraParameters {
public:
  /// An invalid parameter set: empty matrices, size (-1, -1).
  CameraParameters();
  CameraParameters(const CameraParameters& other);
  CameraParameters& operator=(const CameraParameters& other);
  ~CameraParameters();

  /// A 3 x 3 camera matrix, a row of 5, 8, 12 or 14 distortion coefficients, a positive size and
  /// finite values.
  bool isValid() const;

  /// Takes the matrices (converted to 32-bit float; a distortion of 4 coefficients gains a zero
  /// fifth) and the size. Throws cv::Exception for other shapes.
  void setParams(const cv::Mat& cameraMatrix, const cv::Mat& distortion, const cv::Size& size);

  /// Reads a camera-parameter file (an OpenCV persistence document in YAML with the entries
  /// "image_width", "image_height", "camera_matrix" and "distortion_coefficients"). Throws
  /// cv::Exception naming the file or the entry that is wrong; this set is then unchanged.
  void readFromXMLFile(const std::string& path);
  /// The same from the text of such a file.
  void readFromString(const std::string& text);

  /// The text of a camera-parameter file for this set. Throws cv::Exception when it is invalid.
  std::string toString() const;
  /// Writes that text to a file. Throws cv::Exception when it is invalid or cannot be written.
  void saveToFile(const std::string& path) const;

  /// Stand-by parameters for a camera of unknown calibration: fx = fy = 500, the principal point
  /// at the integer halves of the size, no distortion.
  static CameraParameters getDummyInitialCameraParams(const cv::Size& size);

  cv::Mat CameraMatrix;
  cv::Mat Distorsion;
  cv::Size CamSize;
};

} // namespace aruco

#endif
