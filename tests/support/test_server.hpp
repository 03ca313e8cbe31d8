#pragma once

#include <libsoup/soup.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/glib/owned.hpp"

namespace zvr::test {

// A web server on a loopback address (127.0.0.1 unless told) for one test, answering from the
// test's own main loop.
class TestServer {
 public:
  struct Page {
    std::string body;
    std::string content_type = "text/html; charset=utf-8";
    // Served in pieces this far apart, so the page stays loading for a while.
    std::vector<std::string> later_pieces;
    unsigned piece_interval_ms = 0;
    // More response headers, e.g. {"Set-Cookie", "fan=1"}.
    std::vector<std::pair<std::string, std::string>> headers;
    // The response announces twice the body's length, sends the body and then closes the
    // connection: a transfer cut off half way.
    bool cut_off = false;
  };

  // With a certificate (PEM holding certificate and key), the server speaks HTTPS. Only a
  // loopback address is accepted, e.g. 127.0.0.2 for a second site.
  explicit TestServer(const std::string& tls_pem_file = "",
                      const std::string& address = "127.0.0.1");
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // The start of an HTML page with this title, up to its body's first content.
  static std::string HtmlHead(const std::string& title);
  // A page that stays loading for a minute: `beginning` (HtmlHead(...) and more) and enough
  // after it for the engine to show it at once, then nothing until the end of the page.
  static Page StillLoading(const std::string& beginning);

  void Add(const std::string& path, Page page);
  void AddHtml(const std::string& path, const std::string& title, const std::string& body = "");
  std::string Url(const std::string& path) const;
  // "127.0.0.1:PORT/path": an address as the quick links show them, without a scheme.
  std::string HostAndPath(const std::string& path) const;
  int Requests(const std::string& path) const;
  // The Cookie header of the last request for `path`; empty without one.
  std::string LastCookies(const std::string& path) const;

 private:
  static void Handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*,
                     gpointer self);
  void CutOff(SoupServerMessage* msg, const Page& page);

  GObjectPtr<SoupServer> server_;
  bool tls_ = false;
  std::string host_;
  unsigned port_ = 0;
  std::map<std::string, Page> pages_;
  std::map<std::string, int> requests_;
  std::map<std::string, std::string> cookies_;
  std::vector<SourcePtr> piece_timers_;
};

}  // namespace zvr::test
