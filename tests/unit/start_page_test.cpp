/*
 * Tests the start page's pieces: the build's start address, the key help rows against the commands
 * the keyboard and mouse really run, key names, quick-link targets, template filling, the
 * own-scheme resource table and the choice of download folder. Two tests check the help table from
 * both sides: every listed key runs its row's command, and every command that any scanned
 * keystroke or mouse button runs appears in the table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "build_config.hpp"
#include "core/navigation/start_page.hpp"
#include "core/webview/download_folder.hpp"
#include "core/webview/own_pages.hpp"

namespace zvr::test {
namespace {

TEST(StartPage, IsTheDefaultStartAddressOfTheBuild) {
  // STREQ compares the characters, not the pointers.
  EXPECT_STREQ(build::kStartAddress, kStartPageAddress)
      << "this build was given another ZVR_START_ADDRESS";
}

TEST(StartPage, EveryKeyItListsRunsItsCommand) {
  for (const KeyHelp& help : KeyHelpRows()) {
    // Each row needs at least one key or mouse button, or it documents nothing.
    ASSERT_FALSE(help.keys.empty() && help.mouse_buttons.empty()) << help.what;
    for (const Keystroke& key : help.keys) {
      // ASSERT because the next line dereferences the name.
      ASSERT_TRUE(KeyName(key)) << help.what << ": a key without a name";
      EXPECT_EQ(KeyCommandFor(key), help.command) << *KeyName(key) << " is not " << help.what;
    }
    for (unsigned button : help.mouse_buttons) {
      EXPECT_EQ(MouseButtonCommandFor(button), help.command) << help.what;
    }
  }
}

TEST(StartPage, ListsEveryCommandTheKeyboardAnswers) {
  std::set<KeyCommand> listed;
  for (const KeyHelp& help : KeyHelpRows()) listed.insert(help.command);
  // 95 printable ASCII keysyms (0x20 to 0x7e) plus the 256 from 0xff00 to 0xffff give 351 keysyms;
  // with 8 modifier sets that is 2808 keystrokes.
  std::set<unsigned> keysyms;
  for (unsigned k = 0x20; k < 0x7f; ++k) keysyms.insert(k);
  for (unsigned k = 0xff00; k <= 0xffff; ++k) keysyms.insert(k);
  for (unsigned keysym : keysyms) {
    for (int modifiers = 0; modifiers < 8; ++modifiers) {
      // Bit 1 is Ctrl, bit 2 is Alt and bit 4 is Shift, matching the field order that KeyName
      // reads back as "Ctrl+L" and "Alt+←" below.
      const Keystroke key{keysym, bool(modifiers & 1), bool(modifiers & 2), bool(modifiers & 4)};
      if (auto command = KeyCommandFor(key)) {
        EXPECT_TRUE(listed.count(*command))
            << "keysym " << std::hex << keysym << " modifiers " << modifiers << " runs a command "
            << "the start page does not list";
      }
    }
  }
  // Buttons 1 to 15 are scanned; any one that runs a command must appear in a help row.
  for (unsigned button = 1; button < 16; ++button) {
    if (auto command = MouseButtonCommandFor(button)) {
      EXPECT_TRUE(listed.count(*command)) << "mouse button " << button;
    }
  }
}

TEST(StartPage, KeysReadAsTheyArePressed) {
  EXPECT_EQ(KeyName({'l', true, false, false}), "Ctrl+L");
  EXPECT_EQ(KeyName({keysym::kLeft, false, true, false}), "Alt+←");
  EXPECT_EQ(KeyName({keysym::kF3, false, false, true}), "Shift+F3");
  EXPECT_EQ(KeyName({keysym::kEscape, false, false, false}), "Esc");
  EXPECT_EQ(KeyName({'+', true, false, false}), "Ctrl+Plus");
  // A keysym with no known name gives no name at all, rather than a guess.
  EXPECT_EQ(KeyName({0x1234, true, false, false}), std::nullopt);
  // The first row's text joins its key names and its mouse description with ", ".
  EXPECT_EQ(KeysText(KeyHelpRows().front()), "Alt+←, boční tlačítko myši zpět");
}

TEST(StartPage, QuickLinksLeadWhereTheBannersLinksDo) {
  EXPECT_EQ(QuickLinkTarget("www.zelvaron.example"), "http://www.zelvaron.example");
  EXPECT_EQ(QuickLinkTarget("127.0.0.1:8080/a"), "http://127.0.0.1:8080/a");
  EXPECT_EQ(QuickLinkTarget("https://tv.example/z"), "https://tv.example/z");
  EXPECT_EQ(QuickLinkTarget("javascript:alert(1)"), "");
  EXPECT_EQ(QuickLinkTarget("zvr://start/"), "");
  EXPECT_EQ(QuickLinkTarget(""), "");
}

TEST(StartPage, FactsAreEscapedAndKeyRowsRepeated) {
  // The facts are link1, link2 and the download folder, in that order. link2 holds a placeholder
  // itself, to show that inserted text is never expanded again.
  const std::string page = FillStartPage(
      R"(<a href="{{link1_href}}">{{link1}}</a>|{{link2}}|{{downloads}}|)"
      "<table>{{#keys}}<tr><td>{{keys}}</td><td>{{what}}</td></tr>{{/keys}}</table>{{link1}}",
      {R"(x.example/"><script>)", "{{downloads}}", "/home/ana/Stažené & <b>"});
  EXPECT_EQ(page.substr(0, page.find("<table>")),
            R"(<a href="http://x.example/&quot;&gt;&lt;script&gt;">x.example/&quot;&gt;)"
            R"(&lt;script&gt;</a>|{{downloads}}|/home/ana/Stažené &amp; &lt;b&gt;|)");
  EXPECT_NE(page.find("<tr><td>Ctrl+L, Alt+D, F6</td><td>Do adresního pole, s označeným textem"
                      "</td></tr>"),
            std::string::npos);
  size_t rows = 0;
  // Counts the rows by each "<tr>"; the section must repeat once per help row.
  for (auto at = page.find("<tr>"); at != std::string::npos; at = page.find("<tr>", at + 1)) {
    ++rows;
  }
  EXPECT_EQ(rows, KeyHelpRows().size());
  // Only link2's inserted "{{downloads}}" is left, so the first and last "{{" are the same one.
  EXPECT_EQ(page.find("{{"), page.rfind("{{")) << "only link2's own text is left";
  // A placeholder after the repeated section is filled too.
  EXPECT_TRUE(page.ends_with("</table>x.example/&quot;&gt;&lt;script&gt;"));
}

TEST(OwnPages, OnlyTheStartPageAndItsFilesAreServed) {
  const auto start = OwnResourceFor("zvr://start/");
  ASSERT_TRUE(start);
  EXPECT_EQ(start->file, "start.html");
  EXPECT_EQ(start->content_type, "text/html");
  EXPECT_TRUE(start->is_start_page);
  // The address is accepted without its trailing slash and with a query and a fragment.
  EXPECT_TRUE(OwnResourceFor("zvr://start"));
  EXPECT_TRUE(OwnResourceFor("zvr://start/?from=banner#top"));
  const auto gate = OwnResourceFor("zvr://start/gate.png");
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->content_type, "image/png");
  EXPECT_FALSE(gate->is_start_page);
  EXPECT_EQ(OwnResourceFor("zvr://start/emblem.gif")->content_type, "image/gif");

  // Nor the parts of the pages' templates: the start page carries its stylesheet in its head.
  for (const char* uri :
       {"zvr://other/", "zvr://startx/", "zvr://start/missing.png", "zvr://start/../gate.png",
        "zvr://start/%67ate.png", "zvr://start/gate.png/", "zvr://start//gate.png",
        "zvr://start/start.css", "zvr://start/page.css", "zvr://start/head.html",
        "zvr://start/start.html", "zvr://start/../failure/failure.html", "http://start/",
        "zvr:start", ""}) {
    EXPECT_FALSE(OwnResourceFor(uri)) << uri;
  }
}

TEST(DownloadFolder, IsTheXdgOneOrDownloadsAtHome) {
  // The XDG folder is used when it is set and non-empty; otherwise Downloads under the home
  // folder.
  EXPECT_EQ(DownloadFolderFrom("/home/ana/Stažené", "/home/ana"), "/home/ana/Stažené");
  EXPECT_EQ(DownloadFolderFrom(nullptr, "/home/ana"), "/home/ana/Downloads");
  EXPECT_EQ(DownloadFolderFrom("", "/home/ana"), "/home/ana/Downloads");
}

}  // namespace
}  // namespace zvr::test
