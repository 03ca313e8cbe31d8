/*
 * Serves HTTP or HTTPS test pages on a loopback address, driven by the default main context. Pages
 * are registered by path. Handle counts each request and keeps its Cookie header, then sends one
 * of four answers: a 404, a fixed body, a chunked body whose later pieces a timer appends one at a
 * time, or a hand-written response cut short. The timers are held in piece_timers_ and released in
 * the destructor before the server is disconnected.
 */
#include "support/test_server.hpp"

#include <stdexcept>

namespace zvr::test {
namespace {

struct PendingPieces {
  // Connects to the message's finished signal so that a later timer tick can tell the client has
  // gone.
  PendingPieces(SoupServerMessage* message, std::vector<std::string> later)
      : msg(RefTo(message)),
        pieces(std::move(later)),
        on_finished(ConnectSignal(message, "finished", &OnFinished, this)) {}
  static void OnFinished(SoupServerMessage*, gpointer self) {
    static_cast<PendingPieces*>(self)->finished = true;
  }

  GObjectPtr<SoupServerMessage> msg;
  std::vector<std::string> pieces;
  size_t next = 0;
  // The client went away (e.g. a cancelled download): nothing more to send.
  bool finished = false;
  SignalConnection on_finished;
};

gboolean SendNextPiece(gpointer data) {
  auto* pending = static_cast<PendingPieces*>(data);
  // Returning G_SOURCE_REMOVE destroys the source, and its destroy notify FreePending then deletes
  // this object.
  if (pending->finished) return G_SOURCE_REMOVE;
  SoupMessageBody* body = soup_server_message_get_response_body(pending->msg.get());
  // next counts the pieces sent. With two pieces, the first tick sends piece 0 and continues; the
  // second sends piece 1, completes the body and removes the source.
  const std::string& piece = pending->pieces[pending->next++];
  soup_message_body_append(body, SOUP_MEMORY_COPY, piece.data(), piece.size());
  if (pending->next == pending->pieces.size()) soup_message_body_complete(body);
  // Lets the server go on writing the response with the piece just appended.
  soup_server_message_unpause(pending->msg.get());
  return pending->next < pending->pieces.size() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

// The timer source's destroy notify, so the pieces live exactly as long as the source.
void FreePending(gpointer data) { delete static_cast<PendingPieces*>(data); }

// Closes a connection once the client has had time to take what was sent.
gboolean CloseStream(gpointer stream) {
  g_io_stream_close(G_IO_STREAM(stream), nullptr, nullptr);
  return G_SOURCE_REMOVE;
}

GObjectPtr<SoupServer> NewServer(const std::string& tls_pem_file) {
  // An empty certificate path gives plain HTTP.
  if (tls_pem_file.empty()) return Adopt(soup_server_new(nullptr, nullptr));
  ErrorSlot error;
  const auto certificate =
      Adopt(g_tls_certificate_new_from_file(tls_pem_file.c_str(), error.Out()));
  if (!certificate) throw std::runtime_error("test server certificate: " + error.Message());
  return Adopt(soup_server_new("tls-certificate", certificate.get(), nullptr));
}

}  // namespace

TestServer::TestServer(const std::string& tls_pem_file, const std::string& host)
    : server_(NewServer(tls_pem_file)), tls_(!tls_pem_file.empty()), host_(host) {
  const auto loopback = Adopt(g_inet_address_new_from_string(host.c_str()));
  if (!loopback || !g_inet_address_get_is_loopback(loopback.get())) {
    throw std::runtime_error("test server: not a loopback address: " + host);
  }
  // Port 0 lets the system choose a free port, which is read back from the server's URIs.
  const auto address = Adopt(g_inet_socket_address_new(loopback.get(), 0));
  ErrorSlot error;
  if (!soup_server_listen(server_.get(), address.get(),
                          tls_ ? SOUP_SERVER_LISTEN_HTTPS : SoupServerListenOptions(0),
                          error.Out())) {
    throw std::runtime_error("test server: " + error.Message());
  }
  GSList* uris = soup_server_get_uris(server_.get());
  // Only one address is listened on, so the first URI holds its port.
  port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  // A null path registers this handler for every path.
  soup_server_add_handler(server_.get(), nullptr, &TestServer::Handle, this, nullptr);
}

TestServer::~TestServer() {
  // The timers go first, while the server and its messages still exist.
  piece_timers_.clear();
  soup_server_disconnect(server_.get());
}

std::string TestServer::HtmlHead(const std::string& title) {
  return "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>";
}

TestServer::Page TestServer::StillLoading(const std::string& beginning) {
  Page page;
  // The filler is 4096 bytes, and the closing tags follow 60 s later, so the page stays loading
  // for the length of a test.
  page.body = beginning + "<p>" + std::string(4096, 'x') + "</p>";
  page.later_pieces = {"</body></html>"};
  page.piece_interval_ms = 60000;
  return page;
}

// A page at the same path is replaced.
void TestServer::Add(const std::string& path, Page page) { pages_[path] = std::move(page); }

void TestServer::AddHtml(const std::string& path, const std::string& title,
                         const std::string& body) {
  Page page;
  page.body = HtmlHead(title) + body + "</body></html>";
  Add(path, std::move(page));
}

std::string TestServer::Url(const std::string& path) const {
  return (tls_ ? "https://" : "http://") + HostAndPath(path);
}

std::string TestServer::HostAndPath(const std::string& path) const {
  return host_ + ":" + std::to_string(port_) + path;
}

int TestServer::Requests(const std::string& path) const {
  auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

std::string TestServer::LastCookies(const std::string& path) const {
  auto it = cookies_.find(path);
  return it == cookies_.end() ? "" : it->second;
}

void TestServer::Handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*,
                        gpointer self) {
  auto* server = static_cast<TestServer*>(self);
  // Counted before the page lookup, so requests to unknown paths are counted too.
  ++server->requests_[path];
  const char* cookies =
      soup_message_headers_get_one(soup_server_message_get_request_headers(msg), "Cookie");
  // Becomes "" when the request has no Cookie header, overwriting the previous request's value.
  server->cookies_[path] = cookies ? cookies : "";
  auto it = server->pages_.find(path);
  if (it == server->pages_.end()) {
    soup_server_message_set_status(msg, 404, nullptr);
    return;
  }
  const Page& page = it->second;
  // A cut-off page skips the status and Cache-Control set here; CutOff writes its own headers.
  if (page.cut_off) return server->CutOff(msg, page);
  soup_server_message_set_status(msg, 200, nullptr);
  // no-store keeps the client from reusing a cached copy, so a repeated load reaches the server
  // again.
  soup_message_headers_replace(soup_server_message_get_response_headers(msg), "Cache-Control",
                               "no-store");
  for (const auto& [name, value] : page.headers) {
    soup_message_headers_append(soup_server_message_get_response_headers(msg), name.c_str(),
                                value.c_str());
  }
  // Without later pieces, the whole body goes out at once with its length.
  if (page.later_pieces.empty()) {
    soup_server_message_set_response(msg, page.content_type.c_str(), SOUP_MEMORY_COPY,
                                     page.body.data(), page.body.size());
    return;
  }
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  // Chunked, because the total length is not known when the headers go out.
  soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
  soup_message_headers_set_content_type(headers, page.content_type.c_str(), nullptr);
  SoupMessageBody* body = soup_server_message_get_response_body(msg);
  soup_message_body_append(body, SOUP_MEMORY_COPY, page.body.data(), page.body.size());
  // Owned from now on by the timer source, through FreePending.
  auto* pending = new PendingPieces(msg, page.later_pieces);
  // The first later piece goes after one interval, and each further piece one interval after that.
  SourcePtr timer(g_timeout_source_new(page.piece_interval_ms));
  g_source_set_callback(timer.get(), SendNextPiece, pending, FreePending);
  g_source_attach(timer.get(), nullptr);
  server->piece_timers_.push_back(std::move(timer));
}

void TestServer::CutOff(SoupServerMessage* msg, const Page& page) {
  // Written by hand: the server would never send less than it announced.
  std::string response = "HTTP/1.1 200 OK\r\nContent-Type: " + page.content_type +
                         "\r\nContent-Length: " + std::to_string(page.body.size() * 2) +
                         "\r\nCache-Control: no-store\r\nConnection: close\r\n";
  for (const auto& [name, value] : page.headers) response += name + ": " + value + "\r\n";
  response += "\r\n" + page.body;
  // Takes the connection away from the server so that raw bytes can be written to it.
  GIOStream* stream = soup_server_message_steal_connection(msg);
  g_output_stream_write_all(g_io_stream_get_output_stream(stream), response.data(), response.size(),
                            nullptr, nullptr, nullptr);
  SourcePtr timer(g_timeout_source_new(500));
  // Closes after 500 ms; g_object_unref releases the stolen stream when the source is destroyed.
  g_source_set_callback(timer.get(), CloseStream, stream, g_object_unref);
  g_source_attach(timer.get(), nullptr);
  piece_timers_.push_back(std::move(timer));
}

}  // namespace zvr::test
