#include <gtest/gtest.h>

#include "board_builder.h"
#include "engine_fixture.h"

using DecideTest = EngineTest;

TEST_F(DecideTest, FirstButtonWinsAndComesBeforeAnyShot) {
    board = OpenBoard();
    StateString state = TurnState({108, 103, 110});
    EXPECT_EQ(Decide(state), Action::Click(103));
    EXPECT_EQ(engine.Computations(), 0u);  // no worker for a button
}

TEST_F(DecideTest, OutOfTimeIsAnsweredAsTheOptionSays) {
    struct Case {
        bool extend;
        std::initializer_list<std::size_t> shown;
        Action answer;
    };
    const Case cases[] = {
        {true, {state::kExtend, state::kDontExtend}, Action::Click(state::kExtend)},
        {false, {state::kExtend, state::kDontExtend}, Action::Click(state::kDontExtend)},
        {true, {state::kDontExtend}, Action::None()},
        {false, {state::kExtend}, Action::None()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "extend " << c.extend);
        settings.outoftime = c.extend;
        StateString state;  // not the player's turn: nothing else to answer
        for (std::size_t i : c.shown) state.Set(i, true);
        EXPECT_EQ(Decide(state), c.answer);
    }
}

TEST_F(DecideTest, NotThePlayersTurnAnswersNothingAndComputesNothing) {
    board = OpenBoard();
    StateString state = TurnState();
    state.Set(state::kTurnSecond, false);
    EXPECT_TRUE(Decide(state).IsNone());
    engine.WaitUntilIdle();
    EXPECT_EQ(engine.Computations(), 0u);
}

TEST_F(DecideTest, ShotIsComputedOnceAndRepeatedUntilThePictureChanges) {
    board = OpenBoard();
    const StateString state = TurnState();
    EXPECT_TRUE(IsShot(DecideWhenReady(state)));
    const int cell = engine.Result();
    ASSERT_GE(cell, 0);
    EXPECT_TRUE(IsShot(Decide(state)));
    EXPECT_EQ(engine.Computations(), 1u);

    board[cell].miss = true;  // the shot missed: a new picture, a new computation
    EXPECT_TRUE(IsShot(DecideWhenReady(state)));
    EXPECT_EQ(engine.Computations(), 2u);
    EXPECT_NE(engine.Result(), cell);

    // A pod appearing is not a change of the board, but a change of flags is.
    board[(cell + 1) % 100].supply = true;
    Decide(state);
    EXPECT_EQ(engine.Computations(), 2u);
    StateString sunkFive = state;
    sunkFive.Set(state::kShip5, false);
    DecideWhenReady(sunkFive);
    EXPECT_EQ(engine.Computations(), 3u);
}

TEST_F(DecideTest, NoShotPossibleKeepsAnsweringNothing) {
    board = BoardFromRows({"oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo",
                           "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo"});
    const StateString state = TurnState();
    EXPECT_TRUE(DecideWhenReady(state).IsNone());
    EXPECT_TRUE(Decide(state).IsNone());
    EXPECT_EQ(engine.Computations(), 1u);  // not retried until the picture changes
}

TEST_F(DecideTest, EveryPodMarkedStillGivesAShot) {
    // Pods under a row highlight cannot be shot; the turn must not stall on them.
    board = BoardFromRows({"..........", "..........", "M..M..M...", "..........", "..........",
                           "..........", "..........", "..........", "..........", ".........."});
    const StateString state = TurnState();
    ASSERT_TRUE(IsShot(DecideWhenReady(state)));
    const int cell = engine.Result();
    ASSERT_GE(cell, 0);
    EXPECT_FALSE(board[cell].marked) << cell;
}

TEST_F(DecideTest, ButtonAnswerForgetsTheLastStateSoTheNextTurnComputesAgain) {
    board = OpenBoard();
    const StateString state = TurnState();
    DecideWhenReady(state);
    StateString withButton = state;
    withButton.Set(101, true);
    EXPECT_EQ(Decide(withButton), Action::Click(101));
    EXPECT_TRUE(IsShot(DecideWhenReady(state)));
    EXPECT_EQ(engine.Computations(), 2u);
}
