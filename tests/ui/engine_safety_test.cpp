/*
 * Checks the web engine's protective settings inside the running program. Pages run in the
 * bubblewrap sandbox, and they still load when bubblewrap is missing, fails or hangs. A
 * self-signed certificate stops the load before the server sees any request, and permission
 * requests end as denied. Cookies are stored in the program's data folder, and closing the last
 * window ends the web processes that were recorded earlier, even one stuck in a loop.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "core/main_window/form1_layout.hpp"
#include "main_window/form1.hpp"
#include "support/core/web_processes.hpp"
#include "support/program_access.hpp"
#include "support/test_paths.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

using EngineSafety = BrowserTest;

TEST_F(EngineSafety, PagesRunInTheSandbox) {
  Form1& window = Start();
  EXPECT_TRUE(app->engine.SandboxEnabled()) << app->engine.SandboxProblem();
  EXPECT_TRUE(webkit_web_context_get_sandbox_enabled(app->engine.Context()));
  EXPECT_EQ(window.get_title(), Caption("Start"));
}

TEST_F(EngineSafety, WithoutAWorkingBubblewrapThePagesStillLoad) {
  // A missing binary and one that exits with failure must both give a non-empty problem text.
  EXPECT_NE(SandboxProblem("/nonexistent/bwrap"), "");
  EXPECT_NE(SandboxProblem("/bin/false"), "");

  AppConfig config = Config();
  config.engine.bubblewrap = "/bin/false";
  app = std::make_unique<App>(config);
  EXPECT_FALSE(app->engine.SandboxEnabled());
  EXPECT_NE(app->engine.SandboxProblem(), "");
  Form1& window = app->Start();
  EXPECT_TRUE(ShowsTitle(window, "Start"));
}

TEST_F(EngineSafety, ABubblewrapThatHangsCountsAsNotWorking) {
  const std::string hanging = temp.Path("bwrap");
  // The script replaces itself with a 60-second sleep, far past the 2-second limit that the
  // expected message names, so the check has to give up rather than wait.
  WriteFile(hanging, "#!/bin/sh\nexec sleep 60\n");
  ASSERT_EQ(chmod(hanging.c_str(), 0755), 0);
  const std::string problem = SandboxProblem(hanging);
  EXPECT_NE(problem.find("did not answer within 2 seconds"), std::string::npos) << problem;
}

TEST_F(EngineSafety, CertificateErrorsStopTheLoad) {
  TestServer secure(ZVR_TEST_SOURCE_DIR "/tests/data/self-signed-127.0.0.1.pem");
  secure.AddHtml("/secret", "Untrusted");
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(secure.Url("/secret"));
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).WebBrowser.Busy(); }));
  RunFor(300ms);  // for a request that should never come
  EXPECT_EQ(secure.Requests("/secret"), 0);
  EXPECT_NE(Inside(window).WebBrowser.LocationName(), "Untrusted");
}

TEST_F(EngineSafety, PermissionRequestsAreRefused) {
  server.AddHtml("/ask", "asking",
                 "<script>Notification.requestPermission().then(p => document.title = p);"
                 "</script>");
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/ask"));
  // The page writes the permission result into its title, so the title reads denied only after the
  // engine has refused the request.
  EXPECT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "denied"; }))
      << Inside(window).WebBrowser.LocationName();
}

TEST_F(EngineSafety, CookiesAreKeptInTheProgramsDataFolder) {
  server.AddHtml("/cookie", "cookie", "<script>document.cookie = 'fan=1; max-age=3600'</script>");
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/cookie"));
  EXPECT_TRUE(RunUntil([&] { return Inside(window).WebBrowser.LocationName() == "cookie"; }));
  // The cookie file may appear only after the page shows, so the test polls for it in the
  // fixture's temporary data folder.
  EXPECT_TRUE(RunUntil(
      [&] { return g_file_test(temp.Path("data/cookies.sqlite").c_str(), G_FILE_TEST_EXISTS); }));

  const auto defaults = WebEngine::DefaultOptions();
  EXPECT_EQ(defaults.data_dir, std::string(g_get_user_data_dir()) + "/ZVR Browser");
  EXPECT_EQ(defaults.cache_dir, std::string(g_get_user_cache_dir()) + "/ZVR Browser");
  EXPECT_TRUE(defaults.sandbox);
}

TEST_F(EngineSafety, NoWebProcessOutlivesTheLastWindowEvenWhenStuck) {
  server.AddHtml("/stuck", "stuck", kEndlessLoopAfterLoad);
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/stuck"));
  ASSERT_TRUE(ShowsTitle(window, "stuck"));
  // One request to /looping shows that the page's endless loop has begun, so the close meets a
  // busy web process.
  ASSERT_TRUE(RunUntil([&] { return server.Requests("/looping") == 1; })) << "the loop began";
  const std::set<int> web_processes = OurWebProcesses();
  ASSERT_FALSE(web_processes.empty());

  ClickAt(layout::kCloseButton);
  ASSERT_TRUE(RunUntil([&] { return last_window_closed; }));
  // EndProgram gets the web process ids recorded while the page ran, so it can check that each of
  // them has gone.
  EXPECT_TRUE(EndProgram(web_processes));
}

}  // namespace
}  // namespace zvr::test
