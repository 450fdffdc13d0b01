/*
 * Binds the settings controls to the shared Settings record in both directions. Refresh copies the
 * record to the controls through the setters that raise no event, and each control's listener
 * writes its one field back and saves. Quality goes through SettingManager when there is one,
 * because it must also be applied.
 */
#include "screens/SettingManagerUi.h"

#include <algorithm>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "profile/Player.h"
#include "profile/Settings.h"
#include "screens/SettingManager.h"
#include "services/AudioManager.h"
#include "services/VibrateManager.h"

namespace game {

namespace {

// SaveData does no more than Settings::Save, so the settings are written the same way when no
// manager exists.
void Store() {
    if (SettingManager* m = SettingManager::instance.Get())
        m->SaveData();
    else
        Settings::Save();
}

}  // namespace

void SettingManagerUi::Awake() {
    Wire();
}

void SettingManagerUi::Wire() {
    // A second pass would add every listener again, and one change would then be stored twice.
    if (wired_) return;
    wired_ = true;
    if (auto* d = QualityDropdown.Get()) d->onValueChanged.Add(this, &SettingManagerUi::ChangeQuality);
    if (auto* d = Vibration.Get()) d->onValueChanged.Add(this, &SettingManagerUi::ChangeVibration);
    if (auto* s = Sensitivity.Get()) s->onValueChanged.Add(this, &SettingManagerUi::ChangeSensitivity);
    // One listener serves all the switches: the member pointer says which bool of Settings to
    // write. Current() is looked up when the switch changes, not when it is wired.
    auto toggle = [this](const Ref<engine::Toggle>& t, bool Settings::*field, bool sound) {
        if (engine::Toggle* live = t.Get())
            live->onValueChanged.Add(
                [field, sound](bool on) {
                    Settings::Current().*field = on;
                    Store();
                    // The new value is already in Settings and saved when the audio manager is
                    // told to load it.
                    if (sound) AudioManager::LoadSetting();
                },
                this);
    };
    toggle(MenuMusic, &Settings::MenuMusic, true);
    toggle(MissionMusic, &Settings::MissionMusic, true);
    toggle(SFX, &Settings::SFX, true);
    toggle(InvertX, &Settings::InvertX, false);
    toggle(InvertY, &Settings::InvertY, false);
    toggle(PinchToZoom, &Settings::PinchToZoom, false);
}

void SettingManagerUi::Start() {
    Refresh();
}

void SettingManagerUi::OnEnable() {
    Refresh();
}

void SettingManagerUi::Refresh() {
    const Settings& s = Settings::Current();
    // The dropdown's index is the enum's number, so its options must stand in the order of
    // Quality. The silent setter keeps opening the screen from counting as a change, which would
    // apply and save again.
    if (auto* d = QualityDropdown.Get()) d->SetValueWithoutNotify(int(s.Quality));
    if (auto* d = Vibration.Get()) d->SetValueWithoutNotify(int(s.Vibration));
    if (auto* sl = Sensitivity.Get()) sl->SetValueWithoutNotify(s.AimingSensitivity);
    auto show = [](const Ref<engine::Toggle>& t, bool on) {
        if (engine::Toggle* live = t.Get()) live->SetIsOnWithoutNotify(on);
    };
    show(MenuMusic, s.MenuMusic);
    show(MissionMusic, s.MissionMusic);
    show(SFX, s.SFX);
    show(InvertX, s.InvertX);
    show(InvertY, s.InvertY);
    show(PinchToZoom, s.PinchToZoom);
    if (engine::Text* t = PlayerIdText.Get())
        if (const Player* p = Player::CurrentPlayer) t->text = std::to_string(p->Id);
}

void SettingManagerUi::ChangeQuality(int index) {
    // An index outside the options is held to the nearest valid quality, so -1 becomes 0 and
    // anything past Ultra becomes Ultra.
    const Quality q = Quality(std::clamp(index, 0, int(Quality::Ultra)));
    if (SettingManager* m = SettingManager::instance.Get())
        m->ApplyQualitySetting(q);
    else {
        // Without a manager the choice is only stored; SettingManager applies the stored quality
        // when it wakes.
        Settings::Current().Quality = q;
        Store();
    }
}

void SettingManagerUi::ChangeVibration(int index) {
    // The mode is written before the test vibration below, so that the pulse is made under the new
    // mode and not the old one.
    Settings::Current().Vibration = VibrateMode(std::clamp(index, 0, int(VibrateMode::ON)));
    // The new mode is felt at once (nothing when Off).
    if (VibrateManager* v = VibrateManager::instance.Get())
        v->Vibrate(VibrateManager::kShotMilliseconds, VibrateManager::kShotAmplitude);
    Store();
}

void SettingManagerUi::ChangeSensitivity(float value) {
    Settings::Current().AimingSensitivity = value;
    Store();
}

void SettingManagerUi::Reflect(Fields& f) {
    f("QualityDropdown", QualityDropdown);
    f("Vibration", Vibration);
    f("Sensitivity", Sensitivity);
    f("MenuMusic", MenuMusic);
    f("MissionMusic", MissionMusic);
    f("SFX", SFX);
    f("InvertX", InvertX);
    f("InvertY", InvertY);
    f("PinchToZoom", PinchToZoom);
    f("PlayerIdText", PlayerIdText);
}

}  // namespace game
