/*
 * Tests the main window's address box with real X input against a local TestServer. The tests
 * cover typing an address, picking from the drop-down list, the order of the history, the quick
 * links, the gate sound and input no keyboard gives. Each test checks what a user would see, such
 * as the caption, the status label, the focus and the list's entries, and the server's request
 * counts show how often a page was really loaded. The fixture reads the list from the combo box's
 * model and records each caption as it changes.
 */
#include <gtest/gtest.h>
#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>

#include <clocale>
#include <regex>

#include "core/glib/owned.hpp"
#include "main_window/form1.hpp"
#include "support/core/locale_guard.hpp"
#include "support/core/sink_recorder.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

class AddressBox : public BrowserTest {
 protected:
  // For texts no keyboard produces.
  static void SubmitText(Form1& window, const std::string& text) {
    Inside(window).address_box.cboAddress.get_entry()->set_text(text);
    Inside(window).address_box.cboAddress.get_entry()->activate();
  }

  // Reads the text in column 0 of each row in list order, so front() is the newest entry.
  static std::vector<std::string> ListEntries(Form1& window) {
    std::vector<std::string> entries;
    for (const auto& row : Inside(window).address_box.cboAddress.get_model()->children()) {
      Glib::ustring text;
      row.get_value(0, text);
      entries.push_back(text);
    }
    return entries;
  }

  // Every caption the window gets from now on; the status label must already show it.
  void RecordCaptions(Form1& window) {
    // The check runs at the moment the title changes, so the status label must already have been
    // updated.
    title_watch_ = window.property_title().signal_changed().connect([this, &window] {
      captions.push_back(window.get_title());
      EXPECT_EQ(Inside(window).banner.Label3.Caption(), window.get_title())
          << "the status label comes first";
    });
  }

  std::vector<std::string> captions;

 private:
  ScopedConnection title_watch_;
};

// The address is typed without a scheme, but the entry and the list show the full Url afterwards;
// exactly one request shows the page was loaded once.
TEST_F(AddressBox, TypedAddressLoadsAndHandsTheFocusToThePage) {
  server.AddHtml("/typed", "Typed page");
  Form1& window = Start();
  TypeAddress(server.HostAndPath("/typed"));
  ASSERT_TRUE(ShowsTitle(window, "Typed page")) << window.get_title();
  EXPECT_EQ(Inside(window).banner.Label3.Caption(), Caption("Typed page"));
  EXPECT_TRUE(Inside(window).WebBrowser.Widget().has_focus());
  EXPECT_EQ(Inside(window).address_box.cboAddress.get_entry()->get_text(), server.Url("/typed"));
  EXPECT_EQ(ListEntries(window).front(), server.Url("/typed"));
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).timTimer.Enabled(); }));
  EXPECT_EQ(server.Requests("/typed"), 1);
}

// With "," as the separator, the pattern accepts "0,5% Hotovo", "42% Hotovo" and "42,3% Hotovo",
// but not "0% Hotovo", "100% Hotovo" or "42,0% Hotovo". A "." is escaped because in a regex it
// matches any character.
TEST_F(AddressBox, SlowPageShowsProgressInTheUsersNumberFormatThenItsTitle) {
  LocaleGuard numeric(LC_NUMERIC);
  // Without the Czech locale the process's own number format is checked.
  const std::string separator =
      numeric.Switch("cs_CZ.UTF-8") ? "," : std::localeconv()->decimal_point;
  // Only values strictly between 0 and 100, a decimal digit only when it is not zero.
  const std::string sep = separator == "." ? "\\." : separator;
  const std::regex progress("^(0" + sep + "[1-9]|[1-9][0-9]?(" + sep + "[1-9])?)% Hotovo$");

  // A 40000-byte first part, then five more parts 300 ms apart, keeps the page loading for about
  // 1.5 s. This lets several progress captions appear, and the closing tags come only with the
  // last part.
  TestServer::Page slow;
  const std::string filler(40000, 'z');
  slow.body = TestServer::HtmlHead("Slow") + "<p>" + filler;
  slow.later_pieces.assign(5, filler);
  slow.later_pieces.back() += "</p></body></html>";
  slow.piece_interval_ms = 300;
  server.Add("/slow", slow);
  Form1& window = Start();

  RecordCaptions(window);
  TypeAddress(server.HostAndPath("/slow"));
  EXPECT_TRUE(Inside(window).timTimer.Enabled()) << "the busy poll runs while the page loads";
  ASSERT_TRUE(ShowsTitle(window, "Slow")) << window.get_title();
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).timTimer.Enabled(); }));
  RunFor(100ms);  // for a caption that should never come after the title
  EXPECT_EQ(window.get_title(), Caption("Slow"));
  EXPECT_EQ(Inside(window).banner.Label3.Caption(), Caption("Slow"));

  // Only captions containing "Hotovo" count as progress, and one that contains the separator
  // counts as having a decimal digit.
  int shown = 0, with_decimals = 0;
  for (const auto& caption : captions) {
    if (caption.find("Hotovo") == std::string::npos) continue;
    ++shown;
    EXPECT_TRUE(std::regex_match(caption, progress)) << caption;
    if (caption.find(separator) != std::string::npos) ++with_decimals;
  }
  EXPECT_GT(shown, 0) << "no progress before the title";
  EXPECT_GT(with_decimals, 0) << "no progress with a decimal digit";
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions.back(), Caption("Slow"));
}

// Opens the box's list with its arrow; its popup menu, once it is on screen.
Gtk::Menu* OpenList() {
  // Waits up to five seconds for a mapped toplevel whose child is a Gtk::Menu. If several match,
  // the last one listed is taken; if none does, nullptr is returned.
  ClickAt(307, 87);
  Gtk::Menu* menu = nullptr;
  RunUntil(
      [&] {
        for (Gtk::Window* popup : Gtk::Window::list_toplevels()) {
          auto* found = dynamic_cast<Gtk::Menu*>(popup->get_child());
          if (found && popup->get_mapped()) menu = found;
        }
        return menu != nullptr;
      },
      5s);
  return menu;
}

// Clicks a row of the list near its left end, as a user picks it.
void ClickListRow(Gtk::Widget& row) {
  // The row's window origin plus its allocation gives its place on the screen. With origin (400,
  // 300), allocation y 24 and height 24 (x 0), the click lands at (420, 336).
  int x = 0, y = 0;
  row.get_window()->get_origin(x, y);
  const auto place = row.get_allocation();
  ClickAt(x + place.get_x() + 20, y + place.get_y() + place.get_height() / 2);
}

// /start is requested once at start-up and once by the pick, so a count of 2 shows the pick loaded
// it by itself, with no Enter.
TEST_F(AddressBox, PickFromTheListNavigatesWithoutEnter) {
  server.AddHtml("/other", "Other");
  Form1& window = Start();
  TypeAddress(server.HostAndPath("/other"));
  ASSERT_TRUE(ShowsTitle(window, "Other"));
  ASSERT_EQ(ListEntries(window),
            (std::vector<std::string>{server.Url("/other"), server.Url("/start")}));

  Gtk::Menu* menu = OpenList();
  ASSERT_NE(menu, nullptr) << "the list did not open";
  // The menu's items are the list's rows, in order: the start page is the second.
  const auto items = menu->get_children();
  ASSERT_EQ(items.size(), 2u);
  Gtk::Widget* start_item = items[1];
  ASSERT_NE(start_item, nullptr);
  ClickListRow(*start_item);

  ASSERT_TRUE(ShowsTitle(window, "Start")) << window.get_title();
  EXPECT_TRUE(Inside(window).WebBrowser.Widget().has_focus());
  EXPECT_EQ(ListEntries(window),
            (std::vector<std::string>{server.Url("/start"), server.Url("/other")}));
  RunFor(300ms);  // for a third load that should never come
  EXPECT_EQ(server.Requests("/start"), 2) << "the program's own selection loaded it again";

  // Picking the entry the box shows, the current page, loads it again too.
  menu = OpenList();
  ASSERT_NE(menu, nullptr);
  ClickListRow(*menu->get_children().at(0));
  EXPECT_TRUE(RunUntil([&] { return server.Requests("/start") == 3; }));
}

// page + 1 skips the leading slash, so "/a" expects the title "a". Visiting /a again moves it to
// the front without adding a second entry.
TEST_F(AddressBox, HistoryKeepsEachAddressOnceLatestFirst) {
  server.AddHtml("/a", "a");
  server.AddHtml("/b", "b");
  Form1& window = Start();
  for (const char* page : {"/a", "/b", "/a"}) {
    TypeAddress(server.HostAndPath(page));
    ASSERT_TRUE(ShowsTitle(window, page + 1)) << window.get_title();
  }
  RunFor(300ms);  // for loads or entries that should never come
  EXPECT_EQ(ListEntries(window),
            (std::vector<std::string>{server.Url("/a"), server.Url("/b"), server.Url("/start")}));
  EXPECT_EQ(Inside(window).address_box.cboAddress.get_entry()->get_text(), server.Url("/a"));
  EXPECT_EQ(server.Requests("/a"), 2);
  EXPECT_EQ(server.Requests("/b"), 1);
  EXPECT_EQ(server.Requests("/start"), 1);
}

// Both links are clicked while the recorder listens; TakeAfter().Heard() being false shows that
// neither click made a sound.
TEST_F(AddressBox, QuickLinksNavigateSilently) {
  server.AddHtml("/link1", "Link one");
  server.AddHtml("/link2", "Link two");
  Form1& window = Start();
  SinkRecorder recorder;
  ASSERT_TRUE(recorder.IsRecording()) << recorder.Error();
  const struct {
    int y;
    const char* path;
    const char* title;
  } links[] = {{14, "/link1", "Link one"}, {30, "/link2", "Link two"}};
  for (const auto& link : links) {
    SCOPED_TRACE(link.path);
    ClickAt(580, link.y);
    ASSERT_TRUE(ShowsTitle(window, link.title)) << window.get_title();
    EXPECT_TRUE(Inside(window).WebBrowser.Widget().has_focus());
    EXPECT_EQ(ListEntries(window).front(), server.Url(link.path));
  }
  EXPECT_FALSE(recorder.TakeAfter().Heard());
}

// RecordSound is used when a sound is expected and RecordSilence otherwise; both run the same
// submission.
class GateSound : public AddressBox {
 protected:
  // The address typed and submitted right after the start, until the page shows and then until
  // its sound has been heard, or for as long as a test of silence listens.
  Recording RecordSubmission(bool sound_expected) {
    server.AddHtml("/gate", "Gate");
    Form1& window = Start();
    const auto submit = [&] {
      TypeAddress(server.HostAndPath("/gate"));
      EXPECT_TRUE(ShowsTitle(window, "Gate"));
    };
    return sound_expected ? RecordSound(submit) : RecordSilence(submit);
  }
};

TEST_F(GateSound, PlaysOnSubmissionByDefault) {
  EXPECT_TRUE(RecordSubmission(true).Heard());
  EXPECT_TRUE(app->flags.GateSoundOn);
}

// The settings are written before Start, so the program reads s2=0 when it starts.
TEST_F(GateSound, StaysSilentWhenSwitchedOffInTheSettings) {
  WriteSettings("[Options]\ns2=0\n");
  EXPECT_FALSE(RecordSubmission(false).Heard());
  EXPECT_FALSE(app->flags.GateSoundOn);
}

// The inputs are an empty text, six control bytes (the length is given so every byte is kept), an
// address of 5 << 20 = 5,242,880 extra bytes, two javascript: addresses and a file address. After
// each one, a new page /afterN must load and show in the entry, which shows the program still
// works.
TEST_F(AddressBox, BadInputNeitherCrashesNorStopsTheProgram) {
  Form1& window = Start();
  const std::string bad[] = {
      "",
      std::string("\x01\x02\x1b\t\n\x7f", 6),
      server.HostAndPath("/") + std::string(5 << 20, 'x'),
      "javascript:document.title='x'",
      "JavaScript:void(0)",
      "file:///etc/hostname",
  };
  int round = 0;
  for (const auto& text : bad) {
    SCOPED_TRACE(text.substr(0, 40));
    SubmitText(window, text);
    EXPECT_TRUE(RunUntil([&] { return !Inside(window).timTimer.Enabled(); }));
    const std::string after = "/after" + std::to_string(++round);
    server.AddHtml(after, "After " + std::to_string(round));
    SubmitText(window, server.HostAndPath(after));
    ASSERT_TRUE(ShowsTitle(window, "After " + std::to_string(round))) << window.get_title();
    EXPECT_EQ(Inside(window).address_box.cboAddress.get_entry()->get_text(), server.Url(after));
  }
}

}  // namespace
}  // namespace zvr::test
