#include "app/Scenes.h"

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"

namespace bouquet {
using namespace engine;

namespace {
Task<void> LoadSceneLogged(std::string name) {
  Log::Info("LoadScene : " + name);
  co_await Scenes().LoadSceneAsync(name);
  Log::Info("LoadScene_Complete: " + name);
}

// Until the boot exists: a first scene that goes through "Loading" to "Map".
class PlaceholderBoot : public Component {
 protected:
  void Start() override { Forget(Run(), "boot"); }
  static Task<void> Run() {
    co_await LoadSceneLogged("Loading");
    co_await Delay(500);
    co_await LoadSceneLogged("Map");
  }
};
}  // namespace

void RegisterAppParts() {
  SceneManager::RegisterScene("Init", [](Scene&) { GameObject::Create("Boot")->AddComponent<PlaceholderBoot>(); });
  SceneManager::RegisterScene("Loading", [](Scene&) { GameObject::Create("LoadingScreen"); });
  SceneManager::RegisterScene("Map", [](Scene&) { GameObject::Create("MapRoot"); });
}

void StartGame(const AppOptions&, Loop& loop) { loop.scenes().LoadScene("Init"); }

void StopGame(Loop&) {}

}  // namespace bouquet
