#pragma once
// The main menu's daily-mission listener: it hears the weapon page's unlocks and upgrades, the
// card page's slot purchases and placed cards, and the mission page's started missions (the daily
// reward's claims it hears through the reward itself), and counts them towards the missions.

#include <memory>
#include <string_view>

#include "Common.h"

namespace game {

class BuffPage;
class DailyMissionRunTimeMenu;
class MissionPage;
class WeaponPage;

class DailyMissionMenuListener : public Component {
public:
    Ref<WeaponPage> weaponPage;
    Ref<BuffPage> buffPage;
    Ref<MissionPage> missionPage;

    DailyMissionMenuListener();
    ~DailyMissionMenuListener() override;

    void Awake() override;
    void Start() override;
    std::string_view ClassName() const override { return "DailyMissionRunTime_Menu"; }
    void Reflect(Fields& f) override;

private:
    std::unique_ptr<DailyMissionRunTimeMenu> counter_;
    bool wired_ = false;
};

}  // namespace game
