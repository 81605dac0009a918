#include "framework/setting_texts.h"

// Stand-in until the setting value texts land: appends nothing.
void AppendSettingValueText(char*, size_t, int32_t) {}
