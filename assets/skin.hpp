#pragma once

#include <gdkmm/pixbuf.h>

#include <string>

namespace zvr {

// A picture of the embedded skin, by its file name ("banner.png"). Decoded once and shared by
// every window.
Glib::RefPtr<Gdk::Pixbuf> SkinPicture(const std::string& name);

}  // namespace zvr
