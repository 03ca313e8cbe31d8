#pragma once

#include <gdkmm/pixbuf.h>

#include <string>

namespace zvr {

// A picture of the embedded skin, by its file name ("banner.png"). Decoded once and shared by
// every window.
Glib::RefPtr<Gdk::Pixbuf> SkinPicture(const std::string& name);

// The skin's stylesheet, which styles the widgets by the style classes they are given, for
// every window of the screen. Loaded on the first call, once.
void UseSkinStylesheet();

}  // namespace zvr
