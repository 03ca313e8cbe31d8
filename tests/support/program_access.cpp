/*
 * Binds references to Form1's private parts for the tests and forwards a few App calls, which
 * works through friendship. PrintToFile prints a window's page to a PDF file through a job on the
 * heap. The job is shared by both signal handlers and frees itself from an idle callback once the
 * print has finished.
 */
#include "support/program_access.hpp"

#include <memory>

#include "core/glib/owned.hpp"

namespace zvr::test {

// The references are bound once, so the access object is usable only while the window lives.
Form1Access::Form1Access(Form1& window)
    : banner(window.banner_),
      address_box(window.address_box_),
      WebBrowser(window.WebBrowser),
      find_bar(window.find_bar_),
      full_screen_hint(window.full_screen_hint_),
      download_bar(window.download_bar_),
      Timer1(window.hover_.Timer1),
      timTimer(window.title_.timTimer),
      StartingAddress(window.StartingAddress),
      window_(window) {}

void Form1Access::Run(PanelCommand command) { window_.Run(command); }

bool Form1Access::FullScreen() const { return window_.full_screen_.IsOn(); }

std::optional<forms::Point> Form1Access::CursorPosition() {
  return window_.hover_.CursorPosition();
}

WebKitWebView* AppAccess::OpenNewWindow(App& app, WebKitWebView* opener) {
  return app.OpenWindow(opener);
}

void AppAccess::ShowSettingsDialog(App& app) { app.ShowDialog(Dialog::SoundSettings); }

void AppAccess::ShowAboutDialog(App& app) { app.ShowDialog(Dialog::About); }

namespace {

// A print to a file, from the start until the engine says it has finished.
struct PrintJob {
  GObjectPtr<WebKitPrintOperation> operation;
  std::function<void(bool)> done;
  bool failed = false;
};

void OnPrintFailed(WebKitPrintOperation*, GError*, gpointer job) {
  static_cast<PrintJob*>(job)->failed = true;
}

void OnPrintFinished(WebKitPrintOperation*, gpointer data) {
  auto* job = static_cast<PrintJob*>(data);
  // done is moved out first, so it runs at most once.
  if (auto done = std::move(job->done)) done(!job->failed);
  // Not here: the job owns the operation whose signal is running.
  g_idle_add(
      [](gpointer finished) {
        // Deleted only after the finished emission has returned, which is when the job's reference
        // to the operation is dropped.
        std::unique_ptr<PrintJob>(static_cast<PrintJob*>(finished));
        return G_SOURCE_REMOVE;
      },
      job);
}

}  // namespace

void PrintToFile(Form1& window, const std::string& pdf_path, std::function<void(bool)> done) {
  // Kept until the engine has finished with it.
  auto* job = new PrintJob{Adopt(webkit_print_operation_new(Inside(window).WebBrowser.Object())),
                           std::move(done)};
  WebKitPrintOperation* operation = job->operation.get();
  const auto settings = Adopt(gtk_print_settings_new());
  // The "Print to File" printer, together with a PDF format and an output URI, makes GTK write the
  // file.
  gtk_print_settings_set_printer(settings.get(), "Print to File");
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  const OwnedChars uri(g_filename_to_uri(pdf_path.c_str(), nullptr, nullptr));
  gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
  webkit_print_operation_set_print_settings(operation, settings.get());
  // Both handlers get the same job: "failed" only sets the flag, and "finished" then reports
  // !failed.
  g_signal_connect(operation, "failed", G_CALLBACK(OnPrintFailed), job);
  g_signal_connect(operation, "finished", G_CALLBACK(OnPrintFinished), job);
  webkit_print_operation_print(operation);
}

}  // namespace zvr::test
