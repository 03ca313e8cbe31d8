#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtkmm/main.h>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing tests happens at build time, where there is no display.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no display: run these tests through tests/headless/run.sh\n");
    return 1;
  }
  Gtk::Main::init_gtkmm_internals();
  std::setlocale(LC_NUMERIC, "");
  return RUN_ALL_TESTS();
}
