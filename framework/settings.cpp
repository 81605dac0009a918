#include "framework/settings.h"

GameSettingsRecord GameSettings;
