#pragma once

// Writes the stored settings (the profile and the key bindings) and keeps count of the saves
// that fail: when failedSavesToTell saves in a row have failed, the player is told once
// (SaveNotice), and again only after a save has gone through and failures start over.
bool SaveStoredSettings();

namespace StoredSettingsSave {
constexpr int failedSavesToTell = 2;
// Saves that failed since the last one that went through.
int FailedInARow();
}
