#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>

#include "core/navigation/failure_pages.hpp"
#include "main_window/form1.hpp"
#include "support/core/web_processes.hpp"
#include "support/dialog_driver.hpp"
#include "support/program_access.hpp"
#include "support/test_paths.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

// Listens on a free port of 127.0.0.1; returns the port.
unsigned ListenOnLoopback(GSocketService* service) {
  const auto loopback = Adopt(g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4));
  const auto address = Adopt(g_inet_socket_address_new(loopback.get(), 0));
  GSocketAddress* bound = nullptr;
  ErrorSlot error;
  EXPECT_TRUE(g_socket_listener_add_address(G_SOCKET_LISTENER(service), address.get(),
                                            G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr,
                                            &bound, error.Out()))
      << error.Message();
  const auto owned = Adopt(bound);
  return bound ? g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound)) : 0;
}

// A server on 127.0.0.1 that misbehaves on purpose: it closes every connection at once, or
// keeps it open and never answers, or answers with a small page. It counts the connections.
class FlakyServer {
 public:
  enum class Mode { kClose, kHang, kAnswer };

  FlakyServer()
      : service_(Adopt(g_socket_service_new())),
        port_(ListenOnLoopback(service_.get())),
        cancel_(Adopt(g_cancellable_new())) {
    incoming_ = ConnectSignal(service_.get(), "incoming", &OnIncoming, this);
  }
  ~FlakyServer() {
    g_cancellable_cancel(cancel_.get());
    g_socket_service_stop(service_.get());
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  Mode mode = Mode::kClose;
  int connections = 0;

 private:
  // One answer on its way: it reads the request's head without blocking the test (the engine
  // may open a connection before it has anything to send), then answers and closes. It owns
  // itself until then.
  struct Answer {
    GObjectPtr<GSocketConnection> connection;
    GObjectPtr<GCancellable> cancel;
    std::string request;
    char buffer[1024];

    void ReadOn() {
      g_input_stream_read_async(g_io_stream_get_input_stream(G_IO_STREAM(connection.get())), buffer,
                                sizeof buffer, G_PRIORITY_DEFAULT, cancel.get(), &OnRead, this);
    }

    static void OnRead(GObject* stream, GAsyncResult* result, gpointer self) {
      std::unique_ptr<Answer> answer(static_cast<Answer*>(self));
      const gssize got = g_input_stream_read_finish(G_INPUT_STREAM(stream), result, nullptr);
      if (got <= 0) return;
      answer->request.append(answer->buffer, std::size_t(got));
      if (answer->request.find("\r\n\r\n") == std::string::npos) {
        answer.release()->ReadOn();
        return;
      }
      const std::string page =
          "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
          "Content-Length: 38\r\n\r\n<title>Up again</title><p>up again</p>";
      GIOStream* io = G_IO_STREAM(answer->connection.get());
      g_output_stream_write_all(g_io_stream_get_output_stream(io), page.data(), page.size(),
                                nullptr, nullptr, nullptr);
      g_io_stream_close(io, nullptr, nullptr);
    }
  };

  static gboolean OnIncoming(GSocketService*, GSocketConnection* connection, GObject*,
                             gpointer self) {
    auto* server = static_cast<FlakyServer*>(self);
    ++server->connections;
    if (server->mode == Mode::kHang) {
      server->held_.push_back(RefTo(connection));
    } else if (server->mode == Mode::kAnswer) {
      auto* answer = new Answer{RefTo(connection), server->cancel_, {}, {}};
      answer->ReadOn();
    } else {
      g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    }
    return TRUE;
  }

  GObjectPtr<GSocketService> service_;
  unsigned port_ = 0;
  GObjectPtr<GCancellable> cancel_;
  SignalConnection incoming_;
  std::vector<GObjectPtr<GSocketConnection>> held_;
};

// A port on 127.0.0.1 where nothing listens.
std::string RefusingUrl() {
  const auto service = Adopt(g_socket_service_new());
  const unsigned port = ListenOnLoopback(service.get());
  g_socket_service_stop(service.get());
  g_socket_listener_close(G_SOCKET_LISTENER(service.get()));
  return "http://127.0.0.1:" + std::to_string(port) + "/refused";
}

class FailurePages : public BrowserTest {
 protected:
  static std::string PageText(Form1& window) { return Evaluate(window, "document.body.innerText"); }
  // Where the page's only link leads, and how many links and forms it has.
  static std::string Links(Form1& window) {
    return Evaluate(window,
                    "[...document.links].map(a => a.href).join(' ') + ' / ' + "
                    "document.forms.length");
  }
};

struct FailureCase {
  const char* name;
  std::string (*address)();
  LoadFailure failure;
};

class LoadFailures : public FailurePages, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailures, ShowTheErrorPageAndKeepTheAddress) {
  Form1& window = Start();
  const std::string address = GetParam().address();
  Inside(window).address_box.SetText(address);
  Inside(window).address_box.Submitted.emit();

  ASSERT_TRUE(ShowsTitle(window, kErrorPageTitle)) << window.get_title();
  const std::string text = PageText(window);
  EXPECT_NE(text.find(FailureText(GetParam().failure)), std::string::npos) << text;
  EXPECT_NE(text.find(address), std::string::npos) << text;
  EXPECT_EQ(Inside(window).address_box.Text(), address);
  EXPECT_EQ(Inside(window).WebBrowser.LocationURL(), address);
  EXPECT_EQ(Links(window), address + " / 0");

  // Trying again fails the same way and adds nothing to the history.
  Inside(window).Run(PanelCommand::Refresh);
  ASSERT_TRUE(RunUntil([&] { return Idle(window); }));
  EXPECT_TRUE(ShowsTitle(window, kErrorPageTitle));

  // The failed address is a page of the history like any other.
  Inside(window).Run(PanelCommand::Back);
  EXPECT_TRUE(ShowsTitle(window, "Start"));
  Inside(window).Run(PanelCommand::Forward);
  EXPECT_TRUE(ShowsTitle(window, kErrorPageTitle)) << window.get_title();
  EXPECT_EQ(Inside(window).address_box.Text(), address);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, LoadFailures,
    ::testing::Values(FailureCase{"Refused", &RefusingUrl, LoadFailure::kConnectionRefused},
                      FailureCase{"UnknownHost",
                                  [] { return std::string("http://nowhere.invalid/"); },
                                  LoadFailure::kNoSuchServer},
                      // The engine does not fail a load to a port it never connects to (25,
                      // mail): it commits an empty page instead, which stays in the history.
                      FailureCase{"BlockedPort",
                                  [] { return std::string("http://127.0.0.1:25/mail"); },
                                  LoadFailure::kBlockedPort}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailurePages, RefreshAndTheButtonLoadTheFailedAddressAgain) {
  FlakyServer flaky;
  Form1& window = Start();
  const std::string address = flaky.Url("/flaky");
  Inside(window).WebBrowser.Navigate(address);
  ASSERT_TRUE(ShowsTitle(window, kErrorPageTitle));
  EXPECT_NE(PageText(window).find(FailureText(LoadFailure::kOther)), std::string::npos);

  const int tries = flaky.connections;
  Inside(window).Run(PanelCommand::Refresh);
  EXPECT_TRUE(RunUntil([&] { return flaky.connections > tries && Idle(window); }));
  EXPECT_TRUE(ShowsTitle(window, kErrorPageTitle));

  // The server is back: the page's own button, clicked as a user would.
  flaky.mode = FlakyServer::Mode::kAnswer;
  const forms::Point again = ScreenPointOf(window, "a.again");
  const int before_click = flaky.connections;
  ClickAt(again.x, again.y);
  EXPECT_TRUE(ShowsTitle(window, "Up again"))
      << window.get_title() << ", requests after the click: " << flaky.connections - before_click
      << ", button at " << again.x << "," << again.y;
  EXPECT_EQ(Inside(window).address_box.Text(), address);
}

TEST_F(FailurePages, AnUntrustedCertificateOffersNoWayPast) {
  TestServer secure(ZVR_TEST_SOURCE_DIR "/tests/data/self-signed-127.0.0.1.pem");
  secure.AddHtml("/secret", "Secret");
  Form1& window = Start();
  const std::string address = secure.Url("/secret");
  Inside(window).WebBrowser.Navigate(address);

  ASSERT_TRUE(ShowsTitle(window, kErrorPageTitle));
  // Now and then (about one load in ten after other tests here) the engine reports the refused
  // certificate as a cancelled connection, without its TLS error: the page then says only that
  // the connection failed. Either way there is no way past.
  const std::string text = PageText(window);
  EXPECT_TRUE(text.find(FailureText(LoadFailure::kUntrustedCertificate)) != std::string::npos ||
              text.find(FailureText(LoadFailure::kOther)) != std::string::npos)
      << text;
  // Only the same address again, which fails the same way.
  EXPECT_EQ(Links(window), address + " / 0");
  EXPECT_EQ(secure.Requests("/secret"), 0);
}

TEST_F(FailurePages, AStoppedLoadShowsNoErrorPage) {
  FlakyServer flaky;
  flaky.mode = FlakyServer::Mode::kHang;
  Form1& window = Start();
  Inside(window).WebBrowser.Navigate(flaky.Url("/never"));
  ASSERT_TRUE(RunUntil([&] { return flaky.connections == 1; }));
  Inside(window).Run(PanelCommand::Stop);
  EXPECT_FALSE(RunUntil([&] { return window.get_title() != Caption("Start"); }, 1s))
      << window.get_title();
}

TEST_F(FailurePages, AKilledPageShowsTheCrashPageAndRefreshBringsItBack) {
  server.AddHtml("/other", "Other");
  Form1& window = StartOnSecondPage();
  const std::set<int> before = OurWebProcesses();
  Form1& other = app->OpenWindowOn(server.Url("/other"));
  ASSERT_TRUE(ShowsTitle(other, "Other"));
  std::set<int> others;
  for (int id : OurWebProcesses()) {
    if (!before.count(id)) others.insert(id);
  }
  ASSERT_FALSE(others.empty()) << "the second window has a web process of its own";

  for (int id : before) kill(id, SIGKILL);
  ASSERT_TRUE(ShowsTitle(window, kCrashPageTitle));
  EXPECT_NE(PageText(window).find(PageEndText(PageEnd::kCrashed)), std::string::npos);
  EXPECT_EQ(Inside(window).address_box.Text(), server.Url("/second"));

  // The other window goes on browsing; it lay over the first, and goes now.
  Inside(other).WebBrowser.Navigate(server.Url("/start"));
  EXPECT_TRUE(ShowsTitle(other, "Start"));
  Inside(other).Run(PanelCommand::Close);
  ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 1; }));

  // F5 over the page, as a user would press it.
  const int loads = server.Requests("/second");
  MovePointer(500, 400);
  PressKey("F5");
  EXPECT_TRUE(ShowsTitle(window, "Second"));
  EXPECT_EQ(server.Requests("/second"), loads + 1);
}

class StuckPages : public FailurePages {
 protected:
  // A page that starts a script loop that never ends once it has shown.
  Form1& StartOnStuckPage() {
    server.AddHtml("/stuck", "Stuck", kEndlessLoopAfterLoad);
    Form1& window = Start();
    Inside(window).WebBrowser.Navigate(server.Url("/stuck"));
    EXPECT_TRUE(ShowsTitle(window, "Stuck"));
    EXPECT_TRUE(RunUntil([&] { return server.Requests("/looping") == 1; })) << "the loop began";
    return window;
  }
};

TEST_F(StuckPages, ATypedAddressIsReached) {
  server.AddHtml("/elsewhere", "Elsewhere");
  Form1& window = StartOnStuckPage();
  TypeAddress(server.Url("/elsewhere"));
  EXPECT_TRUE(ShowsTitle(window, "Elsewhere"));
  EXPECT_EQ(Inside(window).address_box.Text(), server.Url("/elsewhere"));
}

TEST_F(StuckPages, TheQuestionEndsThePage) {
  Form1& window = StartOnStuckPage();
  // A click the page cannot take is what lets the engine notice.
  ClickAt(500, 400);
  PressKey("Down");
  ASSERT_TRUE(RunUntil([] { return ShownWindow<StuckPageQuestion>() != nullptr; }, 30s));
  StuckPageQuestion& question = *ShownWindow<StuckPageQuestion>();
  ClickWidget(question.cmdEnd);
  EXPECT_TRUE(ShowsTitle(window, kCrashPageTitle));
  EXPECT_NE(PageText(window).find(PageEndText(PageEnd::kEnded)), std::string::npos);
  EXPECT_EQ(ShownWindow<StuckPageQuestion>(), nullptr);
}

}  // namespace
}  // namespace zvr::test
