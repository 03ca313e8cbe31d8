#pragma once

#include "core/forms/geometry.hpp"

// Where everything sits on a main window, in client pixels.
namespace zvr::layout {

inline constexpr int kClientWidth = 1024;
inline constexpr int kClientHeight = 740;
inline constexpr int kBannerHeight = 104;

inline constexpr forms::Rect kBanner{0, 0, 1024, 104};         // Image1
inline constexpr forms::Rect kPanelOverlay{733, 0, 291, 104};  // Image8..Image12
inline constexpr forms::Rect kBackHotspot{795, 16, 20, 23};    // Image13
inline constexpr forms::Rect kForwardHotspot{815, 8, 22, 23};  // Image14
inline constexpr forms::Rect kRefreshHotspot{884, 6, 25, 22};  // Image15
inline constexpr forms::Rect kPrintHotspot{936, 30, 25, 22};   // Image16
inline constexpr forms::Rect kAboutHotspot{949, 51, 21, 23};   // Image17
inline constexpr forms::Rect kSoundButton{952, 0, 16, 16};     // Image6, Image7
inline constexpr forms::Rect kMinimizeButton{990, 0, 16, 16};  // Image4, Image5
inline constexpr forms::Rect kCloseButton{1008, 0, 16, 16};    // Image2, Image3
inline constexpr forms::Rect kLink1{576, 8, 121, 13};          // Label1
inline constexpr forms::Rect kLink2{576, 24, 106, 13};         // Label2
inline constexpr forms::Rect kStatus{248, 8, 297, 13};         // Label3
inline constexpr forms::Rect kAddressBox{16, 77, 301, 21};     // cboAddress
inline constexpr forms::Rect kWebView{0, 104, 1025, 633};      // WebBrowser

// Shown on demand, where they cover neither the address box nor the panel.
inline constexpr forms::Rect kFindField{330, 77, 170, 21};
inline constexpr forms::Rect kFindResult{506, 80, 120, 15};
inline constexpr forms::Rect kZoomLevel{248, 24, 297, 13};  // under the status label
inline constexpr forms::Rect kSandboxSign{232, 8, 14, 13};  // left of the status label

inline constexpr unsigned kHoverTimerMs = 1;  // Timer1
inline constexpr unsigned kBusyPollMs = 5;    // timTimer

}  // namespace zvr::layout
