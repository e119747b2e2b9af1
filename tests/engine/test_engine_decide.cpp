#include <gtest/gtest.h>

#include "board_builder.h"
#include "engine_fixture.h"

using DecideTest = EngineTest;

TEST_F(DecideTest, FirstButtonWinsAndComesBeforeAnyShot) {
    liveBoard = OpenBoard();
    StateString state = TurnState({108, 103, 110});
    EXPECT_EQ(engine.Decide(state), std::vector<int>{103});
    EXPECT_EQ(EngineState().computations, 0u);  // no worker for a button
    EXPECT_EQ(EngineState().lastState, StateString::Empty());
}

TEST_F(DecideTest, OutOfTimeIsAnsweredAsTheOptionSays) {
    struct Case {
        bool extend;
        std::initializer_list<std::size_t> shown;
        std::vector<int> answer;
    };
    const Case cases[] = {
        {true, {state::kExtend, state::kDontExtend}, {113}},
        {false, {state::kExtend, state::kDontExtend}, {112}},
        {true, {state::kDontExtend}, {}},
        {false, {state::kExtend}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "extend " << c.extend);
        Settings.outoftime = c.extend;
        StateString state;  // not the player's turn: nothing else to answer
        for (std::size_t i : c.shown) state.Set(i, true);
        EXPECT_EQ(engine.Decide(state), c.answer);
    }
}

TEST_F(DecideTest, NotThePlayersTurnAnswersNothingAndComputesNothing) {
    liveBoard = OpenBoard();
    StateString state = TurnState();
    state.Set(state::kTurnSecond, false);
    EXPECT_TRUE(engine.Decide(state).empty());
    WaitUntilIdle();
    EXPECT_EQ(EngineState().computations, 0u);
}

TEST_F(DecideTest, ShotIsComputedOnceAndRepeatedUntilThePictureChanges) {
    liveBoard = OpenBoard();
    const StateString state = TurnState();
    EXPECT_EQ(DecideWhenReady(state), std::vector<int>{action::kFireAtResult});
    const ShotPoint first = Engine::Result();
    const int cell = CellAtPoint(liveBoard, first.x, first.y);
    ASSERT_GE(cell, 0);
    EXPECT_EQ(engine.Decide(state), std::vector<int>{action::kFireAtResult});
    EXPECT_EQ(EngineState().computations, 1u);

    liveBoard[cell].miss = true;  // the shot missed: a new picture, a new computation
    EXPECT_EQ(DecideWhenReady(state), std::vector<int>{action::kFireAtResult});
    EXPECT_EQ(EngineState().computations, 2u);
    EXPECT_NE(Engine::Result(), first);

    // A pod appearing is not a change of the board, but a change of flags is.
    liveBoard[(cell + 1) % 100].supply = true;
    engine.Decide(state);
    EXPECT_EQ(EngineState().computations, 2u);
    StateString sunkFive = state;
    sunkFive.Set(state::kShip5, false);
    DecideWhenReady(sunkFive);
    EXPECT_EQ(EngineState().computations, 3u);
}

TEST_F(DecideTest, NoShotPossibleKeepsAnsweringNothing) {
    liveBoard =
        BoardFromRows({"oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo",
                       "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo"});
    const StateString state = TurnState();
    EXPECT_TRUE(DecideWhenReady(state).empty());
    EXPECT_TRUE(engine.Decide(state).empty());
    EXPECT_EQ(EngineState().computations, 1u);  // not retried until the picture changes
}

TEST_F(DecideTest, EveryPodMarkedStillGivesAShot) {
    // Pods under a row highlight cannot be shot; the turn must not stall on them.
    liveBoard =
        BoardFromRows({"..........", "..........", "M..M..M...", "..........", "..........",
                       "..........", "..........", "..........", "..........", ".........."});
    const StateString state = TurnState();
    ASSERT_EQ(DecideWhenReady(state), std::vector<int>{action::kFireAtResult});
    const ShotPoint shot = Engine::Result();
    const int cell = CellAtPoint(liveBoard, shot.x, shot.y);
    ASSERT_GE(cell, 0);
    EXPECT_FALSE(liveBoard[cell].marked) << cell;
}

TEST_F(DecideTest, ButtonAnswerForgetsTheLastStateSoTheNextTurnComputesAgain) {
    liveBoard = OpenBoard();
    const StateString state = TurnState();
    DecideWhenReady(state);
    StateString withButton = state;
    withButton.Set(101, true);
    EXPECT_EQ(engine.Decide(withButton), std::vector<int>{101});
    EXPECT_EQ(DecideWhenReady(state), std::vector<int>{action::kFireAtResult});
    EXPECT_EQ(EngineState().computations, 2u);
}
