// The printer preparation page on its own (the wizard does not show it): texts, the prefix row and
// its fields.
#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QWizard>

#include <gtest/gtest.h>

#include "ConfigPrinterPage.h"

namespace {

TEST(ConfigPrinterPageTest, TextsFieldsAndThePrefixRow) {
  QPrinter printer;
  QWizard wizard;
  auto* const page = new markerprint::ConfigPrinterPage(&printer);
  wizard.addPage(page);
  EXPECT_EQ("Preparation", page->title());
  EXPECT_EQ("Configure your printer.", page->subTitle());
  EXPECT_EQ("Setup printer...", page->setupPrinterButton()->text());
  EXPECT_EQ("Print marker IDs. Prefix:", page->printIds()->text());
  EXPECT_FALSE(page->prefix()->isEnabled());
  page->printIds()->setChecked(true);
  EXPECT_TRUE(page->prefix()->isEnabled());
  page->prefix()->setText("P-");
  EXPECT_EQ(true, wizard.field("printIds").toBool());
  EXPECT_EQ("P-", wizard.field("idPrefix").toString());
}

} // namespace
