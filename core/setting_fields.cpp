#include "core/setting_fields.h"

void CorrectOutOfRange(SettingsRecord& values) {
    const SettingsRecord defaults;
    for (const SettingField& field : kSettingFields) {
        const auto* number = std::get_if<int SettingsRecord::*>(&field.member);
        if (number == nullptr || !field.range || field.range->outside != OutOfRange::kDefault) {
            continue;
        }
        if (!field.range->Contains(values.**number)) values.** number = defaults.**number;
    }
}
