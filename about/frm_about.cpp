/*
 * Builds the About dialog as a fixed 493 by 316 modal window whose widgets sit at absolute pixel
 * positions, with two hand-drawn areas: a sunken frame around the emblem and an engraved
 * horizontal rule. The constructor places and styles the labels and wires OK to close the window
 * and System Info to the tool lookup in system_info. It then fills in the title and version texts
 * through Load and hands the focus order to FinishLayout, with OK receiving the focus. Escape is
 * routed to OK, so it closes the dialog as a cancel would.
 */
#include "about/frm_about.hpp"

#include <gdk/gdkkeysyms.h>
#include <gdkmm/general.h>

#include "about/system_info.hpp"
#include "assets/skin.hpp"
#include "core/program/product.hpp"

namespace zvr {
namespace {

constexpr const char* kDescription =
    "\nDesignováno výhradně pro rozlišení 1024x768.\n"
    "Naprogramoval Kvido Brána, 2004\n"
    "homepage: http://www.zelvaron-fans.example/\n"
    "e-mail: kvido.brana@zelvaron-fans.example";

constexpr const char* kDisclaimer =
    "The Zelvaron name and everything of the series are the property of the series' rights "
    "holder, who owns all rights in them.\n"
    "This program is an unofficial fan work, made for entertainment only and not for profit.";

void TopLeftAligned(Gtk::Label& label) {
  label.set_xalign(0);
  label.set_yalign(0);
}

}  // namespace

EmblemBox::EmblemBox() : emblem_(SkinPicture("emblem.gif")) { set_can_focus(true); }

bool EmblemBox::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = get_allocated_width(), h = get_allocated_height();
  // Sunken: dark on the top and left, light on the bottom and right.
  cr->set_line_width(1);
  // Row 0 is the outer ring (dark 128, light 255) and row 1 the inner ring (dark 64, light 212).
  // Each pass draws the dark top-left edges, then the light bottom-right edges, one pixel further
  // in than the last.
  const double shades[2][2] = {{128, 255}, {64, 212}};
  for (int i = 0; i < 2; ++i) {
    const double dark = shades[i][0] / 255, light = shades[i][1] / 255;
    cr->set_source_rgb(dark, dark, dark);
    // The half-pixel offsets put each one-pixel line on pixel centres, so Cairo does not smear it
    // over two pixel rows.
    cr->move_to(i + 0.5, h - i);
    cr->line_to(i + 0.5, i + 0.5);
    cr->line_to(w - i, i + 0.5);
    cr->stroke();
    cr->set_source_rgb(light, light, light);
    cr->move_to(i + 1, h - i - 0.5);
    cr->line_to(w - i - 0.5, h - i - 0.5);
    cr->line_to(w - i - 0.5, i + 1);
    cr->stroke();
  }
  // The picture starts at 2,2, just inside the two rings drawn above.
  Gdk::Cairo::set_source_pixbuf(cr, emblem_, 2, 2);
  cr->paint();
  // Returning true marks the draw as handled, so no default drawing follows.
  return true;
}

bool EngravedRule::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  // Window rows 203 (gray, from x 14) and 204-205 (white, from x 16); this area starts at x 14.
  cr->set_source_rgb(128 / 255.0, 128 / 255.0, 128 / 255.0);
  // The 471-pixel width matches the area given by Place; the white band starts two pixels in, at
  // window column 16.
  cr->rectangle(0, 0, 471, 1);
  cr->fill();
  cr->set_source_rgb(1, 1, 1);
  cr->rectangle(2, 1, 469, 2);
  cr->fill();
  return true;
}

FrmAbout::FrmAbout(std::vector<std::string> system_config_dirs)
    : forms::ModalWindow("", 493, 316, SkinPicture("icon.png")),
      cmdOK("OK"),
      cmdSysInfo("_System Info...", true),
      system_config_dirs_(std::move(system_config_dirs)) {
  Place(picIcon, 56, 16, 52, 52);
  Place(lblTitle, 128, 16, 259, 24);
  Place(lblVersion, 128, 40, 259, 15);
  Place(lblDescription, 128, 75, 259, 110);
  Place(Line1, 14, 203, 471, 3);
  Place(lblDisclaimer, 17, 215, 466, 55);
  Place(cmdOK, 192, 280, 84, 23);
  Place(cmdSysInfo, 400, 280, 83, 23);

  for (Gtk::Label* label : {&lblTitle, &lblVersion, &lblDescription, &lblDisclaimer}) {
    TopLeftAligned(*label);
  }
  // lblVersion is left out and keeps the theme's text colour.
  const Gdk::RGBA black("#000000");
  for (Gtk::Label* label : {&lblTitle, &lblDescription, &lblDisclaimer}) {
    label->override_color(black);
  }
  lblDescription.set_text(kDescription);
  lblDescription.set_line_wrap(true);
  // With wrapping on, a maximum of one character keeps the label's natural width tiny, so the text
  // wraps to the width given by Place instead of widening the label.
  lblDescription.set_max_width_chars(1);
  lblDisclaimer.set_text(kDisclaimer);
  lblDisclaimer.set_line_wrap(true);
  lblDisclaimer.set_max_width_chars(1);
  lblDisclaimer.override_font(Pango::FontDescription("Arial, Liberation Sans, Sans 8.25"));

  // GTK only accepts a widget as the window's default once it may be default, so this must come
  // before set_default.
  cmdOK.set_can_default(true);
  set_default(cmdOK);
  cmdOK.signal_clicked().connect([this] { Unload(); });
  cmdSysInfo.signal_clicked().connect([this] { StartSysInfo(); });
  // The texts are set before FinishLayout, so the layout sees the final label contents.
  Load();
  FinishLayout({&cmdOK, &picIcon, &cmdSysInfo}, cmdOK);
}

void FrmAbout::Load() {
  set_title(std::string("About ") + kProductName);
  lblVersion.set_text("Version " + VersionText());
  lblTitle.set_text(kProductName);
}

void FrmAbout::StartSysInfo() {
  // The message is shown only when the key file gives no tool or the tool cannot be spawned.
  if (zvr::StartSysInfo(system_config_dirs_)) return;
  ShowMessage(Gtk::MESSAGE_OTHER, kSystemInfoUnavailable);
}

bool FrmAbout::on_key_press_event(GdkEventKey* event) {
  // OK is the cancel button too: Escape presses it.
  if (event->keyval == GDK_KEY_Escape) {
    // clicked() emits the same signal as a mouse click, so Escape runs Unload through the handler
    // connected above.
    cmdOK.clicked();
    return true;
  }
  // Every other key goes to the window's usual handling.
  return forms::ModalWindow::on_key_press_event(event);
}

}  // namespace zvr
