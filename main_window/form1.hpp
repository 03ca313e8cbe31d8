#pragma once

#include <gtkmm/comboboxtext.h>
#include <gtkmm/layout.h>
#include <gtkmm/window.h>

#include <string>

#include "forms/label.hpp"
#include "forms/picture.hpp"
#include "forms/timer.hpp"
#include "forms/windowless_surface.hpp"
#include "main_window/hover_tracker.hpp"
#include "navigation/history.hpp"
#include "webview/web_browser.hpp"

namespace zvr {

class App;

// A main window: the skinned banner over a web view. Every main window is one of these.
class Form1 : public Gtk::Window, private HoverControls, private HistoryList {
 public:
  // Created, not loaded: Load() runs the load sequence. `opener` is the view of the page
  // that asked for this window, if any.
  Form1(App& app, WebKitWebView* opener);
  ~Form1() override;

  void Load();

  std::string StartingAddress;
  bool SuppressNavigate = false;

  // The banner's windowless controls, bottom to top as they are stacked.
  forms::Picture Image1;
  forms::Picture Image8, Image9, Image10, Image11, Image12;
  forms::Picture Image3, Image2;
  forms::Picture Image5, Image4;
  forms::Picture Image6, Image7;
  forms::Label Label1, Label2, Label3;
  forms::Picture Image13, Image14, Image15, Image16, Image17;

  Gtk::ComboBoxText cboAddress;
  ::zvr::WebBrowser WebBrowser;
  forms::Timer Timer1;
  forms::Timer timTimer;

  // The title rule: the page title into the status label, then into the caption.
  void ApplyTitleRule();
  void PlayPanelSound();
  void PlayGateSound();
  // The pointer in this window's client pixels, or nothing when it cannot be read.
  std::optional<forms::Point> CursorPosition() const;

 private:
  void BuildControls();
  void ConnectHandlers();

  // Events
  void OnProgressChange(int progress, int progress_max);
  void OnDownloadComplete();
  void OnNavigateComplete2();
  void OnBusyPollTick();
  void OnAddressBoxChanged();
  void OnAddressBoxActivate();
  void SubmitAddress();
  void OnQuickLinkClick(const forms::Label& link);
  void OnCloseClick();
  void OnMinimizeClick();
  void OnBackClick();
  void OnForwardClick();
  void OnRefreshStopClick();
  void OnPrintClick();
  void OnAboutClick();
  void OnSettingsClick();

  // HoverControls
  forms::Rect TestedRect(HoverRow row) const override;
  void ShowHoverState(HoverRow row, bool hovered) override;
  bool ViewBusy() const override;
  void SetRefreshToolTip(const char* text) override;
  void SetTimer1Enabled(bool enabled) override;

  // HistoryList over the address box
  int Count() const override;
  std::string At(int position) const override;
  void RemoveAt(int position) override;
  void InsertAt(int position, const std::string& address) override;
  void Select(int position) override;

  App& app_;
  Gtk::Layout client_;
  forms::WindowlessSurface banner_;
  HoverTracker tracker_;
  std::vector<std::string> history_;  // mirrors the box's list, for reading it back cheaply
};

}  // namespace zvr
