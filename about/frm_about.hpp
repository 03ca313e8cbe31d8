#pragma once

#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/label.h>

#include <string>
#include <vector>

#include "forms/modal_window.hpp"

namespace zvr {

// The emblem in a sunken two-pixel border.
class EmblemBox : public Gtk::DrawingArea {
 public:
  EmblemBox();

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  Glib::RefPtr<Gdk::Pixbuf> emblem_;
};

// The engraved rule: a gray line with a white one under it.
class EngravedRule : public Gtk::DrawingArea {
 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
};

class FrmAbout : public forms::ModalWindow {
 public:
  explicit FrmAbout(std::vector<std::string> system_config_dirs);

  EmblemBox picIcon;
  Gtk::Label lblTitle;
  Gtk::Label lblVersion;
  Gtk::Label lblDescription;
  EngravedRule Line1;
  Gtk::Label lblDisclaimer;
  Gtk::Button cmdOK;
  Gtk::Button cmdSysInfo;

  // Starts the system information tool, or says it is unavailable.
  void StartSysInfo();

 protected:
  bool on_key_press_event(GdkEventKey* event) override;

 private:
  void Load();

  std::vector<std::string> system_config_dirs_;
};

}  // namespace zvr
