/*
 * Drives the whole program through its window to check the built-in start page. A default build
 * opens on it, and it is drawn only from the program's own resources. A page from the test server
 * cannot reach it by link, frame, fetch or image. Injected script and outside loads do nothing on
 * it. Its two quick links open their addresses and come back. Other addresses of its scheme fail
 * while the program carries on. Tests read the window through Inside, Evaluate and screen pixels,
 * and RunUntil and ShowsTitle wait on the event loop until a condition holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "build_config.hpp"
#include "core/main_window/form1_layout.hpp"
#include "core/webview/own_pages.hpp"
#include "main_window/form1.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

// The start page's expected title, accents included; ShowsTitle and Caption are compared against
// it.
constexpr const char* kWelcome = "Vítejte";

// Adds to BrowserTest a way to launch the program straight onto the start page and wait until it
// has settled; tests wanting another first page use Start instead.
class StartPage : public BrowserTest {
 protected:
  // The program on its own start page; only the folders and quick links are the test's.
  Form1& StartOnIt(const std::string& start_address = kStartPageAddress) {
    // Only start_address is changed from what Config returns.
    AppConfig config = Config("");
    config.start_address = start_address;
    // Assigning to app destroys any program an earlier call in the same test started.
    app = std::make_unique<App>(config);
    Form1& window = app->Start();
    // These are EXPECT rather than ASSERT because ASSERT cannot be used in a function returning a
    // reference; a failure is reported and the window is still returned.
    EXPECT_TRUE(ShowsTitle(window, kWelcome)) << window.get_title();
    // Waiting for Idle keeps later checks from racing the page's own loading.
    EXPECT_TRUE(RunUntil([&] { return Idle(window); }));
    return window;
  }
};

// Stops if the build's default differs, then checks what the page shows and that it asked for
// nothing outside the program.
TEST_F(StartPage, ADefaultBuildOpensItsFirstWindowOnIt) {
  // ASSERT_STREQ compares the texts, not the pointers; with another configured start address the
  // rest of this test would not apply.
  ASSERT_STREQ(build::kStartAddress, kStartPageAddress)
      << "this build was given another ZVR_START_ADDRESS";
  Form1& window = StartOnIt(build::kStartAddress);
  // The same start page shows in three places: the banner label, the engine's location and the
  // address box.
  EXPECT_EQ(Inside(window).banner.Label3.Caption(), Caption(kWelcome));
  EXPECT_EQ(Inside(window).WebBrowser.LocationURL(), kStartPageAddress);
  EXPECT_EQ(Inside(window).address_box.Text(), kStartPageAddress);

  // Its pictures and style come from the program; nothing else is asked for.
  EXPECT_EQ(Evaluate(window,
                     "[...document.images].map(i => i.complete && i.naturalWidth > 0)"
                     ".join() + ' ' + getComputedStyle(document.body).color"),
            "true rgb(192, 192, 192)");
  EXPECT_EQ(Evaluate(window,
                     "[...document.querySelectorAll('[src], link[href]')]"
                     ".filter(e => !(e.src || e.href).startsWith('zvr://start/')).length"),
            "0");
  // Merely showing the page must not fetch the quick links' targets.
  EXPECT_EQ(server.Requests("/link1") + server.Requests("/link2"), 0);

  // Dark sky behind the text, and the amber of the lit chevrons.
  const auto dark = [] {
    // RunUntil polls this one pixel until the night sky has been painted, so the screenshot below
    // is not taken too early.
    const Rgb corner = ScreenPixel(1010, layout::kClientHeight - 8);
    return corner.r + corner.g + corner.b < 90;
  };
  EXPECT_TRUE(RunUntil(dark)) << "the page is drawn on the night sky";
  // The loop below reads only the top-left 220 by 200 pixels of this capture.
  const auto page =
      Screenshot(layout::kWebView.left, layout::kWebView.top, 1024, layout::kWebView.height);
  int amber = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 220; ++x) {
      const Rgb p = PixelAt(page, x, y);
      // Amber means strong red, middling green and little blue: (230, 150, 40) counts, (230, 230,
      // 40) is too green and (230, 150, 120) too blue.
      if (p.r > 200 && p.g > 90 && p.g < 200 && p.b < 90) ++amber;
    }
  }
  EXPECT_GT(amber, 40) << "the gate's lit chevrons";
}

// A page from the test server tries every way of reaching the start page at once, and the title it
// sets reports which ways got through.
TEST_F(StartPage, WebPagesCanNeitherLinkFrameFetchNorEmbedIt) {
  // The title is set only once both the fetch and the image have reported, so one ShowsTitle waits
  // for both outcomes.
  server.AddHtml("/attack", "attack", R"html(
    <script>
      const seen = {};
      function report(what, how) {
        seen[what] = how;
        if (seen.fetch && seen.img) document.title = `fetch ${seen.fetch}, img ${seen.img}`;
      }
      fetch('zvr://start/').then(() => report('fetch', 'read'), () => report('fetch', 'failed'));
    </script>
    <a id=go href="zvr://start/" onclick="document.title = 'clicked'"
       style="position:absolute; left:0; top:0; width:400px; height:200px; background:#cde">go</a>
    <iframe id=frame src="zvr://start/"
            style="position:absolute; left:450px; top:0; width:400px; height:300px; border:0">
    </iframe>
    <img src="zvr://start/gate.png" onload="report('img', 'shown')"
         onerror="report('img', 'failed')" style="position:absolute; left:0; top:320px">)html");
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(server.Url("/attack"));
  // Both must have failed; a fetch that read the page or an image that showed would mean the start
  // page was reachable.
  EXPECT_TRUE(ShowsTitle(window, "fetch failed, img failed")) << window.get_title();
  EXPECT_TRUE(RunUntil([&] { return Idle(window); }));

  // The frame holds no page of ours: none at all, or an empty one of the attacking site.
  EXPECT_EQ(Evaluate(window, R"((() => {
              const frame = document.getElementById('frame');
              if (!frame.contentWindow) return 'empty';
              try {
                const doc = frame.contentDocument;
                return doc && (!doc.body || doc.body.childElementCount == 0) ? 'empty' : 'ours';
              } catch (e) { return 'ours'; }
            })())"),
            "empty");
  // #cde is rgb(204, 221, 238); waiting for that colour in the link's middle ensures the click
  // below lands on something drawn.
  EXPECT_TRUE(RunUntil([&] {
    return ScreenPixel(200, layout::kWebView.top + 100) == Rgb{204, 221, 238};
  })) << "the link is drawn";
  EXPECT_EQ(ScreenPixel(450 + 200, layout::kWebView.top + 150), (Rgb{255, 255, 255}))
      << "the frame shows something";

  // The click runs the link's onclick, which sets the title to 'clicked'; the navigation it asks
  // for must not happen.
  ClickAt(200, layout::kWebView.top + 100);
  EXPECT_TRUE(ShowsTitle(window, "clicked")) << window.get_title();
  // For 1.5 seconds the start page's title must not appear, and the location must stay on the test
  // page.
  EXPECT_FALSE(ShowsTitle(window, kWelcome, 1500ms));
  EXPECT_EQ(Inside(window).WebBrowser.LocationURL(), server.Url("/attack"));
}

// Injects a script, an image and a stylesheet from the test server through Evaluate, then checks
// none of them had any effect.
TEST_F(StartPage, RunsNoScriptAndLoadsNothingFromElsewhere) {
  server.AddHtml("/probe.png", "probe");
  server.AddHtml("/probe.css", "probe");
  Form1& window = StartOnIt();
  // As if a script or markup had found its way into the page.
  Evaluate(window,
           "const script = document.createElement('script');"
           "script.textContent = 'document.title = \"ran\"';"
           "document.head.append(script);"
           "const image = new Image(); image.src = '" +
               server.Url("/probe.png") +
               "'; document.body.append(image);"
               "const style = document.createElement('link'); style.rel = 'stylesheet';"
               "style.href = '" +
               server.Url("/probe.css") + "'; document.head.append(style); 'done'");
  RunFor(500ms);  // for a script or a request that should never run
  // The injected script would have set the title to 'ran'; the start page's own title still
  // standing shows it never ran.
  EXPECT_EQ(Inside(window).WebBrowser.LocationName(), "Vítejte");
  // Zero requests for both probes mean the page loads nothing from the test server, even when its
  // markup asks.
  EXPECT_EQ(server.Requests("/probe.png"), 0);
  EXPECT_EQ(server.Requests("/probe.css"), 0);
}

// Clicks each quick link where it is drawn, checks it opened its address exactly once, then clicks
// Back to the start page before the next.
TEST_F(StartPage, ItsQuickLinksLeadToTheConfiguredAddresses) {
  server.AddHtml("/link1", "Link one");
  server.AddHtml("/link2", "Link two");
  Form1& window = StartOnIt();
  // Each row pairs the CSS selector of a link's anchor with the server path it must open and the
  // title of that page.
  const struct {
    const char* selector;
    const char* path;
    const char* title;
  } links[] = {{".links li:nth-child(1) a", "/link1", "Link one"},
               {".links li:nth-child(2) a", "/link2", "Link two"}};
  for (const auto& link : links) {
    // ScreenPointOf gives the element's place on screen, so the click goes through the real mouse
    // path.
    ClickAt(ScreenPointOf(window, link.selector));
    EXPECT_TRUE(ShowsTitle(window, link.title)) << window.get_title();
    EXPECT_EQ(Inside(window).WebBrowser.LocationURL(), server.Url(link.path));
    // Exactly one request, since each link is clicked once and showing the start page must request
    // nothing.
    EXPECT_EQ(server.Requests(link.path), 1);
    EXPECT_TRUE(RunUntil([&] { return Idle(window); }));

    // Back is clicked on the banner's hotspot, returning to the start page for the next link.
    ClickAt(layout::kBackHotspot);
    EXPECT_TRUE(ShowsTitle(window, kWelcome)) << window.get_title();
    EXPECT_TRUE(RunUntil([&] { return Idle(window); }));
    ParkPointer();
  }
}

// Addresses of the zvr scheme other than the start page's must end on some other page, and the
// start page must still open afterwards.
TEST_F(StartPage, OtherAddressesOfItsSchemeFailAndTheProgramCarriesOn) {
  Form1& window = StartOnIt();
  // One unknown file under the start page's host and one unknown host.
  for (const char* address : {"zvr://start/missing.png", "zvr://elsewhere/"}) {
    Inside(window).WebBrowser.Navigate(address);
    // Waiting until the location is this very address means the title check reads this
    // navigation's result, not the previous one.
    EXPECT_TRUE(RunUntil([&] {
      return Idle(window) && Inside(window).WebBrowser.LocationURL() == address;
    })) << address;
    EXPECT_NE(Inside(window).WebBrowser.LocationName(), "Vítejte") << address;
  }
  // Opening the start page again shows the failures left its handler working.
  Inside(window).WebBrowser.Navigate(kStartPageAddress);
  EXPECT_TRUE(ShowsTitle(window, kWelcome)) << window.get_title();
}

}  // namespace
}  // namespace zvr::test
