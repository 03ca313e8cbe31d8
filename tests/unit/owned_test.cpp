/*
 * Checks the GLib ownership wrappers. GObjectPtr holds one reference, taken in one of three ways:
 * Adopt takes the caller's reference, RefTo adds one, and RefSink sinks a floating one or else
 * adds one. SignalConnection disconnects a GObject signal handler when it is destroyed or
 * replaced, without GLib warnings even after its instance is gone. ScopedConnection does the same
 * for a sigc++ connection. Reference counts are read straight from the object to trace each step.
 */
#include <glib-object.h>
#include <gtest/gtest.h>
#include <sigc++/signal.h>

#include <type_traits>
#include <utility>

#include "core/glib/owned.hpp"

namespace zvr::test {
namespace {

// A raw pointer can reach a GObjectPtr neither by a constructor nor by implicit conversion.
static_assert(!std::is_constructible_v<GObjectPtr<GObject>, GObject*>,
              "a raw pointer goes in only through Adopt, RefTo or RefSink");
static_assert(!std::is_convertible_v<GObject*, GObjectPtr<GObject>>);

// Reads ref_count directly so each step can be traced exactly.
guint RefCount(gpointer object) { return G_OBJECT(object)->ref_count; }

struct HolderCase {
  const char* name;
  GType type;  // G_TYPE_INITIALLY_UNOWNED: created floating
  bool caller_hands_a_reference;
  // The factory under test that turns the raw pointer into a holder.
  GObjectPtr<GObject> (*take)(GObject*);
};

class GObjectHolder : public ::testing::TestWithParam<HolderCase> {};

// The test keeps a reference of its own throughout (on a floating object, g_object_ref leaves
// the floating one for the holder); the holder must hold exactly one more and give it back.
TEST_P(GObjectHolder, HoldsOneReferenceAndGivesItBack) {
  const HolderCase& c = GetParam();
  GObject* object = G_OBJECT(g_object_new(c.type, nullptr));
  // For Adopt the extra reference is the one handed over; for a floating object g_object_ref
  // leaves it floating, and RefSink sinks that floating reference. RefTo starts from the single
  // reference g_object_new gives.
  if (g_object_is_floating(object) || c.caller_hands_a_reference) g_object_ref(object);
  {
    const GObjectPtr<GObject> held = c.take(object);
    EXPECT_EQ(held.get(), object);
    EXPECT_EQ(RefCount(object), 2u);
    EXPECT_FALSE(g_object_is_floating(object));
  }
  // The holder gave back its one reference, leaving only the test's own.
  EXPECT_EQ(RefCount(object), 1u);
  g_object_unref(object);
}

const HolderCase kHolderCases[] = {
    {"AdoptTakesTheCallersReference", G_TYPE_OBJECT, true, &Adopt<GObject>},
    {"RefToAddsOne", G_TYPE_OBJECT, false, &RefTo<GObject>},
    {"RefSinkTakesTheFloatingReference", G_TYPE_INITIALLY_UNOWNED, false, &RefSink<GObject>},
    {"RefSinkAddsOneToAnOwnedObject", G_TYPE_OBJECT, false, &RefSink<GObject>},
};

INSTANTIATE_TEST_SUITE_P(Ways, GObjectHolder, ::testing::ValuesIn(kHolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Trace: RefTo makes first 2, the copy 3, and the move keeps 3. Reassigning a drops first to 2 and
// raises second to 2; moved = a drops first to 1 and raises second to 3; reset gives 2, and
// leaving the scope releases moved, giving 1.
TEST(GObjectHolder, CopiesAddAReferenceMovesAndAssignmentsDoNotLeakOne) {
  GObject* first = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  GObject* second = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  {
    GObjectPtr<GObject> a = RefTo(first);
    GObjectPtr<GObject> copy = a;
    EXPECT_EQ(RefCount(first), 3u);
    GObjectPtr<GObject> moved = std::move(copy);
    EXPECT_EQ(RefCount(first), 3u);
    EXPECT_EQ(copy, nullptr);
    a = RefTo(second);
    EXPECT_EQ(RefCount(first), 2u);
    EXPECT_EQ(RefCount(second), 2u);
    moved = a;
    EXPECT_EQ(RefCount(first), 1u);
    EXPECT_EQ(RefCount(second), 3u);
    a.reset();
    EXPECT_FALSE(a);
    EXPECT_EQ(RefCount(second), 2u);
  }
  EXPECT_EQ(RefCount(first), 1u);
  EXPECT_EQ(RefCount(second), 1u);
  g_object_unref(first);
  g_object_unref(second);
}

// A GObject with one signal, "ping", without arguments.
GType PingerType() {
  // A function-local static registers the type once per process; its class init adds the "ping"
  // signal.
  static const GType type = g_type_register_static_simple(
      G_TYPE_OBJECT, "ZvrTestPinger", sizeof(GObjectClass),
      [](gpointer type_class, gpointer) {
        g_signal_new("ping", G_TYPE_FROM_CLASS(type_class), G_SIGNAL_RUN_LAST, 0, nullptr, nullptr,
                     nullptr, G_TYPE_NONE, 0);
      },
      sizeof(GObject), nullptr, GTypeFlags(0));
  return type;
}

// Handler for "ping"; user data is the int counter it increments.
void Count(GObject*, gpointer counter) { ++*static_cast<int*>(counter); }

// Every GLib warning or critical fails the test.
class SignalConnectionTest : public ::testing::Test {
 protected:
  // Routes default-handler messages to FailOnWarnings until TearDown puts the previous handler
  // back, so a disconnect that warns fails the test.
  void SetUp() override { previous_ = g_log_set_default_handler(&FailOnWarnings, nullptr); }
  void TearDown() override {
    g_log_set_default_handler(previous_, nullptr);
    g_object_unref(pinger_);
  }

  static void FailOnWarnings(const gchar* domain, GLogLevelFlags level, const gchar* message,
                             gpointer) {
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
      ADD_FAILURE() << (domain ? domain : "") << ": " << message;
    }
  }

  SignalConnection CountPings(int& counter) {
    return ConnectSignal(pinger_, "ping", &Count, &counter);
  }
  void Ping() { g_signal_emit_by_name(pinger_, "ping"); }

  // Each test gets a new pinger, released in TearDown.
  GObject* pinger_ = G_OBJECT(g_object_new(PingerType(), nullptr));

 private:
  GLogFunc previous_ = nullptr;
};

TEST_F(SignalConnectionTest, EndsWithItsOwner) {
  int pings = 0;
  {
    const SignalConnection connection = CountPings(pings);
    Ping();
  }
  // The connection was destroyed at the end of the block, so this ping is not counted.
  Ping();
  EXPECT_EQ(pings, 1);
}

TEST_F(SignalConnectionTest, OutlivingItsInstanceIsHarmless) {
  GObject* gone = G_OBJECT(g_object_new(PingerType(), nullptr));
  int pings = 0;
  {
    // Both connections are made on an object whose only reference is dropped next, which finalizes
    // it.
    SignalConnection connection = ConnectSignal(gone, "ping", &Count, &pings);
    SignalConnection replaced = ConnectSignal(gone, "ping", &Count, &pings);
    g_object_unref(gone);
    const SignalConnection moved = std::move(connection);
    // Reassigning replaced must drop the handler of the finalized object without a warning; only
    // the new pinger_ handler counts the ping.
    replaced = CountPings(pings);
    Ping();
  }
  EXPECT_EQ(pings, 1);
}

TEST_F(SignalConnectionTest, OutlivingItsInstancesDisposalIsHarmless) {
  int pings = 0;
  const SignalConnection connection = CountPings(pings);
  // Disposal removes the handlers; destroying the connection later must not warn, and the ping
  // reaches no handler.
  g_object_run_dispose(pinger_);
  Ping();
  EXPECT_EQ(pings, 0);
}

TEST_F(SignalConnectionTest, AssigningDisconnectsTheReplacedHandler) {
  int first = 0;
  int second = 0;
  SignalConnection connection = CountPings(first);
  SignalConnection replacement = CountPings(second);
  // Move-assignment disconnects the handler counting first; assigning an empty connection later
  // disconnects the one counting second.
  connection = std::move(replacement);
  Ping();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  connection = SignalConnection();
  Ping();
  EXPECT_EQ(second, 1);
}

TEST_F(SignalConnectionTest, AMovedFromConnectionOwnsNothing) {
  int pings = 0;
  SignalConnection kept;
  {
    SignalConnection original = CountPings(pings);
    SignalConnection moved(std::move(original));
    // The moved-from holders own nothing, so leaving the block does not disconnect the handler now
    // in kept.
    kept = std::move(moved);
  }
  Ping();
  EXPECT_EQ(pings, 1);
}

ScopedConnection CountCalls(sigc::signal<void()>& signal, int& counter) {
  // The lambda captures counter by reference, so counter must outlive the connection.
  return sigc::connection(signal.connect([&counter] { ++counter; }));
}

TEST(ScopedConnection, AssigningDisconnectsTheReplacedSlot) {
  sigc::signal<void()> signal;
  int first = 0;
  int second = 0;
  ScopedConnection connection = CountCalls(signal, first);
  ScopedConnection replacement = CountCalls(signal, second);
  connection = std::move(replacement);
  signal.emit();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The moved-from holder reports not connected.
  EXPECT_FALSE(replacement.Connected());
}

TEST(ScopedConnection, AMovedFromHolderOwnsNothing) {
  sigc::signal<void()> signal;
  int pings = 0;
  ScopedConnection kept;
  {
    ScopedConnection original = CountCalls(signal, pings);
    ScopedConnection moved(std::move(original));
    EXPECT_FALSE(original.Connected());
    kept = std::move(moved);
  }
  signal.emit();
  EXPECT_EQ(pings, 1);
  // Assigning an empty holder disconnects the slot it held.
  kept = ScopedConnection();
  signal.emit();
  EXPECT_EQ(pings, 1);
}

}  // namespace
}  // namespace zvr::test
