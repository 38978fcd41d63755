/*
 * Checks how project settings guard a password, take over plain-text entries from XML, print
 * themselves and admit a visiting generator. The settings are built either empty or from a
 * fixture's XML element, then judged through their public calls. The stored hash is read back as
 * text and split into scheme, iteration count, salt and digest, so the tests depend on the exact
 * stored form as well as on which entries are accepted. Tests that tamper with the hash first take
 * a good one from setPassword and then change single parts of it.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "ModelTestSupport.h"
#include "morlin/gen/NoProjectVisitor.h"
#include "morlin/gen/ProjectVisitor.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectSettings.h"
#include "tessil/XmlString.h"
#include "tessil/gen/Generator.h"

namespace {

using morlin::model::ProjectSettings;
using morlin::model::ProjectSettingsPtr;

std::string printed(const ProjectSettings& settings) {
  std::ostringstream out;
  out << settings;
  return out.str();
}

// The stored hash split at its "$" separators.
std::vector<std::string> hashFields(const ProjectSettings& settings) {
  // An unset hash is read as the empty default, which yields no fields at all, so callers check
  // for four fields before they index the result. A trailing "$" adds no empty field, because
  // getline stops at the end of the text.
  std::vector<std::string> fields;
  std::istringstream in(settings.getValue(ProjectSettings::PASSWORD_HASH, ""));
  std::string field;
  while (std::getline(in, field, '$')) {
    fields.push_back(field);
  }
  return fields;
}

TEST(ProjectSettingsTest, GroupNamesAreFixed) {
  EXPECT_EQ("generic", ProjectSettings::GENERIC);
  EXPECT_EQ("codegen", ProjectSettings::CODEGEN);
  EXPECT_EQ("debugger", ProjectSettings::DEBUGGER);
  EXPECT_EQ("skill", ProjectSettings::SKILL);
  EXPECT_EQ("uploader", ProjectSettings::UPLOADER);
}

TEST(ProjectSettingsTest, APasswordIsCheckedAgainstItsSaltedHash) {
  const ProjectSettingsPtr settings = ProjectSettings::create();
  EXPECT_FALSE(settings->hasPassword());
  // Without a password the check passes for a text nobody has set, so a true result does not prove
  // that a password exists; hasPassword tells the two apart.
  EXPECT_TRUE(settings->checkPassword("anything"));

  // The two escaped bytes are one non-ASCII letter in UTF-8. The cases below show that a missing
  // end, a different case and a trailing blank each count as a different password.
  settings->setPassword("s3cret \xc3\xa4");
  EXPECT_TRUE(settings->hasPassword());
  struct Case {
    const char* entered;
    bool accepted;
  };
  for (const Case& c : {Case{"s3cret \xc3\xa4", true}, Case{"s3cret", false}, Case{"S3cret \xc3\xa4", false},
                        Case{"s3cret \xc3\xa4 ", false}, Case{"", false}}) {
    EXPECT_EQ(c.accepted, settings->checkPassword(c.entered)) << c.entered;
  }
  // Neither the plain text nor a key "password" is kept.
  EXPECT_FALSE(settings->isSet(ProjectSettings::PASSWORD));
  EXPECT_EQ(std::string::npos, settings->getValue(ProjectSettings::PASSWORD_HASH, "").find("s3cret"));

  // Setting an empty text removes the stored entry instead of hashing the empty string, which
  // brings back the unprotected state from the start of the test.
  settings->setPassword("");
  EXPECT_FALSE(settings->hasPassword());
  EXPECT_FALSE(settings->isSet(ProjectSettings::PASSWORD_HASH));
  EXPECT_TRUE(settings->checkPassword("anything"));
}

TEST(ProjectSettingsTest, TheHashIsSlowAndSaltedAfresh) {
  const ProjectSettingsPtr first = ProjectSettings::create();
  const ProjectSettingsPtr second = ProjectSettings::create();
  first->setPassword("same");
  second->setPassword("same");

  const std::vector<std::string> a = hashFields(*first);
  const std::vector<std::string> b = hashFields(*second);
  // These size checks end the test on failure, since the lines after them index up to 3 and would
  // read past a shorter vector.
  ASSERT_EQ(4u, a.size());
  ASSERT_EQ(4u, b.size());
  EXPECT_EQ("pbkdf2-sha256", a[0]);
  EXPECT_GE(std::stoul(a[1]), 100000u);
  EXPECT_EQ(32u, a[2].size()); // 16 bytes of salt
  EXPECT_EQ(64u, a[3].size()); // 32 bytes of SHA-256
  // Both objects were given the same password, so the digests can differ only through their salts.
  // Equal values here would mean that a salt is reused.
  EXPECT_NE(a[2], b[2]);
  EXPECT_NE(a[3], b[3]);
}

TEST(ProjectSettingsTest, AMalformedStoredHashMatchesNothing) {
  const ProjectSettingsPtr settings = ProjectSettings::create();
  settings->setPassword("pw");
  const std::vector<std::string> good = hashFields(*settings);
  ASSERT_EQ(4u, good.size());
  const std::string salt = good[2];
  const std::string hash = good[3];
  // In order: no separators, another scheme, an iteration count that is empty, zero, negative,
  // just above a million or beyond 32 bits, a salt and a digest one byte short, a digest one byte
  // long, a digest that is not hexadecimal, and no digest at all. One byte is two hex digits, so
  // substr(2) shortens the salt from 32 to 30 characters.
  const std::vector<std::string> stored = {
      "pw",
      "garbage",
      "pbkdf2-sha1$100000$" + salt + "$" + hash,
      "pbkdf2-sha256$$" + salt + "$" + hash,
      "pbkdf2-sha256$0$" + salt + "$" + hash,
      "pbkdf2-sha256$-5$" + salt + "$" + hash,
      "pbkdf2-sha256$1000001$" + salt + "$" + hash,
      "pbkdf2-sha256$99999999999$" + salt + "$" + hash,
      "pbkdf2-sha256$100000$" + salt.substr(2) + "$" + hash,
      "pbkdf2-sha256$100000$" + salt + "$" + hash.substr(2),
      "pbkdf2-sha256$100000$" + salt + "$" + hash + "00",
      "pbkdf2-sha256$100000$" + salt + "$" + std::string(64, 'x'),
      "pbkdf2-sha256$100000$" + salt,
  };
  for (const std::string& text : stored) {
    settings->setValue(ProjectSettings::PASSWORD_HASH, text);
    // A damaged entry still counts as a password. The project stays locked instead of falling back
    // to the unprotected state, where checkPassword accepts any text tried.
    EXPECT_TRUE(settings->hasPassword());
    EXPECT_FALSE(settings->checkPassword("pw")) << text;
  }
  // The intact form still matches, so the cases above fail for their fault alone.
  settings->setValue(ProjectSettings::PASSWORD_HASH, "pbkdf2-sha256$" + good[1] + "$" + salt + "$" + hash);
  EXPECT_TRUE(settings->checkPassword("pw"));
}

TEST(ProjectSettingsTest, APlainPasswordOfAnOlderFileIsHashedOnLoadAndNotWrittenAgain) {
  modeltest::XmlFixture fixture(
      R"(<kv:item kv:key="generic"><kv:item kv:key="executionMode" kv:value="interpretation"/></kv:item>
<kv:item kv:key="password" kv:value="legacy"/>)");
  const ProjectSettingsPtr settings = ProjectSettings::create(fixture.root());

  EXPECT_EQ("interpretation", settings->getChildren(ProjectSettings::GENERIC).getValue("executionMode", ""));
  EXPECT_FALSE(settings->isSet(ProjectSettings::PASSWORD));
  EXPECT_TRUE(settings->hasPassword());
  EXPECT_TRUE(settings->checkPassword("legacy"));
  EXPECT_FALSE(settings->checkPassword("other"));

  // The element is never attached to the tree, but the fixture's document owns it, so it needs no
  // release here and must not outlive the fixture.
  XERCES_CPP_NAMESPACE::DOMElement* written =
      fixture.root()->getOwnerDocument()->createElement(util::XmlString("written"));
  settings->toXml(written);
  // A second load starts from what was written, so it proves that the hash survives the round trip
  // without the plain entry.
  const ProjectSettingsPtr reread = ProjectSettings::create(written);
  EXPECT_FALSE(reread->isSet(ProjectSettings::PASSWORD));
  EXPECT_TRUE(reread->checkPassword("legacy"));
  EXPECT_FALSE(reread->checkPassword("other"));
}

TEST(ProjectSettingsTest, LegacyEntriesAreDroppedWhateverTheirForm) {
  // A null accepted text marks the case where a hash already stands beside the plain text. Only
  // there does the last check in the loop reach checkPassword("plain"), because the conjunction
  // stops early for the other cases.
  struct Case {
    const char* items;
    bool protectedAfter;
    const char* accepted;
  };
  const Case cases[] = {
      // An empty plain password protects nothing.
      {R"(<kv:item kv:key="password" kv:value=""/>)", false, "x"},
      // Keys ignore case.
      {R"(<kv:item kv:key="PassWord" kv:value="upper"/>)", true, "upper"},
      {R"(<kv:item kv:key="password" kv:value="plain"/><kv:item kv:key="passwordHash" kv:value="garbage"/>)",
       true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    modeltest::XmlFixture fixture(c.items);
    const ProjectSettingsPtr settings = ProjectSettings::create(fixture.root());
    EXPECT_FALSE(settings->isSet(ProjectSettings::PASSWORD));
    EXPECT_EQ(c.protectedAfter, settings->hasPassword());
    if (c.accepted) {
      EXPECT_TRUE(settings->checkPassword(c.accepted));
    }
    // A stored hash is never replaced by a plain text beside it.
    EXPECT_FALSE(c.protectedAfter && !c.accepted && settings->checkPassword("plain"));
  }
}

TEST(ProjectSettingsTest, PrintingShowsNeitherPasswordNorHash) {
  modeltest::XmlFixture fixture(R"(<kv:item kv:key="password" kv:value="legacy"/>
<kv:item kv:key="generic" kv:value="g"/>)");
  const ProjectSettingsPtr settings = ProjectSettings::create(fixture.root());
  settings->setValue("title", "Robot");
  const std::string hash = settings->getValue(ProjectSettings::PASSWORD_HASH, "");
  // An empty hash would turn the digest search below into a search for an empty string, which is
  // found at position 0.
  ASSERT_FALSE(hash.empty());

  const std::string text = printed(*settings);
  EXPECT_NE(std::string::npos, text.find("\"title\"=\"Robot\"")) << text;
  EXPECT_NE(std::string::npos, text.find("\"generic\"")) << text;
  EXPECT_EQ(std::string::npos, text.find("legacy")) << text;
  // Only the part after the last "$" is searched for, so a digest printed without its other fields
  // is caught too.
  EXPECT_EQ(std::string::npos, text.find(hash.substr(hash.rfind('$') + 1))) << text;
  // Leaving out the first letter catches the key in either capitalisation, and "passwordHash" as
  // well.
  EXPECT_EQ(std::string::npos, text.find("assword")) << text;
  // Printing leaves the settings as they were.
  EXPECT_EQ(hash, settings->getValue(ProjectSettings::PASSWORD_HASH, ""));
}

// Derives from both bases because acceptGenerator takes a Generator, while the ProjectVisitor side
// is what makes the settings accept it.
class SettingsVisitor : public tessil::gen::Generator, public morlin::gen::ProjectVisitor {
public:
  void visitProject(boost::shared_ptr<morlin::model::Project>) override {}
  void visitProjectSettings(ProjectSettingsPtr settings) override { visited.push_back(settings); }
  std::vector<ProjectSettingsPtr> visited;
};

TEST(ProjectSettingsTest, OnlyProjectVisitorsAreAccepted) {
  const ProjectSettingsPtr settings = ProjectSettings::create();
  tessil::gen::Generator other;
  try {
    settings->acceptGenerator(other);
    // FAIL returns from the test, so the accepting half below does not run when the exception is
    // missing.
    FAIL() << "no exception";
  } catch (const morlin::gen::NoProjectVisitor& e) {
    EXPECT_STREQ("Generator is not a ProjectVisitor!", e.what());
  }
  SettingsVisitor visitor;
  settings->acceptGenerator(visitor);
  // The pointers are compared, so the visitor must receive this very object, and exactly once.
  EXPECT_EQ(std::vector<ProjectSettingsPtr>{settings}, visitor.visited);
}

} // namespace
