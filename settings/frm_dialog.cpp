/*
 * Shows the two sound options as three-state boxes read from the settings store. On OK it writes
 * both back and sets the shared sound switches; Cancel closes without touching either. The
 * panel-sounds value is written first, and the gate value only if that write succeeded.
 */
#include "settings/frm_dialog.hpp"

#include <gdk/gdkkeysyms.h>

#include "assets/skin.hpp"
#include "core/settings/option_conversion.hpp"

namespace zvr {
namespace {}  // namespace

TriStateCheck::TriStateCheck(const Glib::ustring& caption) : Gtk::CheckButton(caption) {}

void TriStateCheck::on_toggled() {
  // A grayed box is unchecked underneath, so the click has just checked it.
  if (get_inconsistent()) set_inconsistent(false);
  Gtk::CheckButton::on_toggled();
}

// The dialog has no default button: Enter must not toggle a box the way Space does.
bool TriStateCheck::on_key_press_event(GdkEventKey* event) {
  switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      // Returning true swallows Enter, so the base class never sees it.
      return true;
  }
  return Gtk::CheckButton::on_key_press_event(event);
}

// Grayed wins over the check mark, so a grayed box reads 2 whatever get_active says.
int TriStateCheck::State() const {
  if (get_inconsistent()) return 2;
  return get_active() ? 1 : 0;
}

// SetState(2) leaves the box unchecked underneath and grayed, which on_toggled relies on. A value
// other than 0, 1 or 2 shows as unchecked.
void TriStateCheck::SetState(int state) {
  set_active(state == 1);
  set_inconsistent(state == 2);
}

FrmDialog::FrmDialog(SettingsStore& store, Module1& flags)
    : forms::ModalWindow("Nastavení zvuku", 236, 121, SkinPicture("icon.png")),
      Check1("aktivace brány po zadání adresy"),
      Check2("ozvučení ovládacího panelu (brány)"),
      OKButton("OK"),
      CancelButton("Storno"),
      store_(store),
      flags_(flags) {
  Place(OKButton, 24, 88, 81, 25);
  Place(CancelButton, 128, 88, 81, 25);
  Place(Check1, 24, 16, 177, 17);
  Place(Check2, 24, 48, 193, 17);
  OKButton.signal_clicked().connect([this] { OnOK(); });
  CancelButton.signal_clicked().connect([this] { Unload(); });
  Load();
  FinishLayout({&OKButton, &CancelButton, &Check1, &Check2}, OKButton);
}

void FrmDialog::Load() {
  const std::string separator = UserDecimalSeparator();
  // A value the box cannot show (damaged by hand) shows as checked, the default.
  auto state = [&](std::string_view key) {
    return CheckStateFromText(store_.Read(kOptionsSection, key, kDefaultOptionText), separator)
        .value_or(1);
  };
  Check1.SetState(state(kGateSoundKey));
  Check2.SetState(state(kPanelSoundsKey));
}

void FrmDialog::OnOK() {
  WriteResult written =
      store_.Write(kOptionsSection, kPanelSoundsKey, CheckStateToText(Check2.State()));
  if (written) {
    written = store_.Write(kOptionsSection, kGateSoundKey, CheckStateToText(Check1.State()));
  }
  // A grayed box counts as off, since only state 1 turns a sound on. The switches change even when
  // saving failed, so they hold for this run.
  flags_.GateSoundOn = Check1.State() == 1;
  flags_.PanelSoundOn = Check2.State() == 1;
  if (!written) {
    ShowMessage(Gtk::MESSAGE_WARNING,
                "Nastavení zvuků nelze uložit. Platí jen do ukončení programu.", written.error);
  }
  Unload();
}

}  // namespace zvr
