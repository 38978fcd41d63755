// Feeds arbitrary bytes to the token resolution of template code, in both modes, with replacement
// texts that bring tokens back (themselves, twice, or a variable of their own), so that the bounds
// of the rescans are tried. An input that can stand as a variable name in a token must resolve, in
// the mode that calls unit functions, to that name as a C identifier (as the unit's parameters and
// state members are declared). The options give every input a time limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSetup.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/UnitCodeNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const morlin::gen::session::CodegenSessionPtr session = [] {
    fuzz::FuzzSetup::instance();
    const auto created = morlin::gen::session::CodegenSession::create("fz_");
    auto& map = created->replacementMap();
    map["u"] = {"int16_t", "buf[3]"};
    created->setInlinedState("s7");
    map["loop"] = {"", "/*$in(\"loop\")**/+"};
    map["twice"] = {"t", "/*$in(\"twice\")**//*$in(\"twice\")**/"};
    map["self"] = {"$type(\"self\")", "$in(\"self\")"};
    map["open"] = {"", "/* $in(\"u\")"};
    return created;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const bool inlined : {false, true}) {
    session->setCodeTemplateInlined(inlined);
    morlin::CodeTemplate::replaceCodeTokens(text, *session);
  }
  if (text.find_first_of("\"\\*/$()") == std::string::npos) {
    session->setCodeTemplateInlined(false);
    const std::string name = morlin::sdf::gen::loneUnitName(text);
    for (const auto& expected : {std::make_pair("in", name), std::make_pair("out", "*" + name),
                                 std::make_pair("state", "state->" + name)}) {
      const std::string token = "/*$" + std::string(expected.first) + "(\"" + text + "\")*/v/**/";
      if (morlin::CodeTemplate::replaceCodeTokens(token, *session) != expected.second) {
        std::abort();
      }
    }
  }
  return 0;
}
