#pragma once

#include <array>
#include <cstddef>

#include "core/main_window/form1_layout.hpp"
#include "core/program/module1.hpp"

namespace zvr {

// The nine banner elements with a hover state, in the order every tick visits them.
enum class HoverRow { Close, Minimize, Link1, Link2, Back, Forward, Refresh, Print, About };

struct HoverRowData {
  HoverRow row;
  bool Module1::*flag;   // the shared flag that says the row is hovered
  forms::Rect designed;  // where the layout puts the control whose rectangle is tested
  bool panel_hotspot;    // a panel chevron: plays the panel sound, re-armed when left
};

// One table for every row, indexed by the row.
inline constexpr std::array<HoverRowData, 9> kHoverRows = {{
    {HoverRow::Close, &Module1::HoverClose, layout::kCloseButton, false},
    {HoverRow::Minimize, &Module1::HoverMinimize, layout::kMinimizeButton, false},
    {HoverRow::Link1, &Module1::HoverLink1, layout::kLink1, false},
    {HoverRow::Link2, &Module1::HoverLink2, layout::kLink2, false},
    {HoverRow::Back, &Module1::HoverBack, layout::kBackHotspot, true},
    {HoverRow::Forward, &Module1::HoverForward, layout::kForwardHotspot, true},
    {HoverRow::Refresh, &Module1::HoverRefresh, layout::kRefreshHotspot, true},
    {HoverRow::Print, &Module1::HoverPrint, layout::kPrintHotspot, true},
    {HoverRow::About, &Module1::HoverAbout, layout::kAboutHotspot, true},
}};

constexpr const HoverRowData& RowDataOf(HoverRow row) { return kHoverRows[std::size_t(row)]; }
constexpr forms::Rect DesignedRect(HoverRow row) { return RowDataOf(row).designed; }

static_assert([] {
  for (std::size_t i = 0; i < kHoverRows.size(); ++i) {
    if (std::size_t(kHoverRows[i].row) != i) return false;
  }
  return true;
}());

}  // namespace zvr
