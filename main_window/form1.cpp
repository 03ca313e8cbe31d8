/*
 * Assembles a main window from the host's engine and settings: the web browser and its helpers are
 * built in the initialiser list, the constructor places only the web view and wires signals and
 * keys, and Load reads the sound options, starts the first navigation and then builds the rest of
 * the controls. The window is shown when the browser reports ReadyToShow. Signal connections made
 * here are kept in wiring_.
 */
#include "main_window/form1.hpp"

#include "assets/skin.hpp"
#include "core/main_window/form1_layout.hpp"
#include "core/main_window/safety_texts.hpp"
#include "core/program/product.hpp"
#include "core/settings/option_conversion.hpp"

namespace zvr {

Form1::Form1(WindowHost& host, WebKitWebView* opener)
    : host_(host),
      WebBrowser(host.Engine(), opener),
      banner_(host.Link1Address(), host.Link2Address()),
      find_bar_(WebBrowser.Object()),
      download_bar_(WebBrowser.Downloads()),
      zoom_(WebBrowser),
      title_(*this, banner_.Label3, WebBrowser),
      hover_(*this, banner_, WebBrowser, host.Flags(), host.Pointer(),
             [this] { PlayPanelSound(); }),
      full_screen_(*this, client_, WebBrowser, full_screen_hint_,
                   [this](bool hidden) { HideChrome(hidden); }),
      stuck_page_(*this, WebBrowser) {
  set_title(kProductName);
  // Without decorations the window has no system title bar; the banner's close and minimize
  // pictures run those commands instead.
  set_decorated(false);
  set_resizable(false);
  PlaceWebView();
  ConnectBanner();
  ConnectPage();
  ConnectKeys();
}

Form1::~Form1() = default;

void Form1::PlaceWebView() {
  // set_size sets the layout's own area and set_size_request the widget's size; both use the
  // client size.
  client_.set_size(layout::kClientWidth, layout::kClientHeight);
  client_.set_size_request(layout::kClientWidth, layout::kClientHeight);
  // The view reaches one column past the window's right edge, like the banner artwork expects.
  WebBrowser.Widget().set_size_request(layout::kWebView.width, layout::kWebView.height);
  client_.put(WebBrowser.Widget(), layout::kWebView.left, layout::kWebView.top);
  add(client_);
}

void Form1::BuildControls() {
  set_icon(SkinPicture("icon.png"));
  banner_.FitQuickLinks();
  client_.put(banner_, 0, 0);

  Gtk::ComboBoxText& box = address_box_.cboAddress;
  box.set_size_request(layout::kAddressBox.width, layout::kAddressBox.height);
  client_.put(box, layout::kAddressBox.left, layout::kAddressBox.top);

  find_bar_.Place(client_);
  // The sign shows only when SandboxOffText gives non-empty text.
  banner_.ShowSandboxOff(SandboxOffText(host_.Engine().SandboxProblem()));
  zoom_.Place(client_);
  full_screen_hint_.Place(client_);
  download_bar_.Place(client_);

  // Only the web view and the address box take the keyboard focus, in that order.
  client_.set_focus_chain({&WebBrowser.Widget(), &box});
  // Widgets marked no_show_all, such as the find field, its result and the download frame, stay
  // hidden.
  client_.show_all();
}

void Form1::ConnectBanner() {
  const std::pair<forms::Item*, PanelCommand> commands[] = {
      {&banner_.Image3, PanelCommand::Close},        {&banner_.Image5, PanelCommand::Minimize},
      {&banner_.Image13, PanelCommand::Back},        {&banner_.Image14, PanelCommand::Forward},
      {&banner_.Image15, PanelCommand::RefreshStop}, {&banner_.Image16, PanelCommand::Print},
      {&banner_.Image17, PanelCommand::About},       {&banner_.Image7, PanelCommand::SoundSettings},
  };
  for (const auto& [item, command] : commands) {
    // Each click runs its panel command; the connection is kept in wiring_.
    wiring_.emplace_back(item->Click.connect([this, command] { Run(command); }));
  }
  for (forms::Label* link : {&banner_.Label1, &banner_.Label2}) {
    // The link navigates to its caption as it reads at click time.
    wiring_.emplace_back(link->Click.connect([this, link] { NavigateTo(link->Caption()); }));
  }
  wiring_.emplace_back(address_box_.Submitted.connect([this] { OnAddressSubmitted(); }));
}

void Form1::ConnectPage() {
  wiring_.emplace_back(
      WebBrowser.ProgressChange().connect([this](int p, int) { title_.ShowProgress(p); }));
  wiring_.emplace_back(WebBrowser.DownloadComplete().connect([this] { title_.ApplyTitleRule(); }));
  wiring_.emplace_back(WebBrowser.TitleChange().connect([this] { title_.QueueTitleRule(); }));
  wiring_.emplace_back(
      WebBrowser.FullScreenChange().connect([this](bool on) { full_screen_.Change(on); }));
  wiring_.emplace_back(WebBrowser.NavigateComplete2().connect([this] { OnNavigateComplete2(); }));
  wiring_.emplace_back(WebBrowser.ReadyToShow().connect([this] { show(); }));
  // A page's request for a new window is answered by the host, with this browser's view as the
  // opener.
  WebBrowser.SetNewWindow2([this] { return host_.OpenWindow(WebBrowser.Object()); });
  // The page would take the side buttons and Ctrl+wheel for itself: ours come first.
  wiring_.emplace_back(WebBrowser.Widget().signal_button_press_event().connect(
      [this](GdkEventButton* event) { return keys_.ButtonPress(*event); }, false));
  wiring_.emplace_back(WebBrowser.Widget().signal_scroll_event().connect(
      [this](GdkEventScroll* event) {
        // Without Ctrl the page scrolls as usual.
        if (!(event->state & GDK_CONTROL_MASK)) return false;
        // For smooth scrolling a negative delta_y counts as up and zooms in. With Ctrl held every
        // scroll is consumed, even a sideways one that zooms neither way.
        const bool in = event->direction == GDK_SCROLL_UP ||
                        (event->direction == GDK_SCROLL_SMOOTH && event->delta_y < 0);
        const bool out = event->direction == GDK_SCROLL_DOWN ||
                         (event->direction == GDK_SCROLL_SMOOTH && event->delta_y > 0);
        if (in || out) keys_.Run(in ? KeyCommand::ZoomIn : KeyCommand::ZoomOut);
        return true;
      },
      false));
}

void Form1::Load(const std::string& first_address) {
  move(0, 0);
  StartingAddress = host_.StartAddress();
  Module1& flags = host_.Flags();
  // The hover flags are reset before the sound options are read into the same flags.
  ResetHoverFlags(flags);
  const std::string separator = UserDecimalSeparator();
  const SettingsStore& settings = host_.Settings();
  // The text is read with the user's decimal separator: "0,0" with "," gives off, while any
  // nonzero or unreadable text gives on.
  flags.GateSoundOn = OptionFlagFromText(
      settings.Read(kOptionsSection, kGateSoundKey, kDefaultOptionText), separator);
  flags.PanelSoundOn = OptionFlagFromText(
      settings.Read(kOptionsSection, kPanelSoundsKey, kDefaultOptionText), separator);
  // An empty first address falls back to the starting address; if both are empty nothing is
  // loaded, but the controls are still built.
  const std::string& address = first_address.empty() ? StartingAddress : first_address;
  if (!address.empty()) {
    if (first_address.empty()) {
      address_box_.ShowFirstAddress(address);
    } else {
      address_box_.SetText(address);
    }
    // Each navigation here starts the busy poll before the request is made.
    title_.StartBusyPoll();
    WebBrowser.Navigate(address);
  }
  // The rest of the window (text measured, pictures placed) is made while the engine starts the
  // page's process: the first request does not wait for it.
  BuildControls();
}

// Hiding closes the find bar and the zoom note as well; showing again brings back only the banner,
// the address box and the download bar.
void Form1::HideChrome(bool hidden) {
  if (hidden) {
    find_bar_.Close();
    download_bar_.SetPageFullScreen(true);
    zoom_.HideNote();
    banner_.hide();
    address_box_.cboAddress.hide();
    return;
  }
  banner_.show();
  address_box_.cboAddress.show();
  download_bar_.SetPageFullScreen(false);
}

void Form1::OnNavigateComplete2() {
  title_.ApplyTitleRule();
  // The history gets a function, so it reads the location itself.
  address_box_.UpdateHistory([this] { return WebBrowser.LocationURL(); });
}

void Form1::OnAddressSubmitted() {
  // SuppressNavigate blocks both the address box and the quick links.
  if (address_box_.SuppressNavigate) return;
  title_.StartBusyPoll();
  WebBrowser.Navigate(address_box_.Text());
  WebBrowser.SetFocus();
  // Only a submitted address plays the gate sound; quick links do not.
  host_.Play(SoundEffect::kGate);
}

void Form1::NavigateTo(const std::string& address) {
  if (address_box_.SuppressNavigate) return;
  title_.StartBusyPoll();
  WebBrowser.Navigate(address);
  WebBrowser.SetFocus();
}

}  // namespace zvr
