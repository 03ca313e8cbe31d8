#include "main_window/form1.hpp"

#include <gdkmm/display.h>
#include <gdkmm/screen.h>
#include <gdkmm/seat.h>
#include <gtkmm/entry.h>

#include "app/app.hpp"
#include "forms/style_class.hpp"
#include "main_window/form1_layout.hpp"
#include "main_window/skin.hpp"
#include "navigation/title_text.hpp"
#include "settings/option_conversion.hpp"
#include "sounds/sound_effects.hpp"

namespace zvr {
namespace {

constexpr forms::Rgb kLightGray{192 / 255.0, 192 / 255.0, 192 / 255.0};

// GTK's themed combo box is taller than the banner leaves room for.
constexpr const char* kAddressBoxCss = R"(
  combobox.zvr-address, combobox.zvr-address * { min-height: 0; margin: 0; }
  combobox.zvr-address entry {
    padding: 0 3px; border-radius: 0; background: #ffffff; color: #000000;
  }
  combobox.zvr-address button { padding: 0 3px; border-radius: 0; }
)";

forms::ImageSource Skin(const char* name) {
  return [name] { return SkinPicture(name); };
}

forms::ImageSource Hotspot() { return Skin("hotspot.png"); }

}  // namespace

Form1::Form1(App& app, WebKitWebView* opener)
    : Image1("Image1", layout::kBanner, Skin("banner.png")),
      Image8("Image8", layout::kPanelOverlay, Skin("highlight_back.png")),
      Image9("Image9", layout::kPanelOverlay, Skin("highlight_forward.png")),
      Image10("Image10", layout::kPanelOverlay, Skin("highlight_refresh.png")),
      Image11("Image11", layout::kPanelOverlay, Skin("highlight_print.png")),
      Image12("Image12", layout::kPanelOverlay, Skin("highlight_about.png")),
      Image3("Image3", layout::kCloseButton, Skin("close_yellow.png")),
      Image2("Image2", layout::kCloseButton, Skin("close_gray.png")),
      Image5("Image5", layout::kMinimizeButton, Skin("minimize_yellow.png")),
      Image4("Image4", layout::kMinimizeButton, Skin("minimize_gray.png")),
      Image6("Image6", layout::kSoundButton, Skin("speaker_waves.png")),
      Image7("Image7", layout::kSoundButton, Skin("speaker.png")),
      Label1("Label1", layout::kLink1, app.config.link1_address, kLightGray),
      Label2("Label2", layout::kLink2, app.config.link2_address, kLightGray),
      Label3("Label3", layout::kStatus, "hotovo", kLightGray),
      Image13("Image13", layout::kBackHotspot, Hotspot(), true),
      Image14("Image14", layout::kForwardHotspot, Hotspot(), true),
      Image15("Image15", layout::kRefreshHotspot, Hotspot(), true),
      Image16("Image16", layout::kPrintHotspot, Hotspot(), true),
      Image17("Image17", layout::kAboutHotspot, Hotspot(), true),
      cboAddress(/*has_entry=*/true),
      WebBrowser(app.engine, opener),
      Timer1(layout::kHoverTimerMs, [this] { tracker_.Tick(CursorPosition()); }),
      timTimer(layout::kBusyPollMs, [this] { OnBusyPollTick(); }),
      app_(app),
      banner_(layout::kClientWidth, layout::kBannerHeight),
      tracker_(app.flags, *this) {
  set_title(kProductName);
  set_decorated(false);
  set_resizable(false);
  set_icon(SkinPicture("icon.png"));
  BuildControls();
  ConnectHandlers();
}

Form1::~Form1() {
  Timer1.SetEnabled(false);
  timTimer.SetEnabled(false);
}

void Form1::BuildControls() {
  for (forms::Item* item : std::initializer_list<forms::Item*>{
           &Image1, &Image8,  &Image9,  &Image10, &Image11, &Image12, &Image3,
           &Image2, &Image5,  &Image4,  &Image6,  &Image7,  &Label1,  &Label2,
           &Label3, &Image13, &Image14, &Image15, &Image16, &Image17}) {
    banner_.Add(*item);
  }
  for (forms::Picture* overlay : {&Image8, &Image9, &Image10, &Image11, &Image12}) {
    overlay->SetVisible(false);
  }
  Image13.SetToolTipText("Zpět");
  Image14.SetToolTipText("Vpřed");
  Image16.SetToolTipText("Tisk");
  Image17.SetToolTipText("O programu");
  Image7.SetToolTipText("Nastavení zvuků");
  Image5.SetToolTipText("Minimalizovat");
  Image3.SetToolTipText("Zavřít");

  // The labels use the desktop's interface font, at the size the banner was drawn for.
  Pango::FontDescription font = get_style_context()->get_font();
  font.set_size(8 * PANGO_SCALE);
  for (forms::Label* label : {&Label1, &Label2, &Label3}) label->SetFont(font);
  // The quick links are as wide as their addresses, so the whole address shows and reacts.
  Label1.FitWidthToCaption(banner_.get_pango_context());
  Label2.FitWidthToCaption(banner_.get_pango_context());

  client_.set_size(layout::kClientWidth, layout::kClientHeight);
  client_.set_size_request(layout::kClientWidth, layout::kClientHeight);
  client_.put(banner_, 0, 0);

  forms::AddStyleClass(cboAddress, "zvr-address", kAddressBoxCss);
  cboAddress.set_size_request(layout::kAddressBox.width, layout::kAddressBox.height);
  cboAddress.get_entry()->set_text("Combo1");
  client_.put(cboAddress, layout::kAddressBox.left, layout::kAddressBox.top);

  // The view reaches one column past the window's right edge, like the banner artwork expects.
  WebBrowser.Widget().set_size_request(layout::kWebView.width, layout::kWebView.height);
  client_.put(WebBrowser.Widget(), layout::kWebView.left, layout::kWebView.top);

  // Only the web view and the address box take the keyboard focus, in that order.
  client_.set_focus_chain({&WebBrowser.Widget(), &cboAddress});
  add(client_);
  client_.show_all();
}

void Form1::ConnectHandlers() {
  Image2.MouseMove.connect([this] { tracker_.MouseMove(HoverRow::Close); });
  Image4.MouseMove.connect([this] { tracker_.MouseMove(HoverRow::Minimize); });
  Label1.MouseMove.connect([this] { tracker_.MouseMove(HoverRow::Link1); });
  Label2.MouseMove.connect([this] { tracker_.MouseMove(HoverRow::Link2); });
  Image13.MouseMove.connect([this] { tracker_.MouseMove(HoverRow::Back); });
  Image14.MouseMove.connect([this] { tracker_.MouseMove(HoverRow::Forward); });
  Image15.MouseMove.connect([this] { tracker_.MouseMove(HoverRow::Refresh); });
  Image16.MouseMove.connect([this] { tracker_.MouseMove(HoverRow::Print); });
  Image17.MouseMove.connect([this] { tracker_.MouseMove(HoverRow::About); });

  Image3.Click.connect([this] { OnCloseClick(); });
  Image5.Click.connect([this] { OnMinimizeClick(); });
  Image13.Click.connect([this] { OnBackClick(); });
  Image14.Click.connect([this] { OnForwardClick(); });
  Image15.Click.connect([this] { OnRefreshStopClick(); });
  Image16.Click.connect([this] { OnPrintClick(); });
  Image17.Click.connect([this] { OnAboutClick(); });
  Image7.Click.connect([this] { OnSettingsClick(); });
  Label1.Click.connect([this] { OnQuickLinkClick(Label1); });
  Label2.Click.connect([this] { OnQuickLinkClick(Label2); });

  cboAddress.signal_changed().connect([this] { OnAddressBoxChanged(); });
  cboAddress.get_entry()->signal_activate().connect([this] { OnAddressBoxActivate(); });

  WebBrowser.ProgressChange.connect([this](int p, int max) { OnProgressChange(p, max); });
  WebBrowser.DownloadComplete.connect([this] { OnDownloadComplete(); });
  WebBrowser.NavigateComplete2.connect([this] { OnNavigateComplete2(); });
  WebBrowser.NewWindow2 = [this] { return app_.OpenNewWindow(WebBrowser.Object()); };
}

void Form1::Load() {
  move(0, 0);
  StartingAddress = app_.config.start_address;
  Module1& flags = app_.flags;
  flags.HoverReleased = false;
  flags.HoverClose = false;
  flags.HoverMinimize = false;
  flags.HoverLink1 = false;
  flags.HoverLink2 = false;
  flags.HoverBack = false;
  flags.HoverForward = false;
  flags.HoverRefresh = false;
  flags.HoverPrint = false;
  flags.HoverAbout = false;
  flags.HoverSoundArmed = true;
  const char separator = UserDecimalSeparator();
  flags.GateSoundOn = OptionFlagFromText(
      app_.settings.Read(kOptionsSection, kGateSoundKey, kDefaultOptionText), separator);
  flags.PanelSoundOn = OptionFlagFromText(
      app_.settings.Read(kOptionsSection, kPanelSoundsKey, kDefaultOptionText), separator);
  if (!StartingAddress.empty()) {
    cboAddress.get_entry()->set_text(StartingAddress);
    const std::string text = cboAddress.get_entry()->get_text();
    cboAddress.append(text);
    history_.push_back(text);
    timTimer.SetEnabled(true);
    WebBrowser.Navigate(StartingAddress);
  }
}

void Form1::ApplyTitleRule() {
  Label3.SetCaption(TitleText(WebBrowser.LocationName()));
  set_title(TitleText(WebBrowser.LocationName()));
}

// The player is only asked for when a sound is on: with both off it is never made.
void Form1::PlayPanelSound() {
  if (!app_.flags.PanelSoundOn) return;
  zvr::PlayPanelSound(app_.flags, app_.Sounds(), app_.config.sound_folder);
}

void Form1::PlayGateSound() {
  if (!app_.flags.GateSoundOn) return;
  zvr::PlayGateSound(app_.flags, app_.Sounds(), app_.config.sound_folder);
}

std::optional<forms::Point> Form1::CursorPosition() const {
  auto display = Gdk::Display::get_default();
  auto seat = display ? display->get_default_seat() : Glib::RefPtr<Gdk::Seat>();
  auto pointer = seat ? seat->get_pointer() : Glib::RefPtr<Gdk::Device>();
  auto window = get_window();
  if (!pointer || !window) return std::nullopt;
  // One query gives the pointer relative to this window: a single round trip to the X server
  // at every 1 ms tick.
  int x = 0, y = 0;
  Gdk::ModifierType mask;
  window->get_device_position(pointer, x, y, mask);
  return forms::Point{x, y};
}

void Form1::OnProgressChange(int progress, int) {
  if (auto text = ProgressText(progress, UserDecimalSeparator())) {
    Label3.SetCaption(*text);
    set_title(*text);
  }
}

void Form1::OnDownloadComplete() { ApplyTitleRule(); }

void Form1::OnNavigateComplete2() {
  ApplyTitleRule();
  UpdateHistory(
      *this, [this] { return WebBrowser.LocationURL(); }, SuppressNavigate);
}

void Form1::OnBusyPollTick() {
  if (WebBrowser.Busy()) return;
  timTimer.SetEnabled(false);
  ApplyTitleRule();
}

void Form1::OnAddressBoxChanged() {
  // A pick from the list (by the user or by the history update) counts as a click.
  if (cboAddress.get_active_row_number() >= 0) SubmitAddress();
}

void Form1::OnAddressBoxActivate() { SubmitAddress(); }

void Form1::SubmitAddress() {
  if (SuppressNavigate) return;
  timTimer.SetEnabled(true);
  WebBrowser.Navigate(cboAddress.get_entry()->get_text());
  WebBrowser.SetFocus();
  PlayGateSound();
}

void Form1::OnQuickLinkClick(const forms::Label& link) {
  if (SuppressNavigate) return;
  timTimer.SetEnabled(true);
  WebBrowser.Navigate(link.Caption());
  WebBrowser.SetFocus();
}

void Form1::OnCloseClick() { app_.CloseWindow(*this); }

void Form1::OnMinimizeClick() { iconify(); }

// The panel commands: each plays the panel sound first, then acts on this window's view.

void Form1::OnBackClick() {
  PlayPanelSound();
  timTimer.SetEnabled(true);
  // With no earlier page nothing happens; the busy poll rewrites the title.
  WebBrowser.GoBack();
}

void Form1::OnForwardClick() {
  PlayPanelSound();
  timTimer.SetEnabled(true);
  WebBrowser.GoForward();
}

void Form1::OnRefreshStopClick() {
  PlayPanelSound();
  timTimer.SetEnabled(true);
  if (!WebBrowser.Busy()) {
    WebBrowser.Refresh();
    return;
  }
  timTimer.SetEnabled(false);
  WebBrowser.Stop();
  ApplyTitleRule();
}

void Form1::OnPrintClick() {
  PlayPanelSound();
  // Straight to the engine, so printing works wherever the keyboard focus is.
  WebBrowser.Print(gobj());
}

void Form1::OnAboutClick() {
  PlayPanelSound();
  app_.ShowAboutDialog();
}

void Form1::OnSettingsClick() { app_.ShowSettingsDialog(); }

forms::Rect Form1::TestedRect(HoverRow row) const {
  switch (row) {
    case HoverRow::Close:
      return Image3.Bounds();
    case HoverRow::Minimize:
      return Image5.Bounds();
    case HoverRow::Link1:
      return Label1.Bounds();
    case HoverRow::Link2:
      return Label2.Bounds();
    case HoverRow::Back:
      return Image13.Bounds();
    case HoverRow::Forward:
      return Image14.Bounds();
    case HoverRow::Refresh:
      return Image15.Bounds();
    case HoverRow::Print:
      return Image16.Bounds();
    case HoverRow::About:
      break;
  }
  return Image17.Bounds();
}

void Form1::ShowHoverState(HoverRow row, bool hovered) {
  switch (row) {
    case HoverRow::Close:
      return Image2.SetVisible(!hovered);
    case HoverRow::Minimize:
      return Image4.SetVisible(!hovered);
    case HoverRow::Link1:
      return Label1.SetFontUnderline(hovered);
    case HoverRow::Link2:
      return Label2.SetFontUnderline(hovered);
    case HoverRow::Back:
      return Image8.SetVisible(hovered);
    case HoverRow::Forward:
      return Image9.SetVisible(hovered);
    case HoverRow::Refresh:
      return Image10.SetVisible(hovered);
    case HoverRow::Print:
      return Image11.SetVisible(hovered);
    case HoverRow::About:
      return Image12.SetVisible(hovered);
  }
}

bool Form1::ViewBusy() const { return WebBrowser.Busy(); }
void Form1::SetRefreshToolTip(const char* text) { Image15.SetToolTipText(text); }
void Form1::SetTimer1Enabled(bool enabled) { Timer1.SetEnabled(enabled); }

int Form1::Count() const { return int(history_.size()); }
std::string Form1::At(int position) const { return history_.at(position); }

void Form1::RemoveAt(int position) {
  history_.erase(history_.begin() + position);
  cboAddress.remove_text(position);
}

void Form1::InsertAt(int position, const std::string& address) {
  history_.insert(history_.begin() + position, address);
  cboAddress.insert(position, address);
}

void Form1::Select(int position) {
  cboAddress.set_active(position);
  // Let go of the row again (the text stays), so that picking this same entry from the list
  // later is a change the box reports, and navigates.
  cboAddress.set_active(-1);
}

}  // namespace zvr
