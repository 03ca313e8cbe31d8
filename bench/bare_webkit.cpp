// The floor for the launch benchmark: one window holding one web view that loads one page,
// configured like the browser's engine (sandbox on when asked), and nothing else.
//
//   bench_bare_webkit [--sandbox] URL

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "bare_arguments.hpp"

int main(int argc, char** argv) {
  gdk_set_allowed_backends("x11");
  gtk_init(&argc, &argv);
  const auto arguments = ParseBareArguments(argc, argv);
  if (!arguments) return 2;
  const bool sandbox = arguments->sandbox;
  const char* uri = arguments->uri;

  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_set_sandbox_enabled(context, sandbox);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1024, 740);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), uri);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
