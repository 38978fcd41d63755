/*
 * Checks how camera parameters are read from text and files, written back, copied and validated.
 * Most inputs start from openCvText, which lets OpenCV's own writer produce a good text, and
 * replaced then damages or rearranges a spot in it. Three parameterised suites run over tables:
 * texts that must load, texts that must be refused with a telling message, and other layouts that
 * must give the same values. Where whole sets are compared, toString often serves as the
 * yardstick. Single tests cover defaults, files, deep copies and setParams.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tyk/aruco/CameraParameters.h"

namespace {

/// A camera-parameter text as OpenCV's calibration programs write it.
std::string openCvText(int width, int height, const cv::Mat& camera, const cv::Mat& distortion) {
  // With MEMORY the name is no file: nothing goes to disk, and releaseAndGetString hands over the
  // finished text.
  cv::FileStorage fs(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_YAML);
  // This entry and avg_reprojection_error are extras that the reader has to pass over.
  fs << "calibration_time"
     << "now";
  fs << "image_width" << width << "image_height" << height;
  fs << "camera_matrix" << camera << "distortion_coefficients" << distortion;
  fs << "avg_reprojection_error" << 0.2;
  return fs.releaseAndGetString();
}

// The values are exact in binary, so converting them between double and float loses nothing and
// tests can compare them strictly.
cv::Mat cameraMatrix(int depth) {
  cv::Mat k = (cv::Mat_<double>(3, 3) << 801.5, 0, 322.25, 0, 799.75, 238.5, 0, 0, 1);
  cv::Mat out;
  k.convertTo(out, depth);
  return out;
}

// The process id keeps test runs that share the temporary folder from overwriting each other's
// files.
std::string tempPath(const std::string& name) {
  return ::testing::TempDir() + "/aruco_" + std::to_string(::getpid()) + "_" + name;
}

TEST(CameraParameters, DefaultIsInvalid) {
  const aruco::CameraParameters p;
  EXPECT_FALSE(p.isValid());
  EXPECT_EQ(p.CamSize, cv::Size(-1, -1));
}

TEST(CameraParameters, StandByParametersFollowTheImageSize) {
  const aruco::CameraParameters p = aruco::CameraParameters::getDummyInitialCameraParams(cv::Size(641, 481));
  ASSERT_TRUE(p.isValid());
  EXPECT_EQ(p.CameraMatrix.type(), CV_32FC1);
  EXPECT_EQ(p.Distorsion.size(), cv::Size(5, 1));
  EXPECT_EQ(p.Distorsion.type(), CV_32FC1);
  EXPECT_EQ(cv::countNonZero(p.Distorsion), 0);
  // The odd size pins down the centre: 641 x 481 must give exactly 320 and 240, as the norm below
  // leaves no room for 320.5.
  const cv::Matx33f expected(500, 0, 320, 0, 500, 240, 0, 0, 1);
  EXPECT_EQ(cv::norm(cv::Mat(expected), p.CameraMatrix, cv::NORM_INF), 0.0);
  EXPECT_EQ(p.CamSize, cv::Size(641, 481));
}

// One distortion form to read. depth applies to the camera matrix, while distortion carries its
// own type; expectedCount is the length after reading, which is 5 even when four values are given.
struct TextCase {
  std::string name;
  int depth;
  cv::Mat distortion;
  int expectedCount;
};

class ReadsOpenCvText : public ::testing::TestWithParam<TextCase> {};

// Compares the set with the given values, then sends it through text once more. The zero norms
// demand that toString writes enough digits to restore each float exactly.
TEST_P(ReadsOpenCvText, AsFloatAndWritesTheSameValuesBack) {
  const TextCase& c = GetParam();
  aruco::CameraParameters p;
  p.readFromString(openCvText(640, 480, cameraMatrix(c.depth), c.distortion));
  ASSERT_TRUE(p.isValid());
  EXPECT_EQ(p.CamSize, cv::Size(640, 480));
  EXPECT_EQ(p.CameraMatrix.type(), CV_32FC1);
  EXPECT_FLOAT_EQ(p.CameraMatrix.at<float>(0, 2), 322.25f);
  EXPECT_EQ(p.Distorsion.size(), cv::Size(c.expectedCount, 1));
  cv::Mat given;
  // A column becomes a row here, so 5 x 1 input is compared like 1 x 5. The loop runs over the
  // given values: for Double4 that is four of the five stored ones.
  c.distortion.reshape(1, 1).convertTo(given, CV_32F);
  for (int i = 0; i < given.cols; ++i) {
    EXPECT_FLOAT_EQ(p.Distorsion.at<float>(0, i), given.at<float>(0, i));
  }
  aruco::CameraParameters again;
  again.readFromString(p.toString());
  EXPECT_EQ(again.CamSize, p.CamSize);
  EXPECT_EQ(cv::norm(again.CameraMatrix, p.CameraMatrix, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(again.Distorsion, p.Distorsion, cv::NORM_INF), 0.0);
  EXPECT_EQ(again.toString(), p.toString());
}

std::vector<TextCase> textCases() {
  // These are the coefficient counts OpenCV's camera model knows: 4, 5, 8, 12 and 14. Rows and
  // columns are mixed so that the reader cannot depend on the orientation.
  return {{"Float5", CV_32F, (cv::Mat_<float>(1, 5) << 0.1f, -0.2f, 0.001f, 0.002f, 0.05f), 5},
          {"Double5", CV_64F, (cv::Mat_<double>(5, 1) << 0.1, -0.2, 0.001, 0.002, 0.05), 5},
          {"Double4", CV_64F, (cv::Mat_<double>(1, 4) << 0.1, -0.2, 0.001, 0.002), 5},
          {"Double8", CV_64F, cv::Mat(8, 1, CV_64F, cv::Scalar(0.01)), 8},
          {"Double12", CV_64F, cv::Mat(1, 12, CV_64F, cv::Scalar(0.02)), 12},
          {"Double14", CV_64F, cv::Mat(14, 1, CV_64F, cv::Scalar(-0.03)), 14}};
}

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Forms, ReadsOpenCvText, ::testing::ValuesIn(textCases()),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(CameraParameters, WrittenTextIsOneFixedForm) {
  const aruco::CameraParameters p = aruco::CameraParameters::getDummyInitialCameraParams(cv::Size(640, 480));
  const std::string text = p.toString();
  EXPECT_EQ(text.compare(0, 9, "%YAML:1.0"), 0) << text;
  for (const char* entry : {"image_width: 640", "image_height: 480", "camera_matrix: !!opencv-matrix",
                            "distortion_coefficients: !!opencv-matrix", "dt: f"}) {
    EXPECT_NE(text.find(entry), std::string::npos) << entry << " in\n" << text;
  }
}

// A text to refuse. named is searched for in the exception's message, so rewording the reader's
// messages can break a case.
struct BadCase {
  std::string name;
  std::string text;
  std::string named; // a part of the message
};

// Changes the first occurrence only. The camera matrix comes before the distortion, so "rows: 3"
// or "dt: d" hits the camera. An absent search string is reported, as the case would otherwise run
// on an undamaged text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::vector<BadCase> badCases() {
  const std::string good = openCvText(640, 480, cameraMatrix(CV_64F), cv::Mat::zeros(1, 5, CV_64F));
  // CameraNaN, CameraText and CameraShortData look for 801.5 in the exact form OpenCV writes it,
  // so changing that value in cameraMatrix means changing them too. "0. ]" finds the distortion
  // list, because the camera's list ends in 1. CameraHuge asks for 100000 x 100000 elements, more
  // than a 32-bit count can hold. CameraShortData leaves eight numbers for a 3 x 3 matrix.
  return {
      {"Empty", "", "not an OpenCV persistence"},
      {"PlainText", "image_width: 640\n", "not an OpenCV persistence"},
      {"Xml", "<?xml version=\"1.0\"?>\n<opencv_storage>\n</opencv_storage>\n", "not an OpenCV persistence"},
      {"NoWidth", replaced(good, "image_width", "image_wide"), "image_width"},
      {"TextHeight", replaced(good, "image_height: 480", "image_height: tall"), "image_height"},
      {"ZeroWidth", replaced(good, "image_width: 640", "image_width: 0"), "image_width"},
      {"NegativeHeight", replaced(good, "image_height: 480", "image_height: -480"), "image_height"},
      {"HugeWidth", replaced(good, "image_width: 640", "image_width: 2000000000"), "image_width"},
      {"NoCamera", replaced(good, "camera_matrix", "kamera_matrix"), "camera_matrix"},
      {"CameraNotMatrix",
       replaced(good, "camera_matrix: !!opencv-matrix", "camera_matrix: 3\nx: !!opencv-matrix"),
       "camera_matrix"},
      {"CameraTwoRows", replaced(good, "rows: 3", "rows: 2"), "camera_matrix"},
      {"CameraHuge", replaced(replaced(good, "rows: 3", "rows: 100000"), "cols: 3", "cols: 100000"),
       "camera_matrix"},
      {"CameraIntegers", replaced(good, "dt: d", "dt: i"), "camera_matrix"},
      {"CameraNaN", replaced(good, "8.0150000000000000e+02", ".nan"), "camera_matrix"},
      {"CameraText", replaced(good, "8.0150000000000000e+02", "eight"), "camera_matrix"},
      {"CameraShortData", replaced(good, "8.0150000000000000e+02,", ""), "camera_matrix"},
      {"NoDistortion", replaced(good, "distortion_coefficients", "distortion"), "distortion_coefficients"},
      {"DistortionSix", replaced(good, "cols: 5", "cols: 6"), "distortion_coefficients"},
      {"DistortionHuge", replaced(good, "cols: 5", "cols: 2000000000"), "distortion_coefficients"},
      {"BrokenYaml", good.substr(0, good.size() / 2) + "\n  - [", ""},
      {"TwoWidths", good + "image_width: 320\n", "image_width\" appears twice"},
      {"UnclosedData", good.substr(0, good.rfind(']')), "not closed"},
      {"TextAfterData", replaced(good, "0. ]", "0. ] 7"), "distortion_coefficients"},
      {"TrailingComma", replaced(good, "0. ]", "0., ]"), "distortion_coefficients"},
      {"MoreValues", replaced(good, "0. ]", "0., 0. ]"), "distortion_coefficients"},
      {"DashLines", replaced(good, "---\n", "---%YAML:1.0\n--\n-\n"), "line 2"},
      {"SecondDataList", replaced(good, "   dt: d\n", "   dt: d\n   data: [ 1 ]\n"), "one list"},
  };
}

class RefusesBadText : public ::testing::TestWithParam<BadCase> {};

// The set starts at 320 x 240 while the texts built from good mostly say 640 x 480, so a reader
// that stored the size before meeting the error would show up in CamSize.
TEST_P(RefusesBadText, WithAMessageAndLeavesTheSetAsItWas) {
  const BadCase& c = GetParam();
  aruco::CameraParameters p = aruco::CameraParameters::getDummyInitialCameraParams(cv::Size(320, 240));
  try {
    p.readFromString(c.text);
    FAIL() << "accepted:\n" << c.text;
  } catch (const cv::Exception& e) {
    EXPECT_NE(e.err.find(c.named), std::string::npos) << e.err;
  }
  EXPECT_TRUE(p.isValid());
  EXPECT_EQ(p.CamSize, cv::Size(320, 240));
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusesBadText, ::testing::ValuesIn(badCases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

struct FormCase {
  std::string name;
  std::string text;
};

class ReadsOtherLayouts : public ::testing::TestWithParam<FormCase> {};

// Comparing through toString makes the image size and both matrices count at once.
TEST_P(ReadsOtherLayouts, WithTheSameValues) {
  const std::string good = openCvText(640, 480, cameraMatrix(CV_64F), cv::Mat::zeros(1, 5, CV_64F));
  aruco::CameraParameters expected;
  expected.readFromString(good);
  aruco::CameraParameters p;
  p.readFromString(GetParam().text);
  EXPECT_EQ(p.toString(), expected.toString());
}

std::vector<FormCase> formCases() {
  const std::string good = openCvText(640, 480, cameraMatrix(CV_64F), cv::Mat::zeros(1, 5, CV_64F));
  std::string crlf;
  for (char c : good) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  // OneLineData is written by hand: numbers without decimal points, a quoted dt, a list broken
  // over several lines and the distortion as a column must still equal the generated text with its
  // 1 x 5 row.
  return {
      {"WindowsLineEnds", crlf},
      {"NoSeparator", replaced(good, "---\n", "")},
      {"Comments", replaced(good, "image_width", "# written by a calibration\n\nimage_width")},
      {"NestedExtras", good + "grid:\n   - [ 1, 2 ]\n   - { a: 3 }\nboard_width: 9\n"},
      {"OneLineData",
       "%YAML:1.0\nimage_width: 640\nimage_height: 480\ncamera_matrix: !!opencv-matrix\n  rows: 3\n"
       "  cols: 3\n  dt: d\n  data: [801.5, 0, 322.25, 0, 799.75, 238.5, 0, 0, 1]\n"
       "distortion_coefficients: !!opencv-matrix\n  rows: 5\n  cols: 1\n  dt: \"d\"\n"
       "  data: [ 0, 0,\n 0,\n 0, 0 ]\n"},
  };
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReadsOtherLayouts, ::testing::ValuesIn(formCases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

TEST(CameraParameters, TextEndsAtTheFirstZeroByte) {
  std::string text = openCvText(640, 480, cameraMatrix(CV_64F), cv::Mat::zeros(1, 5, CV_64F));
  // The length 11 is needed: the literal starts with a zero byte, and without the count the added
  // string would be empty. The open bracket would be broken YAML if it were read.
  text += std::string("\0garbage: [", 11);
  aruco::CameraParameters p;
  p.readFromString(text);
  EXPECT_TRUE(p.isValid());
}

TEST(CameraParameters, FilesAreReadAndWritten) {
  const std::string path = tempPath("camera.yml");
  {
    // The inner block closes the stream, so the text has left its buffer before the file is read.
    std::ofstream out(path);
    out << openCvText(1280, 720, cameraMatrix(CV_64F), cv::Mat::zeros(1, 5, CV_64F));
  }
  aruco::CameraParameters p;
  p.readFromXMLFile(path);
  EXPECT_EQ(p.CamSize, cv::Size(1280, 720));
  const std::string copy = tempPath("copy.yml");
  p.saveToFile(copy);
  aruco::CameraParameters q;
  q.readFromXMLFile(copy);
  EXPECT_EQ(q.toString(), p.toString());
  std::remove(path.c_str());
  std::remove(copy.c_str());
}

TEST(CameraParameters, FileErrorsNameTheFile) {
  aruco::CameraParameters p;
  const std::string missing = tempPath("missing.yml");
  try {
    p.readFromXMLFile(missing);
    FAIL();
  } catch (const cv::Exception& e) {
    EXPECT_NE(e.err.find(missing), std::string::npos) << e.err;
  }
  const std::string bad = tempPath("bad.yml");
  {
    std::ofstream out(bad);
    // The text is good up to the missing height, so the message has to name both the file and the
    // entry.
    out << "%YAML:1.0\n---\nimage_width: 5\n";
  }
  try {
    p.readFromXMLFile(bad);
    FAIL();
  } catch (const cv::Exception& e) {
    EXPECT_NE(e.err.find(bad), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("image_height"), std::string::npos) << e.err;
  }
  std::remove(bad.c_str());
  // A folder where the file should go: cannot be written, whoever runs the test.
  EXPECT_THROW(
      aruco::CameraParameters::getDummyInitialCameraParams(cv::Size(4, 4)).saveToFile(::testing::TempDir()),
      cv::Exception);
  EXPECT_THROW(aruco::CameraParameters().toString(), cv::Exception);
}

TEST(CameraParameters, CopiesAreDeep) {
  aruco::CameraParameters a = aruco::CameraParameters::getDummyInitialCameraParams(cv::Size(640, 480));
  const aruco::CameraParameters b = a;
  aruco::CameraParameters c;
  c = a;
  // Copies of a cv::Mat share their data, so plain member copies would let this write show in b
  // and c. b covers the copy constructor and c the assignment.
  a.CameraMatrix.at<float>(0, 0) = 1.0f;
  EXPECT_EQ(b.CameraMatrix.at<float>(0, 0), 500.0f);
  EXPECT_EQ(c.CameraMatrix.at<float>(0, 0), 500.0f);
}

TEST(CameraParameters, SetParamsRefusesOtherShapesAndValidityChecksValues) {
  aruco::CameraParameters p;
  // Refused in turn: a camera matrix that is not 3 x 3, a distortion of six values, and one spread
  // over two rows.
  EXPECT_THROW(p.setParams(cv::Mat::eye(2, 3, CV_32F), cv::Mat::zeros(1, 5, CV_32F), cv::Size(4, 4)),
               cv::Exception);
  EXPECT_THROW(p.setParams(cv::Mat::eye(3, 3, CV_32F), cv::Mat::zeros(1, 6, CV_32F), cv::Size(4, 4)),
               cv::Exception);
  EXPECT_THROW(p.setParams(cv::Mat::eye(3, 3, CV_32F), cv::Mat::zeros(2, 5, CV_32F), cv::Size(4, 4)),
               cv::Exception);
  EXPECT_FALSE(p.isValid());
  // A width of 0 passes setParams and is left for isValid to report, unlike a wrong shape, which
  // throws at once.
  p.setParams(cv::Mat::eye(3, 3, CV_64F), cv::Mat::zeros(1, 5, CV_32F), cv::Size(0, 4));
  EXPECT_FALSE(p.isValid());
  p.setParams(cv::Mat::eye(3, 3, CV_64F), cv::Mat::zeros(1, 5, CV_32F), cv::Size(4, 4));
  EXPECT_TRUE(p.isValid());
  // Writing into the public matrix bypasses setParams, so isValid has to look at the current
  // values on each call. at<float> relies on the CV_64F input being kept as float.
  p.CameraMatrix.at<float>(1, 1) = std::nanf("");
  EXPECT_FALSE(p.isValid());
}

} // namespace
