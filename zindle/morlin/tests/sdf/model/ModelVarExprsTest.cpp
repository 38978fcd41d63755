// The variable-expression lists that diagrams and unit variants store: values, properties and
// which entry wins.
#include <string>

#include <gtest/gtest.h>

#include "../../model/ModelTestSupport.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/ErrorFetchingChildElementException.h"

namespace {

using morlin::sdf::Model;

// Feeds hand-written lists to Model::parseVarExprs and checks the maps it fills. The helper wraps
// the lists in a root element that declares the md prefix, without which the text would not be
// well-formed namespaced XML. Values and properties follow opposite rules for repeated names, so
// both are tested on the same document.
std::string unit(const std::string& lists) {
  return "<x:unit xmlns:x=\"urn:test:x\" xmlns:md=\"http://vantel.invalid/schema/model\">" + lists +
         "</x:unit>";
}

// Name "a" occurs twice: its value goes from 1 to 2, while "debug" keeps its first text "true"
// against the later "false" and "0". Properties are merged across entries, so "visible" arrives
// from the second one. An entry without a value gives an empty text, and the md:other element is
// skipped.
TEST(ModelVarExprsTest, TheLastValueAndTheFirstPropertyOfANameWin) {
  modeltest::XmlFixture fixture(unit(
      "<md:inVarExprs><md:varExpr md:varname=\"a\" md:value=\"1\"><md:varProperty md:name=\"debug\" "
      "md:value=\"true\"/><md:varProperty md:name=\"debug\" md:value=\"false\"/></md:varExpr>"
      "<md:varExpr md:varname=\"b\"/><md:varExpr md:varname=\"a\" md:value=\"2\"><md:varProperty "
      "md:name=\"debug\" md:value=\"0\"/><md:varProperty md:name=\"visible\" md:value=\"1\"/></md:varExpr>"
      "<md:other md:varname=\"c\"/></md:inVarExprs>"));
  Model::VarExprValueMap values;
  Model::VarExprPropertyMap properties;
  Model::parseVarExprs(fixture.first(), "md:inVarExprs", values, &properties);
  EXPECT_EQ((Model::VarExprValueMap{{"a", util::XmlString("2")}, {"b", util::XmlString("")}}), values);
  ASSERT_EQ(1u, properties.count("a"));
  EXPECT_EQ("true", properties["a"]["debug"].toStdString());
  EXPECT_EQ("1", properties["a"]["visible"].toStdString());
  EXPECT_TRUE(properties["b"].empty());

  // Without a property map only the values are collected.
  Model::VarExprValueMap only;
  Model::parseVarExprs(fixture.first(), "md:inVarExprs", only);
  EXPECT_EQ(values, only);
}

TEST(ModelVarExprsTest, AnAbsentListCollectsNothingAndASecondListIsAnError) {
  modeltest::XmlFixture fixture(unit("<md:outVarExprs/><md:outVarExprs/>"));
  Model::VarExprValueMap values;
  Model::parseVarExprs(fixture.first(), "md:inVarExprs", values);
  EXPECT_TRUE(values.empty());
  // The document holds md:outVarExprs twice. Even two empty lists are refused, because the reader
  // expects at most one.
  EXPECT_THROW(Model::parseVarExprs(fixture.first(), "md:outVarExprs", values),
               util::ErrorFetchingChildElementException);
}

} // namespace
