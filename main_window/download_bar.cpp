/*
 * Keeps one Row per download id, created the first time WebDownloads::Changed reports that id.
 * Show stores the newest state, Fill redraws that row's text, progress and buttons from it, and
 * Relayout shows or hides the frame and lifts it so that its bottom meets the web view's bottom
 * edge. Button clicks carry the id rather than the row, so a click on a row that has gone finds
 * nothing and does nothing. Until Place has run, client_ is null and Relayout only shows, hides
 * and raises the frame.
 */
#include "main_window/download_bar.hpp"

#include <gio/gio.h>
#include <glibmm/main.h>

#include <algorithm>

#include "core/main_window/download_texts.hpp"
#include "core/main_window/form1_layout.hpp"
#include "forms/skin_font.hpp"
#include "forms/style_class.hpp"

namespace zvr {
namespace {

// Lines kept at most; the oldest ended one makes room for a new one.
constexpr std::size_t kMaxRows = 4;
constexpr int kProgressWidth = 120;
constexpr int kSideMargin = 8;

// These two phases get the "ended-badly" style on the row's text.
bool EndedBadly(DownloadPhase phase) {
  return phase == DownloadPhase::kFailed || phase == DownloadPhase::kRefused;
}

void Mark(Gtk::Widget& widget, const char* style_class, bool on) {
  auto style = widget.get_style_context();
  if (on) {
    style->add_class(style_class);
  } else {
    style->remove_class(style_class);
  }
}

void StyleButton(Gtk::Button& button) {
  forms::AddStyleClass(button, "zvr-download-button");
  button.set_relief(Gtk::RELIEF_NONE);
  button.set_can_focus(false);
  button.set_valign(Gtk::ALIGN_CENTER);
}

}  // namespace

// With no_show_all, the window's show_all leaves the frame hidden; the column is shown now so that
// it appears whenever the frame does.
DownloadBar::DownloadBar(WebDownloads& downloads) : downloads_(downloads) {
  forms::AddStyleClass(frame_, "zvr-downloads");
  frame_.set_size_request(layout::kClientWidth, -1);
  column_.set_margin_start(kSideMargin);
  column_.set_margin_end(kSideMargin);
  column_.set_margin_top(2);
  column_.set_margin_bottom(2);
  frame_.add(column_);
  column_.show();
  frame_.set_no_show_all(true);
  downloads_.Changed.connect([this](const DownloadState& state) { Show(state); });
}

void DownloadBar::Place(Gtk::Layout& client) {
  client_ = &client;
  // The frame starts just below the web view; Relayout moves it up by its own height.
  client.put(frame_, 0, layout::kWebView.top + layout::kWebView.height);
}

void DownloadBar::Show(const DownloadState& state) {
  Row& row = RowFor(state);
  row.state = state;
  Fill(row);
  Relayout();
}

// Rows are appended in arrival order, so when four are kept the first one that is not running (the
// oldest ended line) is removed. If all four are running, none is removed and the list grows past
// four.
DownloadBar::Row& DownloadBar::RowFor(const DownloadState& state) {
  for (auto& row : rows_) {
    if (row->state.id == state.id) return *row;
  }
  if (rows_.size() >= kMaxRows) {
    auto ended = std::find_if(rows_.begin(), rows_.end(), [](const auto& row) {
      return row->state.phase != DownloadPhase::kRunning;
    });
    if (ended != rows_.end()) {
      column_.remove((*ended)->line);
      rows_.erase(ended);
    }
  }
  Row& row = *rows_.emplace_back(std::make_unique<Row>());
  // The lambdas copy the id, not the row, and look the row up again on each click.
  const unsigned id = state.id;
  forms::AddStyleClass(row.text, "zvr-download-text");
  forms::AddStyleClass(row.progress, "zvr-download-progress");
  forms::UseSkinFont(row.text);
  row.text.set_xalign(0);
  row.text.set_hexpand(true);
  // Middle ellipsis keeps both the start and the end of a long name visible.
  row.text.set_ellipsize(Pango::ELLIPSIZE_MIDDLE);
  row.progress.set_size_request(kProgressWidth, -1);
  row.progress.set_valign(Gtk::ALIGN_CENTER);
  row.action.set_label(kCancelDownload);
  row.close.set_label(kCloseDownloadNotice);
  for (Gtk::Button* button : {&row.action, &row.close}) {
    StyleButton(*button);
    forms::UseSkinFont(*button);
  }
  row.action.signal_clicked().connect([this, id] { OnAction(id); });
  row.close.signal_clicked().connect([this, id] { Close(id); });
  row.line.pack_start(row.text, Gtk::PACK_EXPAND_WIDGET);
  row.line.pack_start(row.progress, Gtk::PACK_SHRINK);
  row.line.pack_start(row.action, Gtk::PACK_SHRINK);
  row.line.pack_start(row.close, Gtk::PACK_SHRINK);
  // The progress bar and buttons are shown or hidden by Fill alone; no_show_all keeps show_all
  // from overriding that.
  row.line.set_no_show_all(true);
  row.text.show();
  row.line.show();
  column_.pack_start(row.line, Gtk::PACK_SHRINK);
  return row;
}

void DownloadBar::Fill(Row& row) {
  const DownloadState& state = row.state;
  const bool running = state.phase == DownloadPhase::kRunning;
  const bool done = state.phase == DownloadPhase::kDone;
  row.text.set_text(DownloadText(state));
  Mark(row.text, "ended-badly", EndedBadly(state.phase));
  // The bar shows only while running with a known size. The fraction is capped: 150 bytes received
  // of 100 gives 1.0. A total of 0 skips the division and leaves the old fraction.
  row.progress.set_visible(running && state.total > 0);
  if (state.total > 0) {
    row.progress.set_fraction(std::min(1.0, double(state.received) / double(state.total)));
  }
  row.action.set_label(done ? kOpenDownloadFolder : kCancelDownload);
  // After a failure or refusal there is no action button, only close.
  row.action.set_visible(running || done);
  row.close.set_visible(!running);
}

void DownloadBar::OnAction(unsigned id) {
  for (auto& row : rows_) {
    if (row->state.id != id) continue;
    // Other phases than running and done, such as failed or refused, do nothing.
    if (row->state.phase == DownloadPhase::kRunning) return downloads_.Cancel(id);
    if (row->state.phase != DownloadPhase::kDone) return;
    const OwnedChars uri(g_filename_to_uri(row->state.folder.c_str(), nullptr, nullptr));
    ErrorSlot error;
    if (!uri || !g_app_info_launch_default_for_uri(uri.get(), nullptr, error.Out())) {
      // The note stays until the next state for this id makes Fill rewrite the text.
      row->text.set_text(DownloadText(row->state) + " (" + kFolderCannotOpen + ")");
    }
    return;
  }
}

void DownloadBar::Close(unsigned id) {
  auto it = std::find_if(rows_.begin(), rows_.end(),
                         [id](const auto& row) { return row->state.id == id; });
  if (it == rows_.end()) return;
  column_.remove((*it)->line);
  // The click that closes it is still being handled by its button: it goes afterwards.
  Glib::signal_idle().connect_once([row = std::shared_ptr<Row>(std::move(*it))] {});
  // The slot was emptied by the move above; erasing removes it.
  rows_.erase(it);
  Relayout();
}

void DownloadBar::SetPageFullScreen(bool full_screen) {
  page_full_screen_ = full_screen;
  Relayout();
}

// Example: if the view spans y 80 to 580 and the rows need 60 pixels, the frame goes to y 520,
// covering the view's last 60 rows.
void DownloadBar::Relayout() {
  if (rows_.empty() || page_full_screen_) {
    frame_.hide();
    return;
  }
  frame_.show();
  int minimum = 0, natural = 0;
  frame_.get_preferred_height(minimum, natural);
  if (client_) {
    client_->move(frame_, 0, layout::kWebView.top + layout::kWebView.height - natural);
  }
  // Above the web view, which has a window of its own too.
  if (auto window = frame_.get_window()) window->raise();
}

}  // namespace zvr
