/*
 * Checks how the browser's own pages are built and how download names are made. Page templates
 * take escaped values in a single pass, and a shared head with its stylesheet can be spliced in
 * before that. Download names are cut down to one plain file name inside the download folder, and
 * a numbered variant is picked when the name is already taken.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/navigation/page_template.hpp"
#include "core/webview/download_name.hpp"

namespace zvr::test {
namespace {

TEST(PageTemplate, InsertedTextsAreEscapedAndCannotOpenMarkup) {
  // Values are HTML-escaped for &, <, >, " and ', and an unknown placeholder such as {{missing}}
  // becomes nothing.
  const std::string page = FillPageTemplate(
      R"(<title>{{title}}</title><a href="{{address}}">{{address}}</a>{{missing}})",
      {{"title", "Stránku nelze načíst"},
       {"address", R"(http://x/"><script>alert('x')</script>&)"}});
  EXPECT_EQ(page,
            "<title>Stránku nelze načíst</title>"
            R"(<a href="http://x/&quot;&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;">)"
            "http://x/&quot;&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;</a>");
}

TEST(PageTemplate, ValuesAreNotReadAsPlaceholdersAgain) {
  // Replacement happens in one pass: the "{{b}}" value of a stays literal, and the unclosed "{{b}"
  // is left as it is.
  EXPECT_EQ(FillPageTemplate("{{a}}{{b}", {{"a", "{{b}}"}, {"b", "B"}}), "{{b}}{{b}");
}

TEST(PageTemplate, OurPagesShareOneHeadAndItsStylesheetGoesInAsItIs) {
  // WithSharedHead fills only the {{>…}} markers and inserts the stylesheet unescaped, so > and '
  // stay raw while {{title}} and {{what}} remain for FillPageTemplate.
  const std::string page = WithSharedHead(
      "<html class=start>{{>head}}<body>{{what}}</body>",
      "<head><title>{{title}}</title><style>{{>stylesheet}}</style></head>", "tr > * { x: 'y' }");
  EXPECT_EQ(page,
            "<html class=start><head><title>{{title}}</title><style>tr > * { x: 'y' }</style>"
            "</head><body>{{what}}</body>");
  // Values come after, escaped: one that spells a marker is text.
  EXPECT_EQ(FillPageTemplate(page, {{"title", "{{>head}}"}, {"what", "<b>"}}),
            "<html class=start><head><title>{{&gt;head}}</title><style>tr > * { x: 'y' }</style>"
            "</head><body>&lt;b&gt;</body>");
}

struct NameCase {
  const char* suggested;
  const char* saved;
};

TEST(DownloadName, StaysInsideTheDownloadFolder) {
  const NameCase cases[] = {
      {"report.pdf", "report.pdf"},     {"../../../x.sh", "x.sh"},
      {"..\\..\\boot.ini", "boot.ini"}, {".bashrc", "bashrc"},
      {"...", kFallbackDownloadName},   {"", kFallbackDownloadName},
      {"/", kFallbackDownloadName},     {"a\nb\tc\x7f.txt", "abc.txt"},
      {" name .txt ", "name .txt"},     {"zpráva.txt", "zpráva.txt"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(SafeDownloadName(c.suggested), c.saved) << c.suggested;
}

TEST(DownloadName, LongNamesAreCutOnACharacterBoundary) {
  std::string czech;
  for (int i = 0; i < 150; ++i) czech += "č";  // two bytes each
  // 150 'č' are 300 bytes plus ".txt"; the result must fit kMaxDownloadNameBytes without splitting
  // a character.
  const std::string saved = SafeDownloadName(czech + ".txt");
  EXPECT_LE(saved.size(), kMaxDownloadNameBytes);
  EXPECT_TRUE(g_utf8_validate(saved.data(), gssize(saved.size()), nullptr));
  // Each invalid byte becomes U+FFFD, three bytes in UTF-8.
  EXPECT_EQ(SafeDownloadName("\xff\xfe.txt"), "\xef\xbf\xbd\xef\xbf\xbd.txt");
}

TEST(DownloadName, AnExistingFileIsNeverReused) {
  // The counter goes before the whole ".tar.gz", taking the first free number (1 is taken, so 2),
  // and a name without an extension gets it at the end.
  std::set<std::string> folder = {"data.tar.gz", "data (1).tar.gz", "README"};
  const auto exists = [&](const std::string& name) { return folder.count(name) > 0; };
  EXPECT_EQ(FreeDownloadName("new.txt", exists), "new.txt");
  EXPECT_EQ(FreeDownloadName("data.tar.gz", exists), "data (2).tar.gz");
  EXPECT_EQ(FreeDownloadName("README", exists), "README (1)");
}

}  // namespace
}  // namespace zvr::test
