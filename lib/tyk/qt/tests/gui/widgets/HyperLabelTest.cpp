/*
 * Checks how a link label builds its anchor text and where an opened address ends up. Addresses
 * for the desktop are caught by a recording object registered as URL handler, and those for a
 * configured browser by a small shell script that writes its argument to a file. Each test looks
 * at one or both of these ends, so nothing reaches a real browser or mail program.
 */
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/HyperLabel.h"

using tyk::qt::gui::widgets::HyperLabel;

// Takes the addresses that would go to the desktop's handler.
class UrlRecorder : public QObject {
  Q_OBJECT
public:
  QStringList urls;
public slots:
  // QDesktopServices calls the handler by its name, so this must stay a slot called "open",
  // matching the string used in SetUp.
  void open(const QUrl& url) { urls << url.toString(); }
};

namespace {

class HyperLabelTest : public ::testing::Test {
protected:
  // The schemes that should be refused are registered too, so that one let through by mistake
  // would be recorded instead of opening something.
  void SetUp() override {
    for (const char* scheme : {"http", "https", "mailto", "file", "javascript"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
  }
  // The handlers and the browser path are global and outlive a test. They are reset here, before
  // the recorder and the folder they refer to are destroyed.
  void TearDown() override {
    for (const char* scheme : {"http", "https", "mailto", "file", "javascript"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    HyperLabel::setWebBrowser(QString());
  }

  // A browser program that writes its single argument into a file of the folder.
  QString fakeBrowser() {
    const QString path = folder.filePath(QStringLiteral("browser.sh"));
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // The script writes to a temporary name and then renames it, so "opened" appears only once its
    // content is complete and browserGot cannot read half an address.
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
                 "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }

  // The browser runs as a separate process, so its file is awaited for up to five seconds. If it
  // never appears, the result is an empty string and the comparison in the test fails.
  QString browserGot() {
    QFile opened(folder.filePath(QStringLiteral("opened")));
    QElapsedTimer timer;
    timer.start();
    while (!opened.exists() && timer.elapsed() < 5000) {
      QTest::qWait(10);
    }
    opened.open(QIODevice::ReadOnly);
    return QString::fromUtf8(opened.readAll());
  }

  UrlRecorder recorder;
  QTemporaryDir folder;
};

TEST_F(HyperLabelTest, EmptyLinkDisablesAndShowsPlainText) {
  HyperLabel label;
  label.setText(QStringLiteral("Maker"));
  EXPECT_FALSE(label.isEnabled());
  EXPECT_EQ(label.text().toStdString(), "Maker");
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
  EXPECT_TRUE(label.toolTip().isEmpty());
  EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(HyperLabelTest, LinkShowsAnAnchorAndATooltip) {
  HyperLabel label;
  label.setLink(QStringLiteral("https://example.org/a?b=1&c=2"));
  label.setText(QStringLiteral("Web <site>"));
  EXPECT_TRUE(label.isEnabled());
  EXPECT_EQ(label.text().toStdString(), "<a href=\"https://example.org/a?b=1&amp;c=2\">Web &lt;site&gt;</a>");
  EXPECT_EQ(label.toolTip().toStdString(), "https://example.org/a?b=1&c=2");
  // The quotes are escaped so that the link stays inside the href attribute. The label text is
  // kept in its raw form and escaped afresh, so "&lt;" does not turn into "&amp;lt;".
  label.setLink(QStringLiteral("x\" onclick=\"y"));
  EXPECT_EQ(label.text().toStdString(), "<a href=\"x&quot; onclick=&quot;y\">Web &lt;site&gt;</a>");
}

TEST_F(HyperLabelTest, ClickOpensTheLink) {
  HyperLabel label;
  label.setText(QStringLiteral("Maker"));
  label.setLink(QStringLiteral("http://example.org"));
  label.resize(100, 20);
  // Only the left button opens the link.
  QTest::mouseClick(&label, Qt::RightButton);
  EXPECT_TRUE(recorder.urls.isEmpty());
  QTest::mouseClick(&label, Qt::LeftButton);
  EXPECT_EQ(recorder.urls, QStringList{QStringLiteral("http://example.org")});
}

TEST_F(HyperLabelTest, MailAlwaysGoesToTheDesktop) {
  // A browser is set here to show that mail addresses bypass it.
  HyperLabel::setWebBrowser(fakeBrowser());
  EXPECT_TRUE(HyperLabel::openWebPage(QStringLiteral("mailto:info@example.org")));
  EXPECT_EQ(recorder.urls, QStringList{QStringLiteral("mailto:info@example.org")});
}

TEST_F(HyperLabelTest, WebPagesGoToTheBrowserProgram) {
  HyperLabel::setWebBrowser(fakeBrowser());
  EXPECT_TRUE(HyperLabel::openWebPage(QStringLiteral("https://example.org/page")));
  EXPECT_EQ(browserGot().toStdString(), "https://example.org/page");
  EXPECT_TRUE(recorder.urls.isEmpty());
}

TEST_F(HyperLabelTest, BrowserThatCannotStartFallsBackToTheDesktop) {
  HyperLabel::setWebBrowser(folder.filePath(QStringLiteral("no-such-browser")));
  HyperLabel::openWebPage(QStringLiteral("http://example.org"));
  EXPECT_EQ(recorder.urls, QStringList{QStringLiteral("http://example.org")});
}

TEST_F(HyperLabelTest, OtherSchemesAreRefused) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm"}) {
    EXPECT_FALSE(HyperLabel::openWebPage(QString::fromLatin1(url))) << url;
  }
  // Repeated with a browser set, since this takes another route than the desktop: the refusal must
  // come before either is chosen.
  HyperLabel::setWebBrowser(fakeBrowser());
  EXPECT_FALSE(HyperLabel::openWebPage(QStringLiteral("file:///etc/passwd")));
  EXPECT_TRUE(recorder.urls.isEmpty());
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("opened"))));
}

} // namespace

#include "HyperLabelTest.moc"
