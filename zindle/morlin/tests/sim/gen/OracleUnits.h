/*
 * Supplies unit types whose behaviour exists twice, as a run-time plug-in and as C step code, so
 * that tests can compare the two. The string helpers nest: `stepCode` goes into `stepTemplate`,
 * which `oracleType` puts into a type's XML beside its float connectors and state.
 * `loadOracleUnits` joins these types with two for global variables, writes the description next
 * to the plug-in library and registers it. `stepTemplate` also serves callers that replace a
 * type's template after loading.
 */
#ifndef MORLIN_TESTS_SIM_GEN_ORACLEUNITS_H
#define MORLIN_TESTS_SIM_GEN_ORACLEUNITS_H

#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "UnitTestSupport.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"

namespace simtest {

// Units that carry both a run-time plug-in and C templates, so that the engine is the oracle of
// the generated code: "Oracle Gain" (y = u * k), "Oracle Accu" (acc += u; y = acc), "Oracle Adder"
// (y = a + b), and the float global-variable reader and writer.

inline const char* const oracleTypes[] = {"Oracle Gain", "Oracle Accu", "Oracle Adder"};

// Each variable stands between a marker comment such as $in("u") and an empty comment, so the text
// reads as plain C even with the markers in place. A type other than the two tested for gets the
// adder's code.
inline std::string stepCode(const std::string& type) {
  if (type == "Oracle Gain") {
    return "/*$out(\"y\")*/y/**/ = /*$in(\"u\")*/u/**/ * /*$state(\"k\")*/k/**/;\n";
  }
  if (type == "Oracle Accu") {
    // The sum is updated before it is copied, so y already includes this step's input: acc 0.25
    // and u 3 give y 3.25.
    return "/*$state(\"acc\")*/acc/**/ = /*$state(\"acc\")*/acc/**/ + /*$in(\"u\")*/u/**/;\n"
           "/*$out(\"y\")*/y/**/ = /*$state(\"acc\")*/acc/**/;\n";
  }
  return "/*$out(\"y\")*/y/**/ = /*$in(\"a\")*/a/**/ + /*$in(\"b\")*/b/**/;\n";
}

// The code sits in a CDATA section, so its quotes and operators need no XML escaping.
inline std::string stepTemplate(const std::string& type, bool inlineAllowed) {
  return "<tmpl:toolchain tmpl:name=\"default\"><tmpl:template><tmpl:attributes><kv:item "
         "kv:key=\"inline-allowed\" "
         "kv:value=\"" +
         std::string(inlineAllowed ? "true" : "false") +
         "\"/></tmpl:attributes><tmpl:content><tmpl:code><![CDATA[" + stepCode(type) +
         "]]></tmpl:code></tmpl:content></tmpl:template></tmpl:toolchain>";
}

inline std::string floats(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += "<unit:connector var:varname=\"" + name +
            "\" var:type=\"float\"><var:default var:val=\"0\"/></unit:connector>";
  }
  return text;
}

// The id also selects the step code, so it has to be one that `stepCode` knows. An empty `state`
// leaves the state element empty. As loaded, the gain refuses inlining and the other types allow
// it, until a test sets another template.
inline std::string oracleType(const std::string& id, const std::vector<std::string>& inputs,
                              const std::string& state) {
  return "<unit:unittype unit:id=\"" + id + "\"><unit:typeTemplates/><unit:connectors><unit:in>" +
         floats(inputs) + "</unit:in><unit:out>" + floats({"y"}) +
         "</unit:out></unit:connectors><unit:state>" +
         (state.empty() ? std::string()
                        : "<unit:statevar var:varname=\"" + state +
                              "\" var:type=\"float\"><var:default var:val=\"0\"/></unit:statevar>") +
         "</unit:state><unit:plugins><unit:plugin plugin:type=\"simulation\" "
         "plugin:library=\"sim_oracle_units\"/>"
         "</unit:plugins><unit:codegen><unit:step>" +
         stepTemplate(id, id != "Oracle Gain") + "</unit:step></unit:codegen></unit:unittype>";
}

/// Writes the oracle units' description with the plug-in library into `folder`/oracle.unit and
/// loads it.
inline void loadOracleUnits(const boost::filesystem::path& folder) {
  namespace fs = boost::filesystem;
  const fs::path unitFolder = folder / "oracle.unit";
  // The reader and writer types declare neither plug-in nor step code here. "write_enable"
  // defaults to true, so the tests connect just "new_value".
  unittest::writeUnit(
      unitFolder,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\""
      " xmlns:var=\"http://vantel.invalid/schema/variable\" "
      "xmlns:plugin=\"http://vantel.invalid/schema/plugin\""
      " xmlns:tmpl=\"http://vantel.invalid/schema/template\" "
      "xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
      " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>" +
          oracleType("Oracle Gain", {"u"}, "k") + oracleType("Oracle Accu", {"u"}, "acc") +
          oracleType("Oracle Adder", {"a", "b"}, "") +
          "<unit:unittype unit:id=\"TYK GmbH Global Variable Reader "
          "Float\"><unit:typeTemplates/><unit:connectors>"
          "<unit:in/><unit:out>" +
          floats({"value"}) +
          "</unit:out></unit:connectors><unit:state/></unit:unittype>"
          "<unit:unittype unit:id=\"TYK GmbH Global Variable Writer "
          "Float\"><unit:typeTemplates/><unit:connectors>"
          "<unit:in>" +
          floats({"new_value"}) +
          "<unit:connector var:varname=\"write_enable\" var:type=\"bool\"><var:default var:val=\"true\"/>"
          "</unit:connector></unit:in><unit:out/></unit:connectors><unit:state/></unit:unittype>"
          "</unit:unittypes></unit:units>\n");
  // The library has to lie beside the description before the types are loaded.
  fs::copy_file(fs::path(SIM_TEST_PLUGINS) / "libsim_oracle_units.so", unitFolder / "libsim_oracle_units.so");
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(unitFolder);
}

} // namespace simtest

#endif
