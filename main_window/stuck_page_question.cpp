/*
 * Builds the modal stuck-page dialog: a bold heading, a wrapped explanation and End and Wait
 * buttons, each of which unloads the window and reports its choice through the stored callback.
 */
#include "main_window/stuck_page_question.hpp"

#include "assets/skin.hpp"
#include "core/program/product.hpp"

namespace zvr {

StuckPageQuestion::StuckPageQuestion(Gtk::Window& window, std::function<void(bool end)> answered)
    : forms::ModalWindow(kProductName, 372, 124, SkinPicture("icon.png")),
      lblQuestion("Stránka neodpovídá"),
      lblExplanation(
          "Stránka v tomto okně je zaneprázdněná nebo zamrzla. Můžete ji ukončit, "
          "nebo chvíli počkat, zda se vzpamatuje."),
      cmdEnd("Ukončit stránku"),
      cmdWait("Počkat"),
      answered_(std::move(answered)) {
  // Being transient for the caller's window gives the centring on the parent a parent to use.
  set_transient_for(window);
  set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
  Place(lblQuestion, 16, 14, 340, 18);
  Place(lblExplanation, 16, 38, 340, 40);
  Place(cmdEnd, 152, 88, 116, 25);
  Place(cmdWait, 276, 88, 80, 25);
  for (Gtk::Label* label : {&lblQuestion, &lblExplanation}) {
    label->set_xalign(0);
    label->set_yalign(0);
  }
  // The markup replaces the plain heading from the initializer with the same words in bold.
  lblQuestion.set_markup("<b>Stránka neodpovídá</b>");
  lblExplanation.set_line_wrap(true);
  cmdEnd.signal_clicked().connect([this] { Answer(true); });
  cmdWait.signal_clicked().connect([this] { Answer(false); });
  // Waiting is what a stray Enter should choose.
  FinishLayout({&cmdWait, &cmdEnd}, cmdWait);
}

// Unloads before reporting; the callback is moved out of answered_, so a repeat click finds it
// empty and reports nothing.
void StuckPageQuestion::Answer(bool end) {
  Unload();
  // The last use of this dialog: the answer may drop it.
  if (auto answered = std::move(answered_)) answered(end);
}

}  // namespace zvr
