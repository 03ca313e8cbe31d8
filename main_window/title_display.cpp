#include "main_window/title_display.hpp"

#include <glibmm/main.h>

#include "core/main_window/form1_layout.hpp"
#include "core/navigation/title_text.hpp"
#include "core/settings/option_conversion.hpp"

namespace zvr {

TitleDisplay::TitleDisplay(Gtk::Window& window, forms::Label& status, WebBrowser& browser)
    : window_(window),
      status_(status),
      browser_(browser),
      timTimer(layout::kBusyPollMs, [this] { OnBusyPollTick(); }) {}

void TitleDisplay::ApplyTitleRule() { Show(TitleText(browser_.LocationName())); }

void TitleDisplay::Show(const std::string& text) {
  // Whatever a title burst still has due is older than this.
  pacer_.WentOut(FramePacer::Micros(g_get_monotonic_time()));
  status_.SetCaption(text);
  window_.set_title(text);
}

void TitleDisplay::QueueTitleRule() {
  const auto wait = pacer_.Ask(FramePacer::Micros(g_get_monotonic_time()));
  if (!wait) return;
  auto flush = [this] {
    if (pacer_.Due()) ApplyTitleRule();
    return false;
  };
  // A timeout even for no wait: an idle call would wait for the end of a burst of messages from
  // the page, and the caption would stand still meanwhile.
  flush_ = Glib::signal_timeout().connect(flush, unsigned((wait->count() + 999) / 1000));
}

void TitleDisplay::ShowProgress(int progress) {
  if (auto text = ProgressText(progress, UserDecimalSeparator())) Show(*text);
}

void TitleDisplay::OnBusyPollTick() {
  if (browser_.Busy()) return;
  timTimer.SetEnabled(false);
  ApplyTitleRule();
}

}  // namespace zvr
