// The profile's tests: the core screen state plus fake links, web views and device, a small
// localization table, the header and profile assets, and a scene to place them in as the map
// does. Avatars are tiny pictures made here, unless a test uses the built pack.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreScreenKit.h"
#include "core/CoreUi.h"
#include "core/EventDispatcher.h"
#include "core/ResourceSpite.h"
#include "engine/tween/Tween.h"
#include "map/AvatarLabelItem.h"
#include "map/ChooseAvatarGrid.h"
#include "map/HeaderUserProfile.h"
#include "map/ProfileHooks.h"
#include "map/ProfileUi.h"
#include "map/SocialsWebview.h"
#include "map/UserProfileAssistant.h"
#include "sdk/device/Device.h"
#include "sdk/links/Links.h"

class ProfileTest : public CoreScreenTest {
 protected:
  ProfileTest() {
    ProfileHooks::Reset();
    auto& s = sdk::Services::Get();
    s.links = links = std::make_shared<sdk::FakeLinks>();
    s.webViews = webViews = std::make_shared<sdk::FakeWebViews>();
    s.device = device = std::make_shared<sdk::FakeDevice>();
    CoreHooks::localizedString = [](std::string_view table, std::string_view key) -> std::optional<std::string> {
      if (table == "UserProfile" && key == "txt_new_avatar_unlock_at_level") return "New avatar at level XXX";
      if (table == "Common" && key == "txt_lv_x") return "Lv.{level}";
      return std::nullopt;
    };
    CoreHooks::playSound = [this](const std::string& name) { sounds.push_back(name); };
    coreui::RegisterCoreUi();
    profileui::RegisterProfileUi();
    engine::SceneManager::RegisterScene("ProfileTest", [](engine::Scene&) {});
    loop.scenes().LoadScene("ProfileTest");
  }
  ~ProfileTest() override {
    engine::Scenes().DestroyEverything();
    ProfileHooks::Reset();
  }

  // Thirty one-pixel avatars, so pictures can be told apart by name.
  void MakeAvatars() {
    auto* go = engine::GameObject::Create("ResourceSpite");
    auto* registry = go->AddComponent<ResourceSpite>();
    for (int n = 1; n <= 30; ++n) {
      auto tex = engine::render::Texture::Create(1, 1);
      std::string name = "avatar_" + std::to_string(n);
      registry->SpriteList[name] = engine::render::Sprite::Create(tex, {0.5f, 0.5f}, 100, name);
    }
  }

  // The profile placed as the map places it, run until the chooser has reported.
  UserProfileAssistant* Place(bool withPack = false) {
    if (!withPack) MakeAvatars();
    profileui::PlaceInMap();
    loop.RunUntil([] { return UserProfileAssistant::instance && !UserProfileAssistant::instance->gameObject()->activeSelf(); },
                  600);
    return UserProfileAssistant::instance.get();
  }
  ChooseAvatarGrid* Grid() { return ChooseAvatarGrid::instance.get(); }
  AvatarLabelItem* Cell(int number) {
    engine::GameObject* cell = Grid() ? Grid()->CellAt(number - 1) : nullptr;
    return cell ? cell->GetComponent<AvatarLabelItem>() : nullptr;
  }
  // Every visible cell's status, in index order.
  std::vector<AvatarStatus> Statuses() {
    std::vector<AvatarStatus> out;
    for (auto& [i, cell] : Grid()->visibleCells()) out.push_back(cell->GetComponent<AvatarLabelItem>()->avatarStatus);
    return out;
  }
  static std::string SpriteName(engine::ui::Image* img) { return img && img->sprite ? img->sprite->name : "<none>"; }

  void Seconds(double s) { loop.RunSeconds(s); }

  std::shared_ptr<sdk::FakeLinks> links;
  std::shared_ptr<sdk::FakeWebViews> webViews;
  std::shared_ptr<sdk::FakeDevice> device;
  std::vector<std::string> sounds;
};
