/*
 * Checks the text and list logic behind navigation with no window or web view. Progress and title
 * strings are built from numbers and page titles. Typed addresses are completed into loadable
 * ones, a gate limits pop-ups to user gestures, and UpdateHistory is run against a fake history
 * list that records what was selected and when.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/navigation/history.hpp"
#include "core/navigation/title_text.hpp"
#include "core/webview/address_forming.hpp"
#include "core/webview/popup_gate.hpp"
#include "support/core/fake_history_list.hpp"

namespace zvr::test {
namespace {

// Progress is given in tenths of a percent: 455 gives 45.5 and 1 gives 0.1, while whole percents
// drop the fraction (500 gives 50). The separator is inserted exactly as passed.
TEST(ProgressText, ShortestFormWithTheLocaleSeparator) {
  const struct {
    int progress;
    const char* point;
    const char* comma;
  } cases[] = {
      {1, "0.1% Hotovo", "0,1% Hotovo"},     {10, "1% Hotovo", "1% Hotovo"},
      {455, "45.5% Hotovo", "45,5% Hotovo"}, {999, "99.9% Hotovo", "99,9% Hotovo"},
      {500, "50% Hotovo", "50% Hotovo"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressText(c.progress, "."), c.point);
    EXPECT_EQ(ProgressText(c.progress, ","), c.comma);
  }
  // Only 1 to 999 produce text; zero, a finished 1000 and anything out of range give nullopt.
  for (int unchanged : {0, 1000, 1001, -1, -455, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(ProgressText(unchanged, ","), std::nullopt) << unchanged;
  }
}

TEST(TitleText, AppendsTheProductNameUntrimmed) {
  // The product suffix is appended with no trimming, so an empty title starts with " - " and
  // spaces and markup stay literal.
  EXPECT_EQ(TitleText("Novinky"), "Novinky - Zelvaron Browser");
  EXPECT_EQ(TitleText(""), " - Zelvaron Browser");
  EXPECT_EQ(TitleText(" <b>x</b> "), " <b>x</b>  - Zelvaron Browser");
}

// Worked from the cases: "\r\n" becomes two spaces because each control character becomes one
// space; C1 controls and U+2028 do the same. Direction overrides and isolates are removed, not
// spaced, and each invalid byte becomes one U+FFFD.
TEST(TitleText, HostileTitlesBecomeOneBoundedPlainLine) {
  const struct {
    const char* name;
    std::string title;
    std::string plain;
  } cases[] = {
      {"line breaks and tabs", "a\nb\r\nc\td", "a b  c d"},
      {"other controls", std::string("x\x01\x1b[31my\x7f", 9) + "\u0085\u2028z", "x  [31my   z"},
      {"direction overrides dropped", "\u202egnp.exe\u202c \u2067x\u2069", "gnp.exe x"},
      {"invalid UTF-8 replaced", "bad\xff\xfe!", "bad\ufffd\ufffd!"},
      {"Czech and emoji kept", "Příliš žluťoučký 🐢", "Příliš žluťoučký 🐢"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainTitle(c.title), c.plain) << c.name;

  // A 5 MiB title is cut to kMaxTitleChars characters plus an ellipsis, and TitleText adds the
  // suffix after that ellipsis.
  const std::string huge(5 * 1024 * 1024, 'T');
  EXPECT_EQ(PlainTitle(huge), std::string(kMaxTitleChars, 'T') + "…");
  EXPECT_EQ(TitleText(huge), std::string(kMaxTitleChars, 'T') + "… - Zelvaron Browser");
  std::string wide;
  for (std::size_t i = 0; i < kMaxTitleChars + 5; ++i) wide += "ž";
  const std::string cut = PlainTitle(wide);
  // g_utf8_strlen counts characters, so the two-byte 'ž' string keeps kMaxTitleChars whole
  // characters plus the ellipsis; the cap counts characters, not bytes.
  EXPECT_EQ(g_utf8_strlen(cut.c_str(), -1), glong(kMaxTitleChars + 1));
  // A title of exactly the limit is kept whole, with no ellipsis.
  EXPECT_EQ(PlainTitle(std::string(kMaxTitleChars, 'x')), std::string(kMaxTitleChars, 'x'));
}

TEST(FormAddress, CompletesOnlyTextWithoutAScheme) {
  const struct {
    const char* typed;
    std::optional<std::string> loaded;
  } cases[] = {
      {"", std::nullopt},
      {"www.zelvaron.example", "http://www.zelvaron.example"},
      {"tv.example/zelvaron", "http://tv.example/zelvaron"},
      {"localhost:8080/a", "http://localhost:8080/a"},
      {"127.0.0.1:80", "http://127.0.0.1:80"},
      {"https://a.example/", "https://a.example/"},
      {"about:blank", "about:blank"},
      {"file:///etc/passwd", "file:///etc/passwd"},
      {"javascript:alert(1)", "javascript:alert(1)"},
      {" spaced", "http:// spaced"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormAddress(c.typed), c.loaded) << c.typed;
}

// Each OnUserInput allows one admission, and only for a request made from a gesture. A non-gesture
// request is refused without using up that allowance, so the gesture request after it is still
// admitted.
TEST(PopupGate, OneWindowPerUserGesture) {
  PopupGate gate;
  EXPECT_FALSE(gate.Admit(true)) << "no input yet";
  gate.OnUserInput();
  EXPECT_FALSE(gate.Admit(false)) << "not from a gesture";
  EXPECT_TRUE(gate.Admit(true));
  EXPECT_FALSE(gate.Admit(true)) << "a loop of window.open from the same click";
  gate.OnUserInput();
  EXPECT_TRUE(gate.Admit(true));
}

// An address equal to an entry moves that entry to the top; any other address is inserted there.
// Equality is exact, so case, trailing slash or scheme differences add a new entry.
TEST(History, CurrentAddressMovesToTheTopOnce) {
  using V = std::vector<std::string>;
  const struct {
    const char* name;
    V before;
    std::string current;
    V after;
  } cases[] = {
      {"empty list", {}, "http://a/", {"http://a/"}},
      {"new address",
       {"http://a/", "http://b/"},
       "http://c/",
       {"http://c/", "http://a/", "http://b/"}},
      {"entry at k", {"a", "b", "c", "d"}, "c", {"c", "a", "b", "d"}},
      {"already first", {"a", "b"}, "a", {"a", "b"}},
      {"case differs", {"http://A/"}, "http://a/", {"http://a/", "http://A/"}},
      {"trailing slash differs", {"http://a"}, "http://a/", {"http://a/", "http://a"}},
      {"scheme differs", {"a.example"}, "http://a.example/", {"http://a.example/", "a.example"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHistoryList list(c.before);
    bool suppress = false;
    bool suppressed_at_select = false;
    // Records suppress at the moment the list selects, which shows UpdateHistory raises the flag
    // around the selection and lowers it afterwards.
    list.on_select = [&] { suppressed_at_select = suppress; };
    UpdateHistory(
        list, [&] { return c.current; }, suppress);
    EXPECT_EQ(list.entries, c.after);
    EXPECT_EQ(list.text, c.current);
    EXPECT_TRUE(suppressed_at_select);
    EXPECT_FALSE(suppress);
  }
}

TEST(History, RepeatedEventsForOnePageEndAsOne) {
  FakeHistoryList list({"start"});
  bool suppress = false;
  // Three events for the same page move one entry instead of adding three.
  for (int i = 0; i < 3; ++i)
    UpdateHistory(
        list, [] { return std::string("page"); }, suppress);
  EXPECT_EQ(list.entries, (std::vector<std::string>{"page", "start"}));
}

// A full list drops its last entry to make room, so the tail becomes e(limit-2). A known address
// only moves, leaving the count and the tail unchanged.
TEST(History, FullListDropsTheOldestEntry) {
  std::vector<std::string> entries;
  for (int i = 0; i < kHistoryLimit; ++i) entries.push_back("e" + std::to_string(i));
  FakeHistoryList list(entries);
  bool suppress = false;
  UpdateHistory(
      list, [] { return std::string("new"); }, suppress);
  ASSERT_EQ(list.Count(), kHistoryLimit);
  EXPECT_EQ(list.entries.front(), "new");
  EXPECT_EQ(list.entries.back(), "e" + std::to_string(kHistoryLimit - 2));
  // A known address only moves: nothing is dropped.
  UpdateHistory(
      list, [] { return std::string("e5"); }, suppress);
  EXPECT_EQ(list.Count(), kHistoryLimit);
  EXPECT_EQ(list.entries.back(), "e" + std::to_string(kHistoryLimit - 2));
}

TEST(History, SuppressIsReleasedWhenAStepThrows) {
  FakeHistoryList list({"a"});
  bool suppress = false;
  // Selection throws, yet suppress must be false again after the exception leaves UpdateHistory.
  list.on_select = [] { throw std::runtime_error("selection refused"); };
  EXPECT_THROW(UpdateHistory(
                   list, [] { return std::string("b"); }, suppress),
               std::runtime_error);
  EXPECT_FALSE(suppress);
}

}  // namespace
}  // namespace zvr::test
