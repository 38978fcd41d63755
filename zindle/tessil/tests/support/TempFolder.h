/*
 * Gives a test a folder of its own for as long as the object lives, and reads files back byte for
 * byte.
 */
#ifndef TESSIL_TESTS_TESSIL_TEST_TEMPFOLDER_H
#define TESSIL_TESTS_TESSIL_TEST_TEMPFOLDER_H

#include <boost/filesystem.hpp>

#include <fstream>
#include <iterator>
#include <string>

namespace tessiltest {

/// A fresh folder below the system's temporary folder, removed afterwards.
class TempFolder {
public:
  TempFolder()
      : path(boost::filesystem::temp_directory_path() /
             boost::filesystem::unique_path("tessiltest-%%%%-%%%%-%%%%")) {
    boost::filesystem::create_directories(path);
  }
  ~TempFolder() {
    // Passing an error code keeps filesystem errors from throwing out of the destructor; a folder
    // that cannot be removed simply stays behind.
    boost::system::error_code ignored;
    boost::filesystem::remove_all(path, ignored);
  }

  static std::string read(const boost::filesystem::path& file) {
    std::ifstream in(file.string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  const boost::filesystem::path path;
};

} // namespace tessiltest

#endif
