#include "main_window/form1.hpp"

#include <glibmm/main.h>

#include "assets/skin.hpp"
#include "core/main_window/safety_texts.hpp"
#include "core/navigation/title_text.hpp"
#include "core/program/product.hpp"
#include "core/settings/option_conversion.hpp"
#include "forms/skin_font.hpp"
#include "forms/style_class.hpp"

namespace zvr {
namespace {

constexpr unsigned kZoomLevelShownMs = 1500;

// Light gray like the banner's labels.
constexpr const char* kZoomLevelCss = R"(
  label.zvr-zoom-level { color: #c0c0c0; }
)";

}  // namespace

Form1::Form1(WindowHost& host, WebKitWebView* opener)
    : banner(host.Link1Address(), host.Link2Address()),
      WebBrowser(host.Engine(), opener),
      find_bar(WebBrowser.Object()),
      download_bar(WebBrowser.Downloads()),
      Timer1(layout::kHoverTimerMs, [this] { tracker_.Tick(CursorPosition()); }),
      timTimer(layout::kBusyPollMs, [this] { OnBusyPollTick(); }),
      host_(host),
      tracker_(host.Flags(), *this),
      zoom_level_timer_(kZoomLevelShownMs, [this] {
        zoom_level_.hide();
        zoom_level_timer_.SetEnabled(false);
      }) {
  set_title(kProductName);
  set_decorated(false);
  set_resizable(false);
  PlaceWebView();
  ConnectHandlers();
}

Form1::~Form1() {
  Timer1.SetEnabled(false);
  timTimer.SetEnabled(false);
}

void Form1::PlaceWebView() {
  client_.set_size(layout::kClientWidth, layout::kClientHeight);
  client_.set_size_request(layout::kClientWidth, layout::kClientHeight);
  // The view reaches one column past the window's right edge, like the banner artwork expects.
  WebBrowser.Widget().set_size_request(layout::kWebView.width, layout::kWebView.height);
  client_.put(WebBrowser.Widget(), layout::kWebView.left, layout::kWebView.top);
  add(client_);
}

void Form1::BuildControls() {
  set_icon(SkinPicture("icon.png"));
  banner.FitQuickLinks();
  client_.put(banner, 0, 0);

  Gtk::ComboBoxText& box = address_box.cboAddress;
  box.set_size_request(layout::kAddressBox.width, layout::kAddressBox.height);
  client_.put(box, layout::kAddressBox.left, layout::kAddressBox.top);

  find_bar.Place(client_);
  banner.ShowSandboxOff(SandboxOffText(host_.Engine().SandboxProblem()));
  forms::AddStyleClass(zoom_level_, "zvr-zoom-level", kZoomLevelCss);
  forms::UseSkinFont(zoom_level_);
  zoom_level_.set_xalign(0);
  zoom_level_.set_size_request(layout::kZoomLevel.width, layout::kZoomLevel.height);
  zoom_level_.set_no_show_all(true);
  client_.put(zoom_level_, layout::kZoomLevel.left, layout::kZoomLevel.top);

  full_screen_hint.Place(client_);
  download_bar.Place(client_);

  // Only the web view and the address box take the keyboard focus, in that order.
  client_.set_focus_chain({&WebBrowser.Widget(), &box});
  client_.show_all();
}

void Form1::ConnectHandlers() {
  banner.ConnectHoverRows(tracker_);
  banner.Image3.Click.connect([this] { Run(PanelCommand::Close); });
  banner.Image5.Click.connect([this] { Run(PanelCommand::Minimize); });
  banner.Image13.Click.connect([this] { Run(PanelCommand::Back); });
  banner.Image14.Click.connect([this] { Run(PanelCommand::Forward); });
  banner.Image15.Click.connect([this] { Run(PanelCommand::RefreshStop); });
  banner.Image16.Click.connect([this] { Run(PanelCommand::Print); });
  banner.Image17.Click.connect([this] { Run(PanelCommand::About); });
  banner.Image7.Click.connect([this] { Run(PanelCommand::SoundSettings); });
  banner.Label1.Click.connect([this] { OnQuickLinkClick(banner.Label1); });
  banner.Label2.Click.connect([this] { OnQuickLinkClick(banner.Label2); });

  address_box.Submitted.connect([this] { OnAddressSubmitted(); });

  WebBrowser.ProgressChange.connect([this](int p, int max) { OnProgressChange(p, max); });
  WebBrowser.DownloadComplete.connect([this] { ApplyTitleRule(); });
  WebBrowser.TitleChange.connect([this] { QueueTitleRule(); });
  WebBrowser.FullScreenChange.connect([this](bool on) { OnFullScreenChange(on); });
  WebBrowser.NavigateComplete2.connect([this] { OnNavigateComplete2(); });
  WebBrowser.NewWindow2 = [this] { return host_.OpenWindow(WebBrowser.Object()); };
  WebBrowser.ReadyToShow.connect([this] { show(); });
  WebBrowser.Unresponsive.connect([this] { AskAboutStuckPage(); });
  WebBrowser.Responsive.connect([this] { DropStuckPageQuestion(); });
  // The page would take the side buttons and Ctrl+wheel for itself: ours come first.
  WebBrowser.Widget().signal_button_press_event().connect(
      sigc::mem_fun(*this, &Form1::OnButtonPress), false);
  WebBrowser.Widget().signal_scroll_event().connect(
      [this](GdkEventScroll* event) {
        if (!(event->state & GDK_CONTROL_MASK)) return false;
        const bool in = event->direction == GDK_SCROLL_UP ||
                        (event->direction == GDK_SCROLL_SMOOTH && event->delta_y < 0);
        const bool out = event->direction == GDK_SCROLL_DOWN ||
                         (event->direction == GDK_SCROLL_SMOOTH && event->delta_y > 0);
        if (in || out) Run(in ? KeyCommand::ZoomIn : KeyCommand::ZoomOut);
        return true;
      },
      false);
}

void Form1::Load(const std::string& first_address) {
  move(0, 0);
  StartingAddress = host_.StartAddress();
  Module1& flags = host_.Flags();
  ResetHoverFlags(flags);
  const std::string separator = UserDecimalSeparator();
  const SettingsStore& settings = host_.Settings();
  flags.GateSoundOn = OptionFlagFromText(
      settings.Read(kOptionsSection, kGateSoundKey, kDefaultOptionText), separator);
  flags.PanelSoundOn = OptionFlagFromText(
      settings.Read(kOptionsSection, kPanelSoundsKey, kDefaultOptionText), separator);
  const std::string& address = first_address.empty() ? StartingAddress : first_address;
  if (!address.empty()) {
    if (first_address.empty()) {
      address_box.ShowFirstAddress(address);
    } else {
      address_box.SetText(address);
    }
    timTimer.SetEnabled(true);
    WebBrowser.Navigate(address);
  }
  // The rest of the window (text measured, pictures placed) is made while the engine starts the
  // page's process: the first request does not wait for it.
  BuildControls();
}

void Form1::ApplyTitleRule() { ShowCaption(TitleText(WebBrowser.LocationName())); }

void Form1::ShowCaption(const std::string& text) {
  // Whatever a title burst still has due is older than this.
  title_pacer_.WentOut(FramePacer::Micros(g_get_monotonic_time()));
  banner.Label3.SetCaption(text);
  set_title(text);
}

void Form1::QueueTitleRule() {
  const auto wait = title_pacer_.Ask(FramePacer::Micros(g_get_monotonic_time()));
  if (!wait) return;
  auto flush = [this] {
    if (title_pacer_.Due()) ApplyTitleRule();
    return false;
  };
  // A timeout even for no wait: an idle call would wait for the end of a burst of messages from
  // the page, and the caption would stand still meanwhile.
  title_flush_ = Glib::signal_timeout().connect(flush, unsigned((wait->count() + 999) / 1000));
}

void Form1::PlayPanelSound() { host_.Play(SoundEffect::kPanel); }
void Form1::PlayGateSound() { host_.Play(SoundEffect::kGate); }

std::optional<forms::Point> Form1::CursorPosition() {
  // Plain GDK calls: this runs at every 1 ms tick, and a wrapper would cost a reference.
  GdkWindow* const window = gtk_widget_get_window(Gtk::Widget::gobj());
  if (!window) return std::nullopt;
  if (const auto root = host_.Pointer().Known()) {
    // GDK keeps a toplevel's position from its configure events: no round trip either.
    const int scale = gdk_window_get_scale_factor(window);
    int left = 0, top = 0;
    gdk_window_get_position(window, &left, &top);
    return forms::Point{root->x / scale - left, root->y / scale - top};
  }
  GdkDisplay* const display = gdk_window_get_display(window);
  GdkDevice* const pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  if (!pointer) return std::nullopt;
  // One query gives the pointer relative to this window: a round trip to the X server.
  int x = 0, y = 0;
  gdk_window_get_device_position(window, pointer, &x, &y, nullptr);
  return forms::Point{x, y};
}

void Form1::OnProgressChange(int progress, int) {
  if (auto text = ProgressText(progress, UserDecimalSeparator())) ShowCaption(*text);
}

void Form1::OnNavigateComplete2() {
  ApplyTitleRule();
  address_box.UpdateHistory([this] { return WebBrowser.LocationURL(); });
}

void Form1::OnBusyPollTick() {
  if (WebBrowser.Busy()) return;
  timTimer.SetEnabled(false);
  ApplyTitleRule();
}

void Form1::OnAddressSubmitted() {
  if (address_box.SuppressNavigate) return;
  timTimer.SetEnabled(true);
  WebBrowser.Navigate(address_box.Text());
  WebBrowser.SetFocus();
  PlayGateSound();
}

void Form1::OnQuickLinkClick(const forms::Label& link) { NavigateTo(link.Caption()); }

void Form1::NavigateTo(const std::string& address) {
  if (address_box.SuppressNavigate) return;
  timTimer.SetEnabled(true);
  WebBrowser.Navigate(address);
  WebBrowser.SetFocus();
}

void Form1::AskAboutStuckPage() {
  stuck_page_question_ = std::make_unique<StuckPageQuestion>(*this, [this](bool end) {
    if (end) WebBrowser.EndStuckPage();
  });
  stuck_page_question_->Show();
}

void Form1::DropStuckPageQuestion() {
  if (!stuck_page_question_) return;
  stuck_page_question_->Unload();
  // It may be answering right now: it goes once that is over.
  stuck_page_question_drop_ = Glib::signal_idle().connect([this] {
    stuck_page_question_.reset();
    return false;
  });
}

bool Form1::ViewBusy() const { return WebBrowser.Busy(); }
void Form1::SetRefreshToolTip(const char* text) { banner.Image15.SetToolTipText(text); }
void Form1::SetTimer1Enabled(bool enabled) { Timer1.SetEnabled(enabled); }

}  // namespace zvr
