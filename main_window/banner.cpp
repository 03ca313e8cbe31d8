/*
 * Builds the banner from skin pictures and three labels, adds them to the windowless surface in a
 * fixed stacking order, and pairs each hover row with the item that takes its mouse moves, the
 * item whose rectangle is tested and a function that applies or undoes its look. RowOf indexes
 * rows_ by the HoverRow value, so the rows in the constructor must stay in the order of HoverRow's
 * values.
 */
#include "main_window/banner.hpp"

#include "assets/skin.hpp"
#include "forms/skin_font.hpp"

namespace zvr {
namespace {

// Each channel is 192 of 255, about 0.753 on the 0 to 1 scale the value is given in.
constexpr forms::Rgb kLightGray{192 / 255.0, 192 / 255.0, 192 / 255.0};

// The source captures the name pointer, not a copy of its text, and loads the picture only when
// called; every caller here passes a string literal, which lives for the whole program.
forms::ImageSource Skin(const char* name) {
  return [name] { return SkinPicture(name); };
}

// All five hotspots share one picture and differ only by their place in the layout.
forms::ImageSource Hotspot() { return Skin("hotspot.png"); }

}  // namespace

// rows_ is initialised last, after every item its lambdas touch. Each close and minimize row takes
// moves on the gray picture, which is stacked above the yellow one, and hiding it reveals the
// yellow one beneath. Each hotspot row shows its highlight overlay while hovered.
Banner::Banner(const std::string& link1_address, const std::string& link2_address)
    : forms::WindowlessSurface(layout::kClientWidth, layout::kBannerHeight),
      Image1("Image1", layout::kBanner, Skin("banner.png")),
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
      Label1("Label1", layout::kLink1, link1_address, kLightGray),
      Label2("Label2", layout::kLink2, link2_address, kLightGray),
      Label3("Label3", layout::kStatus, "hotovo", kLightGray),
      imgSandbox("imgSandbox", layout::kSandboxSign),
      Image13("Image13", layout::kBackHotspot, Hotspot(), true),
      Image14("Image14", layout::kForwardHotspot, Hotspot(), true),
      Image15("Image15", layout::kRefreshHotspot, Hotspot(), true),
      Image16("Image16", layout::kPrintHotspot, Hotspot(), true),
      Image17("Image17", layout::kAboutHotspot, Hotspot(), true),
      rows_{{
          {&Image2, &Image3, [this](bool on) { Image2.SetVisible(!on); }},
          {&Image4, &Image5, [this](bool on) { Image4.SetVisible(!on); }},
          {&Label1, &Label1, [this](bool on) { Label1.SetFontUnderline(on); }},
          {&Label2, &Label2, [this](bool on) { Label2.SetFontUnderline(on); }},
          {&Image13, &Image13, [this](bool on) { Image8.SetVisible(on); }},
          {&Image14, &Image14, [this](bool on) { Image9.SetVisible(on); }},
          {&Image15, &Image15, [this](bool on) { Image10.SetVisible(on); }},
          {&Image16, &Image16, [this](bool on) { Image11.SetVisible(on); }},
          {&Image17, &Image17, [this](bool on) { Image12.SetVisible(on); }},
      }} {
  // Add order is the stacking order: the highlight overlays sit above the banner picture but below
  // the hotspots, which are added last and so are topmost.
  for (forms::DrawnItem* item : std::initializer_list<forms::DrawnItem*>{
           &Image1, &Image8,     &Image9,  &Image10, &Image11, &Image12, &Image3,
           &Image2, &Image5,     &Image4,  &Image6,  &Image7,  &Label1,  &Label2,
           &Label3, &imgSandbox, &Image13, &Image14, &Image15, &Image16, &Image17}) {
    Add(*item);
  }
  // The overlays start hidden; only a hover row's show(true) reveals one.
  for (forms::Picture* overlay : {&Image8, &Image9, &Image10, &Image11, &Image12}) {
    overlay->SetVisible(false);
  }
  imgSandbox.SetVisible(false);
  Image13.SetToolTipText("Zpět");
  Image14.SetToolTipText("Vpřed");
  Image16.SetToolTipText("Tisk");
  Image17.SetToolTipText("O programu");
  Image7.SetToolTipText("Nastavení zvuků");
  Image5.SetToolTipText("Minimalizovat");
  Image3.SetToolTipText("Zavřít");

  // One font description is read from the skin and shared by all three labels.
  const Pango::FontDescription font = forms::SkinFont();
  for (forms::Label* label : {&Label1, &Label2, &Label3}) label->SetFont(font);
}

void Banner::FitQuickLinks() {
  // The quick links are as wide as their addresses, so the whole address shows and reacts.
  Label1.FitWidthToCaption(get_pango_context());
  Label2.FitWidthToCaption(get_pango_context());
}

void Banner::ShowSandboxOff(const std::string& why) {
  imgSandbox.SetToolTipText(why);
  // An empty reason both clears the tooltip and hides the sign.
  imgSandbox.SetVisible(!why.empty());
}

// The tracker is captured by reference, so it must outlive these items' mouse moves.
void Banner::ConnectHoverRows(HoverTracker& tracker) {
  for (const HoverRowData& entry : kHoverRows) {
    RowOf(entry.row).moved_over->MouseMove.connect(
        [&tracker, row = entry.row] { tracker.MouseMove(row); });
  }
}

}  // namespace zvr
