#include <gtest/gtest.h>

#include "assets/skin.hpp"
#include "core/main_window/form1_layout.hpp"
#include "forms/modal_window.hpp"
#include "main_window/form1.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"
#include "support/window_manager.hpp"

namespace zvr::test {
namespace {

// The hover tracker knows the pointer from the events of the program's own windows. Where no
// more events come, the highlight must still go once the pointer leaves the hotspot.
using Pointer = BrowserTest;

// On Back, where its highlight lights up.
void RestOnBack(Form1& window) {
  MovePointer(800, 25);
  MovePointer(801, 26);
  ASSERT_TRUE(RunUntil([&] { return Inside(window).banner.Image8.Visible(); }));
}

TEST_F(Pointer, LeavingIntoAnotherProgramsWindowOverTheBannerUndoesTheHighlight) {
  Form1& window = Start();
  // Over the right part of the Back hotspot and down into the page.
  const ForeignWindow other({810, 10, 70, 100});
  ASSERT_TRUE(other.Shown());
  RestOnBack(window);

  // Straight onto the other window, still within Back's rectangle: the highlight stays.
  MovePointer(812, 25);
  RunFor(100ms);  // for a wrong unhighlight
  EXPECT_TRUE(Inside(window).banner.Image8.Visible());
  EXPECT_TRUE(app->flags.HoverBack);

  // On over the other window, out of the rectangle: no event of ours says so.
  MovePointer(812, 80);
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).banner.Image8.Visible(); }));
  EXPECT_FALSE(app->flags.HoverBack);
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).Timer1.Enabled(); }));

  // Back on our window, hovering works as before.
  RestOnBack(window);
  MovePointer(805, 60);
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).banner.Image8.Visible(); }));
}

TEST_F(Pointer, ModalDialogOpeningUnderThePointerLeavesTheHighlightToThePointer) {
  Form1& window = Start();
  RestOnBack(window);

  forms::ModalWindow dialog("Dialog", 240, 120, SkinPicture("icon.png"));
  dialog.set_transient_for(window);
  dialog.move(700, 0);  // over Back and the pointer
  dialog.Show();
  ASSERT_TRUE(RunUntil([&] { return dialog.get_mapped(); }));
  int left = 0, top = 0;
  dialog.get_window()->get_origin(left, top);
  ASSERT_TRUE(left <= 801 && top <= 26) << left << "," << top;
  RunFor(100ms);  // for a wrong unhighlight
  // Still within Back's rectangle: the highlight stays, and so does its timer.
  EXPECT_TRUE(Inside(window).banner.Image8.Visible());
  EXPECT_TRUE(Inside(window).Timer1.Enabled());

  // Over the dialog and out of the rectangle: the main window hears nothing of it.
  MovePointer(805, 90);
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).banner.Image8.Visible(); }));
  EXPECT_TRUE(dialog.get_visible());
  EXPECT_TRUE(RunUntil([&] { return !Inside(window).Timer1.Enabled(); }));

  // Back within it, over the dialog: nothing hovers through a dialog.
  MovePointer(805, 25);
  EXPECT_FALSE(RunUntil([&] { return Inside(window).banner.Image8.Visible(); }, 500ms));
  dialog.Unload();
}

}  // namespace
}  // namespace zvr::test
