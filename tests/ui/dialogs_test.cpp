/*
 * Drives the sound-settings dialog, the about dialog and its System Info button in the running
 * browser, and checks their layout, stored values, keys and redraws. Most tests start the app
 * through the BrowserTest fixture and register a WhenShown callback for the dialog type they
 * expect. They then open the dialog with a click on a layout hotspot or through AppAccess; the
 * callback runs while the dialog is up and usually closes it. Afterwards the test checks what is
 * left in the settings file and in app->flags. Pixel checks share ShotOf and ExpectWholeCaption,
 * and two fixtures change where the settings and the system configuration live.
 */
#include <glibmm/keyfile.h>
#include <gtest/gtest.h>
#include <gtkmm/messagedialog.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "about/frm_about.hpp"
#include "core/main_window/form1_layout.hpp"
#include "main_window/form1.hpp"
#include "settings/frm_dialog.hpp"
#include "support/core/sink_recorder.hpp"
#include "support/core/tiny_disk.hpp"
#include "support/dialog_driver.hpp"
#include "support/program_access.hpp"
#include "support/ui_driver.hpp"

namespace zvr::test {
namespace {

namespace fs = std::filesystem;

// A dialog's client area on screen, as it is drawn now.
Glib::RefPtr<Gdk::Pixbuf> ShotOf(Gtk::Window& dialog) {
  // Waiting first makes the shot show the dialog's current frame rather than a partly drawn one.
  WaitUntilDrawn(dialog);
  int x = 0, y = 0;
  // get_origin gives the client window's top-left in root coordinates, so pixel (0,0) of the shot
  // is the dialog's own (0,0) and dialog allocations can index it directly.
  dialog.get_window()->get_origin(x, y);
  return Screenshot(x, y, dialog.get_window()->get_width(), dialog.get_window()->get_height());
}

// A caption drawn in its designed box (dialog coordinates) is whole: there is ink in the box, its
// last column and row are blank, and nothing of it shows right of the box. A caption cut by the
// box or by the dialog's edge has ink up to the cut.
void ExpectWholeCaption(const Glib::RefPtr<Gdk::Pixbuf>& shot, const forms::Rect& box) {
  // A box reaching past the shot would send PixelAt outside the image; ASSERT here only ends this
  // helper, and the failure still marks the test.
  ASSERT_LE(box.left + box.width, shot->get_width()) << "the box ends inside the dialog";
  ASSERT_LE(box.top + box.height, shot->get_height()) << "the box ends inside the dialog";
  // The background is sampled at (2,2), so that pixel must lie clear of any caption or border.
  const Rgb background = PixelAt(shot, 2, 2);
  const auto ink = [&](int x, int y) {
    const Rgb p = PixelAt(shot, x, y);
    // Ink is a summed channel difference above 48: against (240,240,240), a pixel of (220,225,230)
    // differs by 20+15+10=45 and is not ink, so faint anti-aliasing is ignored.
    return std::abs(p.r - background.r) + std::abs(p.g - background.g) +
               std::abs(p.b - background.b) >
           48;
  };
  const int right = box.left + box.width, bottom = box.top + box.height;
  int inked = 0;
  for (int y = box.top; y < bottom; ++y) {
    // The scan runs up to 8 columns past the box's right edge, clipped to the shot, so text that
    // spills out of the box is seen.
    for (int x = box.left; x < std::min(right + 8, shot->get_width()); ++x) {
      if (!ink(x, y)) continue;
      ++inked;
      EXPECT_LT(x, right - 1) << "ink at the box's right edge or beyond it, row " << y;
      EXPECT_LT(y, bottom - 1) << "ink in the box's last row, column " << x;
      // Stopping at the first offending pixel gives one failure for a cut caption instead of one
      // per pixel; the count check below is then skipped.
      if (x >= right - 1 || y >= bottom - 1) return;
    }
  }
  // More than 20 ink pixels are required, so an empty box or a stray dot does not pass as a
  // caption.
  EXPECT_GT(inked, 20) << "the caption is drawn";
}

// Writes and reads the [Options] keys s1 and s2 of the settings file that the app loads at start.
class SettingsDialog : public BrowserTest {
 protected:
  void Store(const std::string& s1, const std::string& s2) {
    // Replaces the whole file, and values go in as given, so tests can store text that is not a
    // number.
    WriteSettings("[Options]\ns1=" + s1 + "\ns2=" + s2 + "\n");
  }
  // The stored text of a key in [Options], "(none)" when the file or key is missing.
  std::string Stored(const char* key) {
    Glib::KeyFile file;
    try {
      // Glib::Error covers a missing or unparsable file as well as a missing group or key, so each
      // of these ends as "(none)".
      file.load_from_file(SettingsPath());
      return file.get_value("Options", key);
    } catch (const Glib::Error&) {
      return "(none)";
    }
  }
};

TEST_F(SettingsDialog, UncheckingPanelSoundsSilencesEveryWindow) {
  Form1& first = Start();
  // Opens the second window the way a page would, with the first window's web view as its opener.
  AppAccess::OpenNewWindow(*app, Inside(first).WebBrowser.Object());
  ASSERT_EQ(AppAccess::Windows(*app).size(), 2u);
  Form1& second = Window(1);
  second.show();  // what the engine's ready-to-show does for a page's new window
  ASSERT_TRUE(ShowsTitle(second, "Start"));

  WhenShown<FrmDialog> shown([&](FrmDialog& dialog) {
    EXPECT_EQ(dialog.get_title(), "Nastavení zvuku");
    EXPECT_EQ(dialog.get_window()->get_width(), 236);
    EXPECT_EQ(dialog.get_window()->get_height(), 121);
    EXPECT_TRUE(dialog.get_modal());
    EXPECT_EQ(dialog.Check1.get_label(), "aktivace brány po zadání adresy");
    EXPECT_EQ(dialog.Check2.get_label(), "ozvučení ovládacího panelu (brány)");
    EXPECT_EQ(dialog.OKButton.get_label(), "OK");
    EXPECT_EQ(dialog.CancelButton.get_label(), "Storno");
    EXPECT_EQ(dialog.get_focus(), &dialog.OKButton);
    // No settings file was written, so both boxes start in state 1.
    EXPECT_EQ(dialog.Check1.State(), 1) << "nothing stored: on";
    EXPECT_EQ(dialog.Check2.State(), 1) << "nothing stored: on";
    ClickWidget(dialog.Check2);
    EXPECT_EQ(dialog.Check2.State(), 0);
    ClickWidget(dialog.OKButton);
    EXPECT_FALSE(dialog.get_visible());
  });
  ClickAt(layout::kSoundButton);
  ASSERT_TRUE(shown.Shown());
  // Check2 is stored under s1 and drives PanelSoundOn, while Check1 goes to s2 and GateSoundOn;
  // clearing Check2 therefore gives s1=0 and keeps s2=1.
  EXPECT_EQ(Stored("s1"), "0");
  EXPECT_EQ(Stored("s2"), "1");
  EXPECT_FALSE(app->flags.PanelSoundOn);
  EXPECT_TRUE(app->flags.GateSoundOn);

  // Entries and clicks on a panel command are silent in the window on top and, once that is
  // closed, in the one under it.
  SinkRecorder recorder;
  // The recorder has to be running before the clicks, or an empty recording would prove nothing.
  ASSERT_TRUE(recorder.IsRecording()) << recorder.Error();
  for (int i = 0; i < 2; ++i) {
    // Parking the pointer before each click makes the move onto the hotspot an entry as well as a
    // click, in each window.
    ParkPointer();
    ClickAt(layout::kRefreshHotspot);
    if (i == 0) {
      // The top window is closed after its refresh, so the second click lands on the window under
      // it.
      app->CloseWindow(second);
      ASSERT_TRUE(RunUntil([&] { return AppAccess::Windows(*app).size() == 1; }));
    }
  }
  // Each window loaded /start once and each refresh adds one more request, so 4 means both clicks
  // refreshed a page.
  EXPECT_TRUE(RunUntil([&] { return server.Requests("/start") == 4; }))
      << "both refreshes reached their windows";
  EXPECT_FALSE(recorder.TakeAfter().Heard());
}

TEST_F(SettingsDialog, StornoAndClosingChangeNothing) {
  // s1=1 and s2=0, so at start PanelSoundOn is on and GateSoundOn is off.
  Store("1", "0");
  const std::string before = ReadFile(SettingsPath());
  Start();
  const struct {
    const char* name;
    std::function<void(FrmDialog&)> leave;
  } ways[] = {
      {"Storno", [](FrmDialog& dialog) { ClickWidget(dialog.CancelButton); }},
      {"title-bar close", [](FrmDialog& dialog) { dialog.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    WhenShown<FrmDialog> shown([&](FrmDialog& dialog) {
      // Check1 starts at 0 from s2=0 and Check2 at 1 from s1=1, so one click on each swaps them;
      // leaving without OK must keep both the file and the flags.
      dialog.Check1.clicked();
      dialog.Check2.clicked();
      EXPECT_EQ(dialog.Check1.State(), 1);
      EXPECT_EQ(dialog.Check2.State(), 0);
      way.leave(dialog);
      // The dialog may be hidden only on a later turn of the main loop, so the test waits for it.
      EXPECT_TRUE(RunUntil([&] { return !dialog.get_visible(); }));
    });
    AppAccess::ShowSettingsDialog(*app);
    ASSERT_TRUE(shown.Shown());
    // The file is compared byte for byte, so even rewriting it with the same values would fail
    // here.
    EXPECT_EQ(ReadFile(SettingsPath()), before);
    EXPECT_TRUE(app->flags.PanelSoundOn);
    EXPECT_FALSE(app->flags.GateSoundOn);
  }
}

TEST_F(SettingsDialog, EnterOnACheckBoxDoesNothingAndSpaceToggles) {
  Start();
  WhenShown<FrmDialog> shown([&](FrmDialog& dialog) {
    for (TriStateCheck* box : {&dialog.Check1, &dialog.Check2}) {
      box->grab_focus();
      // Focus reaches the box only once its window holds focus, which can take a turn of the main
      // loop.
      ASSERT_TRUE(RunUntil([&] { return box->has_focus(); }));
      for (const char* key : {"Return", "KP_Enter"}) {
        PressKey(key);
        // Return and keypad Enter must neither toggle the box nor close the dialog; the visibility
        // check below covers the second part.
        EXPECT_EQ(box->State(), 1) << key << ": the dialog has no default button";
      }
      EXPECT_TRUE(dialog.get_visible());
      PressKey("space");
      // Space toggles the focused box from 1 to 0.
      EXPECT_EQ(box->State(), 0);
    }
    // Cancel, so the toggles made here are not saved.
    dialog.CancelButton.clicked();
  });
  AppAccess::ShowSettingsDialog(*app);
  ASSERT_TRUE(shown.Shown());
}

// Every caption fits its box in the face the dialog was laid out for, and its box ends inside the
// dialog: nothing is cut at an edge.
TEST_F(SettingsDialog, CaptionsFitTheirBoxes) {
  Start();
  WhenShown<FrmDialog> shown([&](FrmDialog& dialog) {
    const struct {
      TriStateCheck* box;
      int width;
    } boxes[] = {{&dialog.Check1, 177}, {&dialog.Check2, 193}};
    for (const auto& b : boxes) {
      SCOPED_TRACE(b.box->get_label());
      EXPECT_EQ(b.box->get_allocated_width(), b.width);
      // A check button with a text label holds it as its single child, a Gtk::Label.
      auto* caption = dynamic_cast<Gtk::Label*>(b.box->get_child());
      ASSERT_NE(caption, nullptr);
      const std::string family = caption->get_style_context()->get_font().get_family();
      // rfind at position 0 is a prefix test, so family names that carry a suffix after the name
      // also pass.
      EXPECT_EQ(family.rfind("Liberation Sans", 0), 0u) << family;
      int minimum = 0, natural = 0;
      caption->get_preferred_width(minimum, natural);
      // A natural width within the allocation means the label needs no more room than it was
      // given.
      EXPECT_LE(natural, caption->get_allocated_width());
      Gtk::Allocation at = b.box->get_allocation();
      // 236 is the dialog width asserted in the first test.
      EXPECT_LE(at.get_x() + at.get_width(), 236);
    }
    // The caption's part of the designed box: right of the indicator, to the box's end.
    const auto shot = ShotOf(dialog);
    for (const auto& b : boxes) {
      SCOPED_TRACE(b.box->get_label());
      const Gtk::Allocation box = b.box->get_allocation();
      const int caption_left = b.box->get_child()->get_allocation().get_x();
      // The caption box runs from the label's left edge to the designed end: a box at x=8 with
      // width 177 and a label at x=28 gives a box 157 wide, from 28 to 185.
      ExpectWholeCaption(shot, {caption_left, box.get_y(), box.get_x() + b.width - caption_left,
                                box.get_height()});
    }
    dialog.CancelButton.clicked();
  });
  AppAccess::ShowSettingsDialog(*app);
  ASSERT_TRUE(shown.Shown());
}

TEST_F(SettingsDialog, StoredTwoShowsGrayedAndIsKeptByOK) {
  // State 2 is the grayed, inconsistent state of a box.
  Store("2", "2");
  Start();
  ASSERT_TRUE(app->flags.PanelSoundOn) << "a stored 2 counts as on at start";
  WhenShown<FrmDialog> shown([&](FrmDialog& dialog) {
    EXPECT_EQ(dialog.Check1.State(), 2);
    EXPECT_EQ(dialog.Check2.State(), 2);
    EXPECT_TRUE(dialog.Check2.get_inconsistent());
    ClickWidget(dialog.Check1);
    EXPECT_EQ(dialog.Check1.State(), 1) << "a click on a grayed box checks it";
    EXPECT_TRUE(dialog.Check1.get_active());
    EXPECT_FALSE(dialog.Check1.get_inconsistent());
    dialog.OKButton.clicked();
  });
  AppAccess::ShowSettingsDialog(*app);
  ASSERT_TRUE(shown.Shown());
  // Check2, left untouched, keeps its 2 in s1, and Check1, now checked, writes 1 to s2; after OK a
  // stored 2 turns PanelSoundOn off, unlike at start.
  EXPECT_EQ(Stored("s1"), "2");
  EXPECT_EQ(Stored("s2"), "1");
  EXPECT_FALSE(app->flags.PanelSoundOn) << "only a checked box is on";
  EXPECT_TRUE(app->flags.GateSoundOn);
}

TEST_F(SettingsDialog, ValuesItCannotShowOpenChecked) {
  const struct {
    std::string file;
    // check1 is read from s2 and check2 from s1.
    int check1, check2;  // gate (s2), panel (s1)
  } cases[] = {
      {"[Options]\ns1=abc\ns2=0\n", 0, 1}, {"[Options]\ns1=0\ns2=40000\n", 1, 0},
      {"[Options]\ns1=3\ns2=\n", 1, 1},    {"[Options]\ns1=1e3\ns2=-1\n", 1, 1},
      {"\xff\xfe not a key file", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteSettings(c.file);
    // The dialog is built directly on a store and a fresh Module1, without the app, so its
    // constructor alone must load the states.
    SettingsStore store(SettingsPath());
    Module1 flags;
    FrmDialog dialog(store, flags);
    // Each case shows a value other than 0 opening checked: text, numbers such as 3, 40000 or -1,
    // an empty value, exponent notation, and a file that does not parse as a key file.
    EXPECT_EQ(dialog.Check1.State(), c.check1);
    EXPECT_EQ(dialog.Check2.State(), c.check2);
  }
}

// The settings folder on a tiny file system of its own.
class SettingsDialogWriteFailure : public SettingsDialog {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body as well.
    SettingsDialog::SetUp();
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Problem();
    // The file is written before the disk is made read-only or full, so before_ holds a readable
    // copy of the old settings.
    Store("1", "0");
    before_ = ReadFile(SettingsPath());
  }

  // Both boxes toggled and OK pressed: the message, the old file, and flags as the boxes say.
  void ExpectMessageAndOldFile() {
    Start();
    ASSERT_TRUE(app->flags.PanelSoundOn);
    ASSERT_FALSE(app->flags.GateSoundOn);
    WhenShown<FrmDialog> shown([&](FrmDialog& dialog) {
      dialog.Check1.clicked();
      dialog.Check2.clicked();
      // The message is expected to come up while the OK click is being handled; it answers with OK
      // so the handler can go on.
      WhenShown<Gtk::MessageDialog> message([&](Gtk::MessageDialog& box) {
        EXPECT_EQ(box.get_title(), "Zelvaron Browser");
        const std::string text = box.property_text().get_value();
        EXPECT_NE(text.find("nelze uložit"), std::string::npos) << text;
        EXPECT_FALSE(box.property_secondary_text().get_value().empty()) << "the reason";
        EXPECT_TRUE(box.get_modal());
        EXPECT_EQ(box.get_transient_for(), &dialog);
        box.response(Gtk::RESPONSE_OK);
      });
      // No wait follows the click: by the time clicked() returns, the message must have been shown
      // and answered.
      dialog.OKButton.clicked();
      EXPECT_TRUE(message.Shown());
      EXPECT_FALSE(dialog.get_visible());
    });
    AppAccess::ShowSettingsDialog(*app);
    ASSERT_TRUE(shown.Shown());
    // The old file survives the failed save, while the flags still follow the boxes: PanelSoundOn
    // off, GateSoundOn on.
    EXPECT_EQ(ReadFile(SettingsPath()), before_);
    EXPECT_FALSE(app->flags.PanelSoundOn);
    EXPECT_TRUE(app->flags.GateSoundOn);
  }

  // Built with the fixture, before SetUp runs, and mounted two levels above the settings file, so
  // the settings folder itself lies on the tiny file system.
  TinyDisk disk{fs::path(SettingsPath()).parent_path().parent_path()};

 private:
  std::string before_;
};

TEST_F(SettingsDialogWriteFailure, ReadOnlyDisk) {
  // On failure errno holds the reason, which strerror puts into the message.
  ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);
  ExpectMessageAndOldFile();
}

TEST_F(SettingsDialogWriteFailure, FullDisk) {
  // Filled so that no new settings file fits.
  disk.Fill();
  ExpectMessageAndOldFile();
}

using AboutDialog = BrowserTest;

TEST_F(AboutDialog, ShowsNameVersionAndNoticeAndAnswersAltSAndEscape) {
  Start();
  WhenShown<FrmAbout> shown([&](FrmAbout& dialog) {
    EXPECT_EQ(dialog.get_title(), "About Zelvaron Browser");
    EXPECT_EQ(dialog.get_window()->get_width(), 493);
    EXPECT_EQ(dialog.get_window()->get_height(), 316);
    EXPECT_TRUE(dialog.get_modal());
    EXPECT_EQ(dialog.lblTitle.get_text(), "Zelvaron Browser");
    EXPECT_EQ(dialog.lblVersion.get_text(), "Version 1.0.0");
    EXPECT_FALSE(dialog.lblDescription.get_text().empty());
    EXPECT_FALSE(dialog.lblDisclaimer.get_text().empty());
    EXPECT_EQ(dialog.cmdSysInfo.get_label(), "_System Info...");
    EXPECT_TRUE(dialog.cmdSysInfo.get_use_underline());
    // The underscore in the label makes Alt+S the button's mnemonic.
    EXPECT_TRUE(dialog.cmdOK.has_default());

    // No tool is set up here: Alt+S tells so and leaves the dialog open.
    WhenShown<Gtk::MessageDialog> message([](Gtk::MessageDialog&) {});
    PressKey("alt+s");
    EXPECT_TRUE(RunUntil([&] { return message.Shown(); }));
    EXPECT_TRUE(dialog.get_visible());

    PressKey("Escape");
    EXPECT_FALSE(dialog.get_visible()) << "Escape presses OK";
  });
  ClickAt(layout::kAboutHotspot);
  EXPECT_TRUE(shown.Shown());
}

// The texts keep to the boxes they were laid out in, the long ones wrapped inside theirs.
TEST_F(AboutDialog, TextsFitTheirBoxes) {
  Start();
  WhenShown<FrmAbout> shown([&](FrmAbout& dialog) {
    const struct {
      Gtk::Label* label;
      forms::Rect box;
    } texts[] = {{&dialog.lblTitle, {128, 16, 259, 24}},
                 {&dialog.lblVersion, {128, 40, 259, 15}},
                 {&dialog.lblDescription, {128, 75, 259, 110}},
                 {&dialog.lblDisclaimer, {17, 215, 466, 55}}};
    const auto shot = ShotOf(dialog);
    for (const auto& t : texts) {
      SCOPED_TRACE(t.label->get_text());
      // The allocation has to equal the designed box exactly, so a label grown to fit its text
      // fails here.
      EXPECT_EQ(t.label->get_allocated_width(), t.box.width);
      EXPECT_EQ(t.label->get_allocated_height(), t.box.height);
      ExpectWholeCaption(shot, t.box);
    }
  });
  ClickAt(layout::kAboutHotspot);
  EXPECT_TRUE(shown.Shown());
}

// Without a compositor, what a dialog covered is drawn again only when the program is asked to.
TEST_F(AboutDialog, ClosingItShowsThePageUnderItAgain) {
  // A solid page color makes any pixel of another color something other than the page.
  server.AddHtml("/start", "Start", "<style>html { background: rgb(40, 160, 90); }</style>");
  Start();
  ASSERT_TRUE(RunUntil([&] { return Idle(Window(0)); }));
  const Rgb page{40, 160, 90};
  const struct {
    const char* name;
    std::function<void(FrmAbout&)> close;
  } ways[] = {
      {"OK", [](FrmAbout& dialog) { ClickWidget(dialog.cmdOK); }},
      {"Escape", [](FrmAbout&) { PressKey("Escape"); }},
      {"title-bar close", [](FrmAbout& dialog) { dialog.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // Before each pass the page shows at (500,400), so the redraw from the previous pass has
    // finished.
    ASSERT_TRUE(RunUntil([&] { return ScreenPixel(500, 400) == page; })) << "the page shows";
    forms::Rect covered{};
    WhenShown<FrmAbout> shown([&](FrmAbout& dialog) {
      WaitUntilDrawn(dialog);
      int x = 0, y = 0;
      dialog.get_window()->get_origin(x, y);
      // The covered area is kept in screen coordinates for the shot taken after closing.
      covered = {x, y, dialog.get_window()->get_width(), dialog.get_window()->get_height()};
      const auto over = Screenshot(covered.left, covered.top, covered.width, covered.height);
      // A pixel near the bottom centre of the dialog differs from the page color, which shows the
      // dialog is drawn over it.
      EXPECT_NE(PixelAt(over, covered.width / 2, covered.height - 5), page) << "the dialog shows";
      way.close(dialog);
    });
    ClickAt(layout::kAboutHotspot);
    ASSERT_TRUE(shown.Shown());
    ASSERT_GT(covered.top, layout::kWebView.top) << "the dialog lies over the page";

    // Every pixel where the dialog was shows the page again.
    const auto pixels_of_page = [&] {
      const auto after = Screenshot(covered.left, covered.top, covered.width, covered.height);
      // Every third pixel in both directions is sampled: a 493 by 316 dialog gives 165 by 106, or
      // 17490 samples.
      for (int y = 0; y < covered.height; y += 3) {
        for (int x = 0; x < covered.width; x += 3) {
          if (PixelAt(after, x, y) != page) return false;
        }
      }
      return true;
    };
    EXPECT_TRUE(RunUntil(pixels_of_page));
  }
}

// "System Info..." with the key file in a temporary system configuration folder.
class SystemInfo : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    // The app built by the base fixture is replaced with one that reads its system configuration
    // from temp's etc folder.
    AppConfig config = Config("");
    config.system_config_dirs = {temp.Path("etc")};
    app = std::make_unique<App>(config);
  }

  // A stand-in for the tool: leaves a marker file when it runs.
  std::string Stub(const fs::path& path, const std::string& marker) {
    // The script's only command creates the marker file, so the marker appears only if the script
    // ran.
    WriteFile(path, "#!/bin/sh\n: > '" + temp.Path(marker) + "'\n");
    // owner_all includes execute, so the script can be started.
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }
  void KeyFile(const std::string& text) {
    WriteFile(temp.Path("etc/ZVR Browser/system-info.ini"), text);
  }
};

TEST_F(SystemInfo, StartsTheConfiguredToolOrSaysItIsUnavailable) {
  const std::string first = Stub(temp.Path("bin/first"), "first-ran");
  // The second place names only a folder; the program is looked for in it, so this stub lives in
  // tools and the empty folder has none.
  Stub(temp.Path("tools/hardinfo"), "second-ran");
  fs::create_directories(temp.Path("empty"));
  const struct {
    const char* name;
    std::string key_file;  // "" for none
    const char* marker;    // the tool that must run, nullptr for the message
  } cases[] = {
      {"first place", "[Shared Tools/MSINFO]\nPATH=" + first + "\n", "first-ran"},
      {"first place before the second",
       "[Shared Tools/MSINFO]\nPATH=" + first +
           "\n[Shared Tools Location]\nMSINFO=" + temp.Path("tools") + "\n",
       "first-ran"},
      {"second place", "[Shared Tools Location]\nMSINFO=" + temp.Path("tools") + "\n",
       "second-ran"},
      {"second place without the tool",
       "[Shared Tools Location]\nMSINFO=" + temp.Path("empty") + "\n", nullptr},
      {"first place names no program",
       "[Shared Tools/MSINFO]\nPATH=" + temp.Path("bin/none") + "\n", nullptr},
      {"neither place", "[Shared Tools]\nOTHER=1\n", nullptr},
      {"no key file", "", nullptr},
  };
  // One dialog serves all cases, and each case resets the configuration and markers before its
  // click.
  WhenShown<FrmAbout> shown([&](FrmAbout& dialog) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // The whole folder is removed, so the "no key file" case really has none.
      fs::remove_all(temp.Path("etc"));
      fs::remove(temp.Path("first-ran"));
      fs::remove(temp.Path("second-ran"));
      if (!c.key_file.empty()) KeyFile(c.key_file);

      bool message_shown = false;
      WhenShown<Gtk::MessageDialog> message([&](Gtk::MessageDialog& box) {
        message_shown = true;
        EXPECT_EQ(box.property_text().get_value(),
                  "System Information Is Unavailable At This Time");
        EXPECT_EQ(box.get_title(), "Zelvaron Browser");
        EXPECT_TRUE(box.get_modal());
        box.response(Gtk::RESPONSE_OK);
      });
      dialog.cmdSysInfo.clicked();
      // The message comes up during the click handler, so it is known by now; a tool, by contrast,
      // runs as its own process.
      EXPECT_EQ(message_shown, c.marker == nullptr);
      if (c.marker) {
        // The started script may take a while, so the test waits up to 10 s for its marker.
        EXPECT_TRUE(RunUntil([&] { return fs::exists(temp.Path(c.marker)); }, 10s));
      }
      EXPECT_TRUE(dialog.get_visible()) << "the dialog stays open";
    }
  });
  AppAccess::ShowAboutDialog(*app);
  EXPECT_TRUE(shown.Shown());
}

}  // namespace
}  // namespace zvr::test
