#include "shell/settings.h"

SettingsRecord Settings;
