#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "main_window/form1.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

// A window closed while its page is busy in one way or another goes cleanly (the sanitized
// build checks every access), and the program goes on in the other window.
struct BusyPage {
  const char* name;
  TestServer::Page page;
  // Starts the business once the page is asked for; empty when loading it is enough.
  std::function<void(Form1&, const std::string& temp)> start;
  // True once the page is as busy as the case means.
  std::function<bool(Form1&, const TestServer&)> busy;
};

TestServer::Page Html(const std::string& title, const std::string& body) {
  TestServer::Page page;
  page.body = TestServer::HtmlHead(title) + body + "</body></html>";
  return page;
}

std::vector<BusyPage> BusyPages() {
  TestServer::Page download;
  download.body = std::string(10'000, 'x');
  download.content_type = "application/octet-stream";
  download.headers = {{"Content-Disposition", "attachment; filename=d.bin"}};
  download.later_pieces.assign(100, std::string(10'000, 'y'));
  download.piece_interval_ms = 100;
  return {
      {"Loading", TestServer::StillLoading(TestServer::HtmlHead("Loading")), nullptr,
       [](Form1& w, const TestServer&) {
         return Inside(w).WebBrowser.Busy() && !Inside(w).WebBrowser.LocationURL().empty();
       }},
      {"SettingTitles",
       Html("T",
            "<script>let n = 0; setInterval(() => { document.title = 'T' + n++; }, 1);</script>"),
       nullptr,
       [](Form1& w, const TestServer&) {
         const std::string title = w.get_title();
         return title.starts_with("T") && title != Caption("T") && title != Caption("T0");
       }},
      {"Downloading", download, nullptr,
       [](Form1& w, const TestServer&) {
         const auto& rows = Inside(w).download_bar.Rows();
         return !rows.empty() && rows.front()->state.received > 0;
       }},
      {"Printing", Html("Print me", "<p>to paper"),
       [](Form1& w, const std::string& temp) {
         EXPECT_TRUE(ShowsTitle(w, "Print me"));
         PrintToFile(w, temp + "/page.pdf", [](bool) {});
       },
       [](Form1&, const TestServer&) { return true; }},
      {"Stuck", Html("Stuck", kEndlessLoopAfterLoad), nullptr,
       [](Form1&, const TestServer& server) { return server.Requests("/looping") > 0; }},
  };
}

class WindowLifetime : public BrowserTest, public ::testing::WithParamInterface<BusyPage> {};

TEST_P(WindowLifetime, ClosingABusyWindowLeavesTheOtherWorking) {
  server.Add("/busy", GetParam().page);
  server.AddHtml("/after", "After");
  Form1& first = Start();
  AppAccess::OpenNewWindow(*app, nullptr);
  ASSERT_EQ(AppAccess::Windows(*app).size(), 2u);
  Form1& second = Window(1);
  ASSERT_TRUE(RunUntil([&] { return second.get_mapped() && Idle(second); }));

  Inside(second).WebBrowser.Navigate(server.Url("/busy"));
  if (GetParam().start) GetParam().start(second, temp.Path());
  ASSERT_TRUE(RunUntil([&] { return GetParam().busy(second, server); })) << second.get_title();
  Inside(second).Run(PanelCommand::Close);
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 1; }));

  Inside(first).WebBrowser.Navigate(server.Url("/after"));
  // A stuck page's process may be the other window's too, until the engine has seen it stuck.
  EXPECT_TRUE(ShowsTitle(first, "After", 60s)) << first.get_title();
  EXPECT_FALSE(last_window_closed);
}

INSTANTIATE_TEST_SUITE_P(Pages, WindowLifetime, ::testing::ValuesIn(BusyPages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zvr::test
