/*
 * Runs downloads in the browser and checks file names and contents in the download folder, the
 * download bar's rows and texts, and that the page, history and address box stay as they were.
 * Test-server pages answer with attachments. The Downloads fixture points the XDG download folder
 * at a path not yet created, deep in a tree of its own, so FilesInTree also sees any file written
 * outside it. Rows are found by their DownloadPhase, and Ended waits up to 20 s for a row in a
 * given phase. Downloads that are cut off, cancelled, belong to a closed app or belong to no
 * window must leave no file.
 */
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/main_window/download_texts.hpp"
#include "core/main_window/form1_layout.hpp"
#include "core/webview/download_folder.hpp"
#include "main_window/form1.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

namespace fs = std::filesystem;

TestServer::Page Attachment(const std::string& body, const std::string& disposition,
                            const std::string& type = "application/octet-stream") {
  TestServer::Page page;
  page.body = body;
  page.content_type = type;
  // With no disposition no header is sent, so the name comes from the address, as data.bin does in
  // the NotShowable case.
  if (!disposition.empty()) page.headers = {{"Content-Disposition", disposition}};
  return page;
}

// Bytes no text encoding would keep as they are.
std::string BinaryBody(std::size_t size) {
  std::string body;
  // Since 7 is odd, each run of 256 bytes holds every byte value once, NUL included: i=0 gives 3,
  // i=36 gives 255 and i=37 wraps to 6.
  for (std::size_t i = 0; i < size; ++i) body += char((i * 7 + 3) % 256);
  return body;
}

// "slow.bin", 1 MB in 10 kB pieces 100 ms apart: running for 10 s unless cut short.
TestServer::Page SlowAttachment() {
  TestServer::Page page = Attachment(BinaryBody(10'000), "attachment; filename=\"slow.bin\"");
  // The first piece plus 100 later ones make 1,010,000 bytes, 100 ms apart.
  page.later_pieces.assign(100, BinaryBody(10'000));
  page.piece_interval_ms = 100;
  return page;
}

// Every download lands in a folder of its own, deep inside the test's temporary folder and not
// there yet: the browser makes it. A name that climbs out would show up higher in the tree.
class Downloads : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    folder = temp.Path("tree/deep/er/Stažené");
    // Writing user-dirs.dirs and reloading GLib's cache makes the special download directory point
    // at the new folder; the assertion checks that the browser sees it.
    WriteFile(UserDirsFile(), "XDG_DOWNLOAD_DIR=\"" + folder + "\"\n");
    g_reload_user_special_dirs_cache();
    ASSERT_EQ(DownloadFolder(), folder);
  }
  void TearDown() override {
    BrowserTest::TearDown();
    // The base TearDown runs first, while the folder setting is still in place; the file is then
    // removed and the cache reloaded so later tests do not inherit the folder.
    g_unlink(UserDirsFile().c_str());
    g_reload_user_special_dirs_cache();
  }
  static std::string UserDirsFile() {
    return std::string(g_get_user_config_dir()) + "/user-dirs.dirs";
  }

  // Every file in the tree around the download folder, by its path below the tree.
  std::set<std::string> FilesInTree() const {
    std::set<std::string> files;
    std::error_code error;
    // The error_code overload yields nothing when the tree does not exist yet, instead of
    // throwing, so the set is simply empty.
    for (const auto& entry : fs::recursive_directory_iterator(temp.Path("tree"), error)) {
      // Paths are relative to the tree: a name climbing three levels from Stažené lands at
      // tree/x.sh and shows as "x.sh" instead of "deep/er/Stažené/x.sh".
      if (!entry.is_directory()) files.insert(fs::relative(entry.path(), temp.Path("tree")));
    }
    return files;
  }
  static std::string InFolder(const std::string& name) { return "deep/er/Stažené/" + name; }

  // Returns the first row in the given phase, or nullptr when there is none.
  static const DownloadBar::Row* RowIn(Form1& window, DownloadPhase phase) {
    for (const auto& row : Inside(window).download_bar.Rows()) {
      if (row->state.phase == phase) return row.get();
    }
    return nullptr;
  }
  static bool Ended(Form1& window, DownloadPhase phase) {
    return RunUntil([&] { return RowIn(window, phase) != nullptr; }, 20s);
  }
  static std::string Text(Form1& window, DownloadPhase phase) {
    const auto* row = RowIn(window, phase);
    // An empty text when no row is in that phase; it is used in failure messages.
    return row ? std::string(row->text.get_text()) : "";
  }

  // What a download must leave alone: the page, its caption, the history and the address box.
  struct Page {
    std::string caption, address, address_box, body;
    unsigned history = 0;
    // The defaulted comparison covers all five fields.
    bool operator==(const Page&) const = default;
  };
  static Page PageOf(Form1& window) {
    // History is counted as the length of the web view's back-forward list.
    return {window.get_title(), Inside(window).WebBrowser.LocationURL(),
            Inside(window).address_box.Text(),
            Evaluate(window, "document.title + '|' + document.body.innerText"),
            webkit_back_forward_list_get_length(
                webkit_web_view_get_back_forward_list(Inside(window).WebBrowser.Object()))};
  }

  std::string folder;
};

struct NameCase {
  const char* label;
  const char* path;
  const char* disposition;
  const char* type;
  // The name the file must be saved under, relative to the download folder.
  const char* saved;
};

class DownloadNames : public Downloads, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DownloadNames, SaveByteForByteUnderASafeNameInsideTheFolder) {
  const NameCase& c = GetParam();
  const std::string body = BinaryBody(100'000);
  server.Add(c.path, Attachment(body, c.disposition, c.type));
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url(c.path));
  ASSERT_TRUE(Ended(window, DownloadPhase::kDone)) << Text(window, DownloadPhase::kFailed);
  // The row's text is the saved name followed by the done suffix.
  EXPECT_EQ(Text(window, DownloadPhase::kDone), std::string(c.saved) + " – staženo");
  // Exactly one file in the whole tree: no leftover temporary file and nothing outside the folder.
  EXPECT_EQ(FilesInTree(), std::set<std::string>{InFolder(c.saved)});
  EXPECT_TRUE(ReadFile(folder + "/" + c.saved) == body);
}

// The cases cover a name climbing out, which keeps only its last part; a leading dot, which is
// dropped; an encoded character between two parts of a name, which becomes an underscore; and both
// encoded and raw UTF-8 names.
INSTANTIATE_TEST_SUITE_P(
    Downloads, DownloadNames,
    ::testing::Values(
        NameCase{"Attachment", "/get/report", "attachment; filename=\"report.pdf\"",
                 "application/pdf", "report.pdf"},
        NameCase{"AttachmentOfAShownType", "/get/page", "attachment; filename=\"page.html\"",
                 "text/html", "page.html"},
        NameCase{"ClimbingOut", "/get/climb", "attachment; filename=\"../../../x.sh\"",
                 "text/plain", "x.sh"},
        NameCase{"HiddenFile", "/get/dot", "attachment; filename=\".bashrc\"", "text/plain",
                 "bashrc"},
        NameCase{"TurnedAround", "/get/bidi",
                 "attachment; filename*=UTF-8''faktura%E2%80%AEfdp.exe", "text/plain",
                 "faktura_fdp.exe"},
        NameCase{"Czech", "/get/czech", "attachment; filename*=UTF-8''zpr%C3%A1va.txt",
                 "text/plain", "zpráva.txt"},
        NameCase{"CzechRaw", "/get/raw", "attachment; filename=\"zpráva2.txt\"", "text/plain",
                 "zpráva2.txt"},
        NameCase{"NotShowable", "/files/data.bin", "", "application/octet-stream", "data.bin"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Downloads, TheSameNameTwiceGivesTwoFilesAndLeavesThePageAlone) {
  server.Add("/get/same", Attachment("first", "attachment; filename=\"same.txt\""));
  server.AddHtml("/start", "Start", "<a id=get href=\"/get/same\">get</a>");
  Form1& window = Start();
  const Page before = PageOf(window);

  ClickAt(ScreenPointOf(window, "#get"));
  ASSERT_TRUE(Ended(window, DownloadPhase::kDone));
  // Adding the path again replaces its page, so the second download carries a different body.
  server.Add("/get/same", Attachment("second", "attachment; filename=\"same.txt\""));
  ClickAt(ScreenPointOf(window, "#get"));
  // Two rows and none still running: the second download has ended too.
  ASSERT_TRUE(RunUntil([&] {
    return Inside(window).download_bar.Rows().size() == 2 &&
           !RowIn(window, DownloadPhase::kRunning);
  }));

  EXPECT_EQ(ReadFile(folder + "/same.txt"), "first");
  EXPECT_EQ(ReadFile(folder + "/same (1).txt"), "second");
  EXPECT_EQ(FilesInTree(), (std::set<std::string>{InFolder("same.txt"), InFolder("same (1).txt")}));
  EXPECT_TRUE(RunUntil([&] { return Idle(window); }));
  EXPECT_EQ(PageOf(window), before);
  // The banner still shows the start page's caption.
  EXPECT_EQ(Inside(window).banner.Label3.Caption(), Caption("Start"));
}

TEST_F(Downloads, ACutOffTransferLeavesNothingAndSaysSo) {
  TestServer::Page page = Attachment(BinaryBody(50'000), "attachment; filename=\"cut.bin\"");
  // The server ends the transfer early.
  page.cut_off = true;
  server.Add("/get/cut", page);
  Form1& window = Start();
  const Page before = PageOf(window);
  Inside(window).WebBrowser.Navigate(server.Url("/get/cut"));
  ASSERT_TRUE(Ended(window, DownloadPhase::kFailed)) << Text(window, DownloadPhase::kDone);
  EXPECT_EQ(Text(window, DownloadPhase::kFailed), "cut.bin – stahování selhalo");
  // The streamed message is built only on failure, when the set is not empty, so begin() names a
  // leftover file.
  EXPECT_TRUE(RunUntil([&] { return FilesInTree().empty(); })) << *FilesInTree().begin();
  EXPECT_TRUE(RunUntil([&] { return Idle(window); }));
  EXPECT_EQ(PageOf(window).body, before.body);
  EXPECT_EQ(window.get_title(), Caption("Start"));
}

TEST_F(Downloads, CancelOnTheBarLeavesNothing) {
  server.Add("/get/slow", SlowAttachment());
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/get/slow"));
  ASSERT_TRUE(RunUntil([&] {
    const auto* row = RowIn(window, DownloadPhase::kRunning);
    // At least 20,000 bytes means two pieces have arrived, and the button must be mapped before it
    // can be clicked.
    return row && row->state.received >= 20'000 && row->action.get_mapped();
  }));
  const auto* row = RowIn(window, DownloadPhase::kRunning);
  EXPECT_EQ(row->action.get_label(), "Zrušit");
  EXPECT_TRUE(std::string(row->text.get_text()).starts_with("slow.bin – ")) << row->text.get_text();
  EXPECT_FALSE(FilesInTree().empty());  // the temporary file

  // RowIn returns a const row, while a click needs a mutable button.
  ClickWidget(const_cast<Gtk::Button&>(row->action));
  ASSERT_TRUE(Ended(window, DownloadPhase::kCancelled));
  EXPECT_EQ(Text(window, DownloadPhase::kCancelled), "slow.bin – zrušeno");
  EXPECT_TRUE(RunUntil([&] { return FilesInTree().empty(); })) << *FilesInTree().begin();

  // The notice goes with its close button, and the bar with its last notice.
  ClickWidget(const_cast<Gtk::Button&>(RowIn(window, DownloadPhase::kCancelled)->close));
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).download_bar.Shown(); }));
}

// A full-screen page is not covered by the downloads; they are there again with the window.
TEST_F(Downloads, TheBarStepsAsideForAFullScreenPage) {
  server.Add("/get/notes", Attachment("notes", "attachment; filename=\"notes.txt\""));
  server.AddHtml("/start", "Start",
                 "<button id=full style='width:100%;height:500px' "
                 "onclick='document.documentElement.requestFullscreen()'>full</button><script>"
                 "document.onfullscreenchange = () => "
                 "document.title = document.fullscreenElement ? 'full' : 'normal'</script>");
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/get/notes"));
  ASSERT_TRUE(Ended(window, DownloadPhase::kDone));
  ASSERT_TRUE(RunUntil([&] { return Inside(window).download_bar.Shown(); }));

  // The button spans the page's width and is 500 px tall, so a click at (500,400) lands on it.
  ClickAt(500, 400);
  ASSERT_TRUE(RunUntil([&] { return Inside(window).FullScreen(); }));
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).download_bar.Widget().get_mapped(); }));

  PressKey("Escape");
  ASSERT_TRUE(RunUntil([&] { return !Inside(window).FullScreen(); }));
  EXPECT_TRUE(RunUntil([&] { return Inside(window).download_bar.Widget().get_mapped(); }));
  const auto bar = Inside(window).download_bar.Widget().get_allocation();
  // Back from full screen, the bar's bottom edge lines up with the bottom of the web view again.
  EXPECT_EQ(bar.get_y() + bar.get_height(), layout::kWebView.top + layout::kWebView.height);
  EXPECT_EQ(Text(window, DownloadPhase::kDone), "notes.txt – staženo");
}

TEST_F(Downloads, APageGetsOneDownloadWithoutAClick) {
  server.Add("/get/a", Attachment("a", "attachment; filename=\"a.txt\""));
  server.Add("/get/b", Attachment("b", "attachment; filename=\"b.txt\""));
  server.AddHtml("/start", "Start",
                 "<iframe src=\"/get/a\"></iframe><iframe src=\"/get/b\"></iframe>");
  Form1& window = Start();
  ASSERT_TRUE(Ended(window, DownloadPhase::kDone));
  ASSERT_TRUE(Ended(window, DownloadPhase::kRefused));
  RunFor(500ms);  // for a file or a row that should never come
  const std::string refused = Text(window, DownloadPhase::kRefused);
  EXPECT_NE(refused.find("zablokováno"), std::string::npos) << refused;
  // Either may come first. A download refused before its answer is named after its address.
  const std::string saved = refused.starts_with("a") ? "b.txt" : "a.txt";
  EXPECT_EQ(FilesInTree(), std::set<std::string>{InFolder(saved)});
  EXPECT_EQ(Inside(window).download_bar.Rows().size(), 2u);
}

TEST_F(Downloads, AClosedWindowTakesItsDownloadsAlong) {
  server.Add("/get/slow", SlowAttachment());
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/get/slow"));
  ASSERT_TRUE(RunUntil([&] {
    const auto* row = RowIn(window, DownloadPhase::kRunning);
    return row && row->state.received > 0;
  }));
  // Destroying the app closes its windows while the download is still running, and its temporary
  // file must then go.
  app.reset();
  EXPECT_TRUE(RunUntil([&] { return FilesInTree().empty(); })) << *FilesInTree().begin();
}

TEST_F(Downloads, ADownloadOfNoWindowIsCancelled) {
  server.Add("/get/orphan", Attachment("orphan", "attachment; filename=\"orphan.txt\""));
  Form1& window = Start();
  // The download is started on the web context with no view behind it; Adopt takes the returned
  // reference.
  const auto download = Adopt(
      webkit_web_context_download_uri(app->engine.Context(), server.Url("/get/orphan").c_str()));
  bool finished = false;
  const SignalConnection on_finished = ConnectSignal(
      download.get(), "finished",
      +[](WebKitDownload*, gpointer done) { *static_cast<bool*>(done) = true; }, &finished);
  ASSERT_TRUE(RunUntil([&] { return finished; }));
  RunFor(300ms);  // for a file or a bar that should never come
  EXPECT_EQ(FilesInTree(), std::set<std::string>{});
  EXPECT_FALSE(Inside(window).download_bar.Shown());
}

}  // namespace
}  // namespace zvr::test
