#ifndef MORLIN_GEN_BUILD_DESCRIPTIONSCAN_H
#define MORLIN_GEN_BUILD_DESCRIPTIONSCAN_H

#include <functional>
#include <string>

#include <boost/filesystem/path.hpp>

namespace morlin {
namespace gen {
namespace build {

/// Walks a folder tree depth first in the order the file system lists it and hands every regular
/// file to `handle`. A folder is entered once however many links lead to it, so link loops end;
/// a folder that cannot be read is logged and passed over. An exception that `handle` throws is
/// logged at Error as `errorPrefix` and its text, and the walk goes on. A missing folder, or one
/// that is no folder, gives nothing.
void scanDescriptionFolder(const boost::filesystem::path& folder,
                           const std::function<void(const boost::filesystem::path&)>& handle,
                           const std::string& errorPrefix);

} // namespace build
} // namespace gen
} // namespace morlin

#endif
