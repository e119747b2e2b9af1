#pragma once
// kSettingFields: the twelve settings as the settings file stores them, one row per field of
// SettingsRecord in the order of saving: section, key, the record's member and, for the two
// numbers, the range a stored value must lie in. A field's default is the record's own
// initialiser (SettingsRecord{}.*member); the table does not repeat it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/settings.h"

// One field of the record, whatever its type.
using SettingMember =
    std::variant<int SettingsRecord::*, bool SettingsRecord::*, std::string SettingsRecord::*>;

// What loading does with a stored number outside its range.
enum class OutOfRange {
    kKeep,     // kept as read: the readers of the field decide what it means
    kDefault,  // back to the field's default
};

struct SettingRange {
    int lowest;
    int highest;
    OutOfRange outside;

    constexpr bool Contains(int value) const { return value >= lowest && value <= highest; }
};

// PlaySpeed in units of the 301 ms play pacing: 1 fast .. 10 slow.
inline constexpr SettingRange kPlaySpeedRange{1, 10, OutOfRange::kDefault};
// PlayTime indexes the play-time list. A hand-edited index outside it is kept: the options
// dialog shows no selection for it and auto-play sets no limit.
inline constexpr SettingRange kPlayTimeRange{0, kPlayTimeNeverStop, OutOfRange::kKeep};

struct SettingField {
    // Section and key exactly as the file spells them: some keys end with ':', some do not.
    const char* section;
    const char* key;
    SettingMember member;
    std::optional<SettingRange> range = std::nullopt;  // the numbers only
};

// The order is the order of the writes, which lays out a new file section by section: SPEED,
// GENERAL, AUTO-PLAY, SOUND, GAME (supply before outoftime).
inline constexpr SettingField kSettingFields[] = {
    {"SPEED", "PlaySpeed:", &SettingsRecord::PlaySpeed, kPlaySpeedRange},
    {"GENERAL", "AlwaysHint:", &SettingsRecord::AlwaysHint},
    {"GENERAL", "MinimizeToTray:", &SettingsRecord::MinimizeToTray},
    {"GENERAL", "AlwaysOnTop:", &SettingsRecord::AlwaysOnTop},
    {"AUTO-PLAY", "AlwaysPlayAgain:", &SettingsRecord::AlwaysPlayAgain},
    {"AUTO-PLAY", "PlayTime:", &SettingsRecord::PlayTime, kPlayTimeRange},
    {"AUTO-PLAY", "JoiningPlayer", &SettingsRecord::JoiningPlayer},
    {"AUTO-PLAY", "MissingPlayer", &SettingsRecord::MissingPlayer},
    {"SOUND", "PlaySoundOnStart2:", &SettingsRecord::PlaySoundOnStart2},
    {"SOUND", "SoundFile:", &SettingsRecord::SoundFile},
    {"GAME", "supply", &SettingsRecord::supply},
    {"GAME", "outoftime", &SettingsRecord::outoftime},
};

// Puts every number outside its range back to its default where its range says so; the
// other fields stay as they are.
void CorrectOutOfRange(SettingsRecord& values);

namespace setting_fields_detail {

// How many rows name `member`, and how many name the key `key` of `section`.
constexpr std::size_t RowsNaming(const SettingMember& member) {
    std::size_t rows = 0;
    for (const SettingField& field : kSettingFields) rows += field.member == member ? 1 : 0;
    return rows;
}
constexpr std::size_t RowsNaming(std::string_view section, std::string_view key) {
    std::size_t rows = 0;
    for (const SettingField& field : kSettingFields) {
        rows += (field.section == section && field.key == key) ? 1 : 0;
    }
    return rows;
}
constexpr bool EachMemberAndKeyOnce() {
    for (const SettingField& field : kSettingFields) {
        if (RowsNaming(field.member) != 1 || RowsNaming(field.section, field.key) != 1) {
            return false;
        }
    }
    return true;
}

}  // namespace setting_fields_detail

// A row copied and half edited would load two fields from one key, or one field twice.
static_assert(setting_fields_detail::EachMemberAndKeyOnce());
