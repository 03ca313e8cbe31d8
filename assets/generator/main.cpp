// Writes the skin pictures and sounds. Every run gives byte-identical files.
#include <exception>
#include <iostream>

#include "generator.hpp"

int main(int argc, char** argv) {
  // Any argument count other than four output folders exits with status 2 before anything is
  // written, which keeps it apart from status 1 for a failure while writing.
  if (argc != 5) {
    std::cerr << "usage: zvr-skin-generator SKIN_DIR SOUND_DIR ICON_DIR PAGES_DIR\n";
    return 2;
  }
  try {
    const zvr::gen::fs::path skin = argv[1], sound = argv[2], icons = argv[3], pages = argv[4];
    // Only the skin and sound folders are created here; write_page_pictures creates its own
    // folder.
    zvr::gen::fs::create_directories(skin);
    zvr::gen::fs::create_directories(sound);
    zvr::gen::write_banner_set(skin);
    zvr::gen::write_buttons(skin);
    zvr::gen::write_emblems(skin);
    zvr::gen::write_desktop_icons(icons, "org.zelvaron.Browser");
    zvr::gen::write_sounds(sound);
    zvr::gen::write_page_pictures(pages);
  } catch (const std::exception& e) {
    std::cerr << "zvr-skin-generator: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
