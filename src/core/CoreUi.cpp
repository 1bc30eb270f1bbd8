#include "core/CoreUi.h"

#include "core/CurrencyVFXController.h"
#include "core/HeaderUIManager.h"
#include "core/WhiteCloudScene.h"

using namespace engine;

namespace coreui {

void RegisterCoreUi() {
  SceneManager::RegisterPrefab(kHeaderAddress, [](GameObject* parent) { return HeaderUIManager::Build(parent); });
  SceneManager::RegisterPrefab(kCurrencyVfxAddress,
                               [](GameObject* parent) { return CurrencyVFXController::Build(parent); });
  SceneManager::RegisterPrefab(kWhiteCloudAddress, [](GameObject* parent) { return WhiteCloudScene::Build(parent); });
}

}  // namespace coreui
