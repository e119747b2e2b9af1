#pragma once
// SettingsRecord: the user's options. Every field starts with its default; the settings store
// loads and saves it. The owner of a run holds the record (the main window, a simulated run, a
// test) and hands it down: the engine is given it with each decision, the game reader, the
// board display and the play controller follow the owner's record by reference. Written on the
// UI thread only.

#include <string>

// The PlayTime index of the "Never Stop" entry: auto-play without a time limit. The indexes
// below it are the limits 1, 2, 4, 8, 16 and 24 hours.
inline constexpr int kPlayTimeNeverStop = 6;

struct SettingsRecord {
    int PlaySpeed = 4;  // 1..10; play pacing is PlaySpeed x 301 ms
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    bool AlwaysPlayAgain = true;
    int PlayTime = kPlayTimeNeverStop;  // index: 1, 2, 4, 8, 16, 24 hours, never stop
    bool PlaySoundOnStart2 = false;
    std::string SoundFile = "Quorvex.wav";
    bool outoftime = true;  // answer the out-of-time question with Extend
    bool supply = true;     // collect power-up pods when no ship is to be targeted
    bool JoiningPlayer = true;
    bool MissingPlayer = true;
};
