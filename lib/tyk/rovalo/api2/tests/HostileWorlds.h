#ifndef TYK_ROVALO_API2_TESTS_HOSTILEWORLDS_H
#define TYK_ROVALO_API2_TESTS_HOSTILEWORLDS_H

#include <string>
#include <vector>

namespace api2test {

/// A world file shaped to cost a reader time: a valid room and start pose followed by a shape of
/// about `bytes` bytes.
struct HostileWorld {
  const char* name;
  std::string content;
  /// What the reason of the refusal holds; empty for a file that is read.
  std::string reason;
};

inline std::string hostileHead() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<world name=\"Hostile\">\n"
         "  <room width=\"4\" height=\"3\"/>\n  <start x=\"0.5\" y=\"0.5\"/>\n";
}

inline std::string repeated(const std::string& piece, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + piece.size());
  while (out.size() < bytes) {
    out += piece;
  }
  return out;
}

/// The shapes, each of about `bytes` bytes (keep it under the reader's size limit).
inline std::vector<HostileWorld> hostileWorlds(std::size_t bytes) {
  const std::string head = hostileHead();
  std::vector<HostileWorld> worlds;
  {
    // Unknown elements nested as deep as the size allows.
    const std::size_t levels = bytes / 7;
    worlds.push_back({"DeepNesting",
                      head + repeated("<x>", levels * 3) + repeated("</x>", levels * 4) + "</world>\n",
                      "line 5"});
  }
  {
    // Elements the schema knows, nested in each other.
    const std::size_t levels = bytes / 36;
    worlds.push_back({"DeepKnownElements",
                      "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"4\" height=\"3\">" +
                          repeated("<room width=\"4\" height=\"3\">", levels * 29) +
                          repeated("</room>", levels * 7) + "</room>\n</world>\n",
                      "line 3"});
  }
  worlds.push_back({"WideUnknownSiblings", head + repeated("<x/>\n", bytes) + "</world>\n", "line 5"});
  worlds.push_back({"WidePoles", head + repeated("<pole x=\"2\" y=\"2\"/>\n", bytes) + "</world>\n",
                    "more than 1000 boxes and poles"});
  worlds.push_back({"LongName", head + "<" + repeated("n", bytes) + "/>\n</world>\n", "line 5"});
  {
    std::string attributes;
    for (std::size_t i = 0; attributes.size() < bytes; ++i) {
      attributes += " a" + std::to_string(i) + "=\"\"";
    }
    worlds.push_back({"ManyAttributes",
                      "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"4\" height=\"3\"" + attributes +
                          "/>\n  <start x=\"0.5\" y=\"0.5\"/>\n</world>\n",
                      "line 3"});
  }
  {
    std::string namespaces;
    for (std::size_t i = 0; namespaces.size() < bytes; ++i) {
      namespaces += " xmlns:p" + std::to_string(i) + "=\"urn:p" + std::to_string(i) + "\"";
    }
    worlds.push_back(
        {"ManyNamespaces",
         "<?xml version=\"1.0\"?>\n<world" + namespaces +
             ">\n  <room width=\"4\" height=\"3\"/>\n  <start x=\"0.5\" y=\"0.5\"/>\n  <x/>\n</world>\n",
         "line 5"});
  }
  worlds.push_back({"LongText", head + repeated("text ", bytes) + "\n</world>\n", "line"});
  worlds.push_back({"LongNumber",
                    "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"4" + repeated("0", bytes) +
                        "\" height=\"3\"/>\n  <start x=\"0.5\" y=\"0.5\"/>\n</world>\n",
                    "line 3"});
  worlds.push_back({"HugeRoom",
                    "<?xml version=\"1.0\"?>\n<world>\n  <room width=\"1e308\" height=\"1e308\"/>\n"
                    "  <start x=\"0.5\" y=\"0.5\"/>\n</world>\n",
                    "line 3"});
  // A long comment and long white space are no fault: the file is read.
  worlds.push_back({"LongComment", head + "<!--" + repeated("comment ", bytes) + "-->\n</world>\n", ""});
  worlds.push_back({"LongWhiteSpace", head + repeated(" \n", bytes) + "</world>\n", ""});
  return worlds;
}

} // namespace api2test

#endif
