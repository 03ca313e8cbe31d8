/*
 * Drives a fake window's hover tracker through pointer entries (MouseMove) and timer ticks (Tick),
 * then checks four things: the visible highlights, the flags in the Module1 record, the count of
 * hover sounds, and whether the tracker's timer runs. Every test starts from flags with the sound
 * armed and builds a FakeWindow around them. An entry that plays a sound also disarms it and sets
 * the row's flag. A tick with the pointer outside a row's rectangle hides that row and clears its
 * flag. Several windows can share one Module1, so a flag cleared by one window is seen by all.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "support/core/fake_hover_controls.hpp"

namespace zvr::test {
namespace {

using FakeWindow = FakeHoverControls;

// Arms the hover sound so the first entry into a row that plays can be counted.
Module1 LoadedFlags() {
  Module1 flags;
  flags.HoverSoundArmed = true;
  return flags;
}

TEST(HoverTracker, EntryShowsStatePlaysOnceAndStartsTheTimer) {
  Module1 flags = LoadedFlags();
  FakeWindow window(flags);
  // Three moves into one row still give one sound, because the first move disarms HoverSoundArmed
  // and the next two find it off.
  window.tracker.MouseMove(HoverRow::Back);
  window.tracker.MouseMove(HoverRow::Back);
  window.tracker.MouseMove(HoverRow::Back);
  EXPECT_TRUE(window.Shown(HoverRow::Back));
  EXPECT_TRUE(flags.HoverBack);
  EXPECT_EQ(window.sounds, 1);
  EXPECT_FALSE(flags.HoverSoundArmed);
  EXPECT_TRUE(window.timer);
}

TEST(HoverTracker, WindowButtonsAndLinksPlayNothingAndDoNotDisarm) {
  Module1 flags = LoadedFlags();
  FakeWindow window(flags);
  // Window buttons and links get their highlight but neither play a sound nor disarm, so a later
  // entry elsewhere can still play.
  for (HoverRow row : {HoverRow::Close, HoverRow::Minimize, HoverRow::Link1, HoverRow::Link2}) {
    window.tracker.MouseMove(row);
    EXPECT_TRUE(window.Shown(row));
  }
  EXPECT_EQ(window.sounds, 0);
  EXPECT_TRUE(flags.HoverSoundArmed);
}

// A pointer path: entries and ticks with the pointer where it is at that moment.
struct Step {
  // kind picks MouseMove(row) or Tick(at); only entries read row and only ticks read at.
  enum { kEnter, kTick } kind;
  HoverRow row = HoverRow::Back;
  forms::Point at{};
};

struct PathCase {
  const char* name;
  std::vector<Step> steps;
  // Rows expected both visible and flagged at the end; every other row in kHoverRows must be
  // hidden with its flag false.
  std::vector<HoverRow> still_shown;
  int sounds;
  bool timer_running;
};

Step Enter(HoverRow row) { return {Step::kEnter, row, {}}; }
// A tick ignores row, so Back is set only to fill the aggregate.
Step Tick(int x, int y) { return {Step::kTick, HoverRow::Back, {x, y}}; }

TEST(HoverTracker, PointerPaths) {
  // Read off the cases: Back's rectangle includes x 815 and y 39, so a tick at (815, 39) keeps it
  // while (816, 20) hides it and, with no row left, stops the timer. In "its next move after the
  // tick plays", Back plays (1), Forward enters silently, the tick at (825, 12) hides only Back,
  // and the next move into Forward plays (2).
  const PathCase cases[] = {
      {"right and bottom edges are inclusive",
       {Enter(HoverRow::Back), Tick(815, 39)},
       {HoverRow::Back},
       1,
       true},
      {"one pixel past the edge undoes", {Enter(HoverRow::Back), Tick(816, 20)}, {}, 1, false},
      {"left edge inclusive, one left of it undoes",
       {Enter(HoverRow::Close), Tick(1008, 0), Tick(1007, 0)},
       {},
       0,
       false},
      {"Back to Forward's first column keeps both",
       {Enter(HoverRow::Back), Tick(815, 20), Enter(HoverRow::Forward), Tick(815, 20)},
       {HoverRow::Back, HoverRow::Forward},
       1,
       true},
      {"Back hidden at x 816, Forward stays",
       {Enter(HoverRow::Back), Enter(HoverRow::Forward), Tick(816, 20)},
       {HoverRow::Forward},
       1,
       true},
      {"next hotspot entered before the tick is silent",
       {Enter(HoverRow::Back), Tick(800, 20), Enter(HoverRow::Forward), Tick(825, 12)},
       {HoverRow::Forward},
       1,
       true},
      {"its next move after the tick plays",
       {Enter(HoverRow::Back), Enter(HoverRow::Forward), Tick(825, 12), Enter(HoverRow::Forward)},
       {HoverRow::Forward},
       2,
       true},
      {"leave and re-enter plays again",
       {Enter(HoverRow::Print), Tick(0, 300), Enter(HoverRow::Print)},
       {HoverRow::Print},
       2,
       true},
      {"shared row 51 belongs to both rectangles",
       {Enter(HoverRow::Print), Enter(HoverRow::About), Tick(955, 52)},
       {HoverRow::Print, HoverRow::About},
       1,
       true},
      {"everything undone at once",
       {Enter(HoverRow::Close), Enter(HoverRow::Link1), Enter(HoverRow::About), Tick(500, 500)},
       {},
       1,
       false},
  };
  // Each case gets new flags and a new window, so sounds, timer and highlights never carry over
  // between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Module1 flags = LoadedFlags();
    FakeWindow window(flags);
    for (const Step& step : c.steps) {
      if (step.kind == Step::kEnter)
        window.tracker.MouseMove(step.row);
      else
        window.tracker.Tick(step.at);
    }
    // Walks every row, not just the expected ones, so a row left shown by mistake is caught.
    for (const HoverRowData& entry : kHoverRows) {
      const HoverRow row = entry.row;
      const bool expected =
          std::find(c.still_shown.begin(), c.still_shown.end(), row) != c.still_shown.end();
      EXPECT_EQ(window.Shown(row), expected) << "row " << int(row);
      // entry.flag is a member pointer into Module1, so this checks the flag that belongs to this
      // row alongside its overlay.
      EXPECT_EQ(flags.*entry.flag, expected) << "row " << int(row);
    }
    EXPECT_EQ(window.sounds, c.sounds);
    EXPECT_EQ(window.timer, c.timer_running);
  }
}

TEST(HoverTracker, UnreadablePointerUndoesEverything) {
  Module1 flags = LoadedFlags();
  FakeWindow window(flags);
  window.tracker.MouseMove(HoverRow::Refresh);
  window.tracker.MouseMove(HoverRow::Minimize);
  // A nullopt position means the pointer could not be read; the tick then hides every row, re-arms
  // the sound and stops the timer.
  window.tracker.Tick(std::nullopt);
  EXPECT_FALSE(window.Shown(HoverRow::Refresh));
  EXPECT_FALSE(window.Shown(HoverRow::Minimize));
  EXPECT_TRUE(flags.HoverSoundArmed);
  EXPECT_FALSE(window.timer);
}

TEST(HoverTracker, RefreshToolTipNamesWhatAClickWouldDo) {
  Module1 flags = LoadedFlags();
  FakeWindow window(flags);
  // busy decides which of the two texts the tooltip gets; each entry sets it again, so the second
  // move picks up the changed state.
  window.busy = true;
  window.tracker.MouseMove(HoverRow::Refresh);
  EXPECT_EQ(window.tooltip, "Zastavit");
  window.busy = false;
  window.tracker.MouseMove(HoverRow::Refresh);
  EXPECT_EQ(window.tooltip, "Aktualizovat");
}

TEST(HoverTracker, TwoWindowsShareTheFlags) {
  Module1 flags = LoadedFlags();
  FakeWindow first(flags), second(flags);
  first.tracker.MouseMove(HoverRow::Back);
  // The timer is forced on so the check below shows the second window's tick stopping it.
  second.timer = true;  // the second window's tracker is running for another reason

  // The second window's tick clears the shared flag and undoes its own (unchanged) overlay;
  // the first window keeps showing its highlight, and its timer keeps running.
  second.tracker.Tick(forms::Point{500, 500});
  EXPECT_FALSE(flags.HoverBack);
  EXPECT_TRUE(flags.HoverSoundArmed);
  EXPECT_FALSE(second.timer);
  EXPECT_TRUE(first.Shown(HoverRow::Back));
  // HoverBack is already false in the shared flags, so this window's tick leaves its highlight and
  // timer as they are.
  first.tracker.Tick(forms::Point{500, 500});
  EXPECT_TRUE(first.timer);
  EXPECT_TRUE(first.Shown(HoverRow::Back));

  // Entering again in the first window and leaving lets its own tick undo and stop.
  first.tracker.MouseMove(HoverRow::Back);
  EXPECT_EQ(first.sounds, 2);
  first.tracker.Tick(forms::Point{500, 500});
  EXPECT_FALSE(first.Shown(HoverRow::Back));
  EXPECT_FALSE(first.timer);
}

}  // namespace
}  // namespace zvr::test
