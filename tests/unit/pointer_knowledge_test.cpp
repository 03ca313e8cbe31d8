#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/forms/pointer_knowledge.hpp"

namespace zvr::test {
namespace {

using forms::Point;
using forms::PointerKnowledge;
using Where = PointerKnowledge::Where;

// One pointer event of our own windows, in root pixels.
struct Event {
  enum { kEnter, kLeave, kLeaveIntoChild, kMove } kind;
  Point root;
};

Event Enter(int x, int y) { return {Event::kEnter, {x, y}}; }
Event Leave(int x, int y) { return {Event::kLeave, {x, y}}; }
Event LeaveIntoChild(int x, int y) { return {Event::kLeaveIntoChild, {x, y}}; }
Event Move(int x, int y) { return {Event::kMove, {x, y}}; }

struct KnowledgeCase {
  const char* name;
  std::vector<Event> events;
  Where where;
  std::optional<Point> position;  // nothing: the X server is asked
};

class PointerKnowledgeAfter : public ::testing::TestWithParam<KnowledgeCase> {};

TEST_P(PointerKnowledgeAfter, EventsTellThePositionOrSendUsToTheServer) {
  PointerKnowledge knowledge;
  for (const Event& event : GetParam().events) {
    switch (event.kind) {
      case Event::kEnter:
        knowledge.Entered(event.root);
        break;
      case Event::kLeave:
        knowledge.Left(event.root, false);
        break;
      case Event::kLeaveIntoChild:
        knowledge.Left(event.root, true);
        break;
      case Event::kMove:
        knowledge.Moved(event.root);
        break;
    }
  }
  EXPECT_EQ(knowledge.Known(), GetParam().where);
  const std::optional<Point> position = knowledge.Position();
  ASSERT_EQ(position.has_value(), GetParam().position.has_value());
  if (position) {
    EXPECT_EQ(position->x, GetParam().position->x);
    EXPECT_EQ(position->y, GetParam().position->y);
  }
}

const KnowledgeCase kKnowledgeCases[] = {
    {"NothingHeardYet", {}, Where::kUnknown, std::nullopt},
    // A move before any entry may come from a grab while the pointer is elsewhere.
    {"MoveBeforeAnyEntry", {Move(805, 25)}, Where::kUnknown, std::nullopt},
    {"Entry", {Enter(805, 25)}, Where::kInside, Point{805, 25}},
    {"MovesInside",
     {Enter(500, 500), Move(805, 25), Move(806, 26)},
     Where::kInside,
     Point{806, 26}},
    {"LeftIntoAnotherProgram", {Enter(805, 25), Leave(812, 25)}, Where::kOutside, std::nullopt},
    // Dragged out with a button held: the grab still reports moves, over the other window.
    {"MovesAfterLeaving",
     {Enter(805, 25), Leave(812, 25), Move(812, 80)},
     Where::kOutside,
     std::nullopt},
    {"IntoAChildWindow", {Enter(10, 10), LeaveIntoChild(20, 120)}, Where::kInside, Point{20, 120}},
    // A dialog that opens under the pointer: the main window is left, the dialog entered.
    {"FromOneOfOurWindowsIntoAnother",
     {Enter(805, 25), Leave(806, 28), Enter(806, 28), Move(806, 90)},
     Where::kInside,
     Point{806, 90}},
    {"BackFromOutside",
     {Enter(805, 25), Leave(900, 25), Move(950, 25), Enter(700, 50)},
     Where::kInside,
     Point{700, 50}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, PointerKnowledgeAfter, ::testing::ValuesIn(kKnowledgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zvr::test
