// What the dress-up tests share: the core test state, a small content pack written to a
// temporary asset folder (types, one task per role, a topic, the models and small pictures),
// the content holder and topic list loaded from it, the "Game" scene open on a task, and a fake
// picture loader whose answers a test hands out in any order.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTestKit.h"
#include "core/EventDispatcher.h"
#include "core/FactorTypesController.h"
#include "dressup/DressupLoader.h"
#include "battle/GameScene.h"
#include "dressup/RyFashionCategoriesController.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/TopicController.h"
#include "engine/assets/Assets.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "sdk/ads/FakeMediation.h"
#include "services/IronSourceController.h"
#include "startup/LoadingController.h"

namespace dressuptest {
namespace fs = std::filesystem;

// Types: a parent with a child ("6" necklace, "7" earrings), make-up, a style type.
inline const char* kTasksJson = R"j({"tasks":[
 {"id":"11","in_local":"1","require_topic":"1","background":"bg/bg_11.png","cover":"cover/cover_11.png",
  "name":{"en":"Garden bride","fr":"Mariée au jardin"},"description":{"en":"Dress her for the garden."},
  "require_styles":[{"id":"7","factor":"1.5"},{"id":"1","factor":"1"}],
  "filter_types":["40","32","1","2","3","4","6","19","16","9"],
  "main_model":{"model_id":"1","items":[{"id":"141001","type_id":"41","image":"model/skin_1.png","pos_x":"375","pos_y":"667"}]}},
 {"id":"41","in_local":"1","require_topic":"1","background":"bg/bg_11.png",
  "require_styles":[{"id":"7","factor":"1.5"}],"filter_types":["32","2","3","4","16"],
  "main_model":{"model_id":"4","items":[]}},
 {"id":"77","in_local":"1","require_topic":"404","filter_types":["32"],"main_model":{"model_id":"1","items":[]}}],
 "types":[
  {"id":"32","name":"Hair","category":"dress_up","parent_id":"0","order_layer":"40","order_num":"1","icon":"icon/hair.png","icon_selected":"icon/hair_on.png"},
  {"id":"1","name":"Dress","category":"dress_up","parent_id":"0","order_layer":"26","order_num":"2","icon":"icon/dress.png","icon_selected":"icon/dress_on.png"},
  {"id":"2","name":"Top","category":"dress_up","parent_id":"0","order_layer":"24","order_num":"3","icon":"icon/top.png","icon_selected":"icon/top_on.png"},
  {"id":"3","name":"Bottom","category":"dress_up","parent_id":"0","order_layer":"20","order_num":"4","icon":"icon/bottom.png","icon_selected":"icon/bottom_on.png"},
  {"id":"4","name":"Shoes","category":"dress_up","parent_id":"0","order_layer":"18","order_num":"6","icon":"icon/shoes.png","icon_selected":"icon/shoes_on.png"},
  {"id":"6","name":"Necklace","category":"dress_up","parent_id":"0","order_layer":"30","order_num":"7","icon":"icon/necklace.png","icon_selected":"icon/necklace_on.png"},
  {"id":"7","name":"Earrings","category":"dress_up","parent_id":"6","order_layer":"31","order_num":"8"},
  {"id":"9","name":"Sparkle","category":"style","parent_id":"0","order_layer":"5","order_num":"2"},
  {"id":"19","name":"Hair ornament","category":"dress_up","parent_id":"0","order_layer":"42","order_num":"9"},
  {"id":"41","name":"Skin","category":"dress_up","parent_id":"0","order_layer":"10","order_num":"99"},
  {"id":"40","name":"Brows","category":"make_up","parent_id":"0","order_layer":"16","order_num":"1","icon":"icon/brows.png","icon_selected":"icon/brows_on.png"},
  {"id":"16","name":"Lipstick","category":"make_up","parent_id":"0","order_layer":"12","order_num":"1"},
  {"id":"17","name":"Eyes","category":"make_up","parent_id":"0","order_layer":"14","order_num":"2"},
  {"id":"20","name":"Blush","category":"make_up","parent_id":"0","order_layer":"11","order_num":"5"},
  {"id":"21","name":"Eyeshadow","category":"make_up","parent_id":"0","order_layer":"13","order_num":"3"}],
 "styles":[],"categories":[],"version":"1"})j";

// The default outfits by role. The bride has one item for each of the skin, dress, top, bottom,
// shoes, hair, brows and lipstick types; the groom has only a skin, with a second picture in
// thumb_bottom. A picture named here also has to be in the list of WritePictures, or its file will
// not exist.
inline const char* kModelsJson = R"j([
 {"id":"1","name":"Bride","default_items":[
  {"id":"141001","type_id":"41","image":"model/skin_1.png","pos_x":"375","pos_y":"667"},
  {"id":"101900","type_id":"1","image":"item/101900.png","pos_x":"375","pos_y":"800"},
  {"id":"102900","type_id":"2","image":"item/102900.png","pos_x":"375","pos_y":"700"},
  {"id":"103900","type_id":"3","image":"item/103900.png","pos_x":"375","pos_y":"900"},
  {"id":"104900","type_id":"4","image":"item/104900.png","pos_x":"375","pos_y":"1100"},
  {"id":"132900","type_id":"32","image":"item/132900.png","thumb_top":"item/132900_back.png","pos_x":"375","pos_y":"400"},
  {"id":"140900","type_id":"40","image":"item/140900.png","pos_x":"1500","pos_y":"1600"},
  {"id":"116900","type_id":"16","image":"item/116900.png","pos_x":"1500","pos_y":"1700"}]},
 {"id":"4","name":"Groom","default_items":[
  {"id":"141004","type_id":"41","image":"model/skin_4.png","thumb_bottom":"model/skin_4_1x.png","pos_x":"375","pos_y":"667"}]}])j";

// The only topic in the list is "1". Task 77 asks for topic 404, so it serves as the task whose
// topic cannot be found.
inline const char* kTopicsJson = R"j([{"id":"1","name":"Garden","countries":["ALL"],
  "factor_types":[{"id":"1","factor":"1.5"},{"id":"40","factor":"0.8"}]}])j";

// Free items have price "0"; 132003, 101013 and 106002 must be paid.
inline const char* kTopic1Json = R"j({"version":"1","model":"1","types":[
 {"type":"32","items":[
  {"id":"132001","type_id":"32","image":"item/132001.png","thumb_top":"item/132001_back.png","thumb_bottom":"thumb/132001.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"400","models":["1","4"],
   "styles":[{"id":"7","score":"4"},{"id":"1","score":"2"}]},
  {"id":"132016","type_id":"32","image":"item/132016.png","thumb_top":"item/item_head.png","thumb_bottom":"thumb/132016.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"400","models":["1"]},
  {"id":"132003","type_id":"32","image":"item/132003.png","thumb_bottom":"thumb/132003.png","price":"12.5","price_unit":"1","pos_x":"375","pos_y":"400","models":["1"],
   "styles":[{"id":"1","score":"5"}]},
  {"id":"132099","type_id":"32","image":"item/132001.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"400"},
  {"id":"132044","type_id":"32","image":"item/132001.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"400","models":["4"]}]},
 {"type":"1","items":[
  {"id":"101012","type_id":"1","image":"item/101012.png","thumb_bottom":"thumb/101012.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"800","models":["1"],
   "styles":[{"id":"6","score":"4"},{"id":"7","score":"2"},{"id":"2","score":"3"}]},
  {"id":"101013","type_id":"1","image":"item/101013.png","thumb_bottom":"thumb/101013.png","price":"10","price_unit":"2","pos_x":"375","pos_y":"800","models":["1"],
   "styles":[{"id":"7","score":"3"}]}]},
 {"type":"2","items":[{"id":"102001","type_id":"2","image":"item/102001.png","thumb_bottom":"thumb/102001.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"700","models":["1","4"],
   "styles":[{"id":"7","score":"3"},{"id":"1","score":"3"}]}]},
 {"type":"3","items":[{"id":"103004","type_id":"3","image":"item/103004.png","thumb_bottom":"thumb/103004.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"900","models":["1","4"]}]},
 {"type":"4","items":[{"id":"104010","type_id":"4","image":"item/104010.png","thumb_bottom":"thumb/104010.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"1100","models":["1","4"]}]},
 {"type":"7","items":[{"id":"107001","type_id":"7","image":"item/107001.png","thumb_bottom":"thumb/107001.png","price":"0","price_unit":"1","pos_x":"1500","pos_y":"1500","models":["1"]}]},
 {"type":"6","items":[
  {"id":"106001","type_id":"6","image":"item/106001.png","thumb_bottom":"thumb/106001.png","price":"0","price_unit":"1","pos_x":"1500","pos_y":"1500","models":["1"]},
  {"id":"106002","type_id":"6","image":"item/106002.png","thumb_bottom":"thumb/106002.png","price":"20","price_unit":"1","pos_x":"1500","pos_y":"1500","models":["1"]}]},
 {"type":"19","items":[{"id":"119001","type_id":"19","image":"item/119001.png","thumb_bottom":"thumb/119001.png","price":"0","price_unit":"1","pos_x":"375","pos_y":"380","models":["1"]}]},
 {"type":"40","items":[{"id":"140001","type_id":"40","image":"item/140001.png","thumb_bottom":"thumb/140001.png","price":"0","price_unit":"1","pos_x":"1500","pos_y":"1600","models":["1"],
   "styles":[{"id":"1","score":"2"}]}]},
 {"type":"16","items":[{"id":"116001","type_id":"16","image":"item/116001.png","thumb_bottom":"thumb/116001.png","price":"0","price_unit":"1","pos_x":"1500","pos_y":"1700","models":["1","4"]}]}]})j";

// Battle tuning rows: level 0, levels 1 to 2, levels 3 to 5.
inline const char* kGroupsJson = R"j([
 {"id":1,"from":0,"to":0,"winProbility":100,"winWeight":10,"randomFactor":1,"reward":160,"currency":1},
 {"id":2,"from":1,"to":2,"winProbility":86,"winWeight":15,"randomFactor":1,"reward":220,"currency":1},
 {"id":3,"from":3,"to":5,"winProbility":82,"winWeight":20,"randomFactor":1,"reward":280,"currency":1}])j";

// A fake picture loader: every load waits until the test answers it, in any order.
class FakeLoads {
 public:
  // One load that has been asked for and not yet answered. The token is kept for a test to look
  // at; Answer does not consult it, so a cancelled load still gets its picture and the receiver
  // has to cope with that.
  struct Pending {
    std::string file;
    engine::CancellationToken token;
    engine::CompletionSource<engine::render::SpritePtr> done;
  };
  // Replaces the picture loader for the whole process until Uninstall. The function holds a plain
  // pointer to this object, so the object has to outlive every load made while it is installed.
  // Each call queues an entry and returns an unfinished task; nothing is read from disk.
  void Install() {
    dressup::SpriteLoaderOverride() = [this](DynamicLoading&, std::string file, engine::CancellationToken token, bool,
                                             bool) -> engine::Task<engine::render::SpritePtr> {
      auto p = std::make_shared<Pending>();
      p->file = file;
      p->token = token;
      pending.push_back(p);
      return p->done.AsTask();
    };
  }
  // Static, so the fixture can clear the override without knowing whether a test installed one.
  static void Uninstall() { dressup::SpriteLoaderOverride() = {}; }
  // Answers the oldest pending load of file with a 4 x 4 picture named after it.
  bool Answer(const std::string& file) {
    // Searches from the front, where the oldest entry is, so two loads of the same file are
    // answered in the order they were asked for.
    for (auto it = pending.begin(); it != pending.end(); ++it)
      if ((*it)->file == file) {
        // This copy keeps the entry alive after the erase. AnswerAll passes a reference to the
        // entry's own file string, which is still read below for the names of the texture and the
        // sprite.
        auto p = *it;
        // Removed before the result is set, since code that resumes on the result may ask for
        // another picture and so change pending; the iterator is not used after this.
        pending.erase(it);
        p->done.SetResult(engine::render::Sprite::Create(engine::render::Texture::Create(4, 4, file), {0.5f, 0.5f},
                                                          100, file));
        return true;
      }
    // Nothing by that name was waiting. Tests assert on the result, so a load that was never
    // started is noticed.
    return false;
  }
  // Also answers loads that join the queue while it runs. Each pass removes the front entry or an
  // equal one, so the loop ends once no new loads arrive.
  void AnswerAll() {
    while (!pending.empty()) Answer(pending.front()->file);
  }
  bool IsPending(const std::string& file) const {
    for (auto& p : pending)
      if (p->file == file) return true;
    return false;
  }
  // In the order asked for, oldest first.
  std::vector<std::shared_ptr<Pending>> pending;
};

// The fixture writes the content files and points the asset folder at them, but loads nothing
// itself. A test calls LoadContent for the data alone, or OpenGame or StartMatch for a running
// match; these two load the content when it is not there yet. The pointers from match(), slot(),
// item() and cell() belong to the open scene, so they have to be fetched again after another one
// is loaded.
class DressupTest : public CoreTest {
 protected:
  DressupTest() {
    // Read before SetRoot below, so that the destructor can put the former folder back for tests
    // that run later in the process.
    savedRoot_ = engine::Assets::Root();
    static int counter = 0;
    // The process id separates test programs running side by side, and the counter separates the
    // fixtures within one program, for example bouquet_dressup_4711_1 and bouquet_dressup_4711_2.
    // A folder left by an earlier process with the same id is removed before anything is written.
    root_ = fs::temp_directory_path() / ("bouquet_dressup_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(root_);
    Write("Assets/cms_ry58/tasks.json", kTasksJson);
    Write("Assets/cms_ry58/models.json", kModelsJson);
    Write("Assets/cms_ry58/topics.json", kTopicsJson);
    Write("Assets/cms_ry58/topic_1.json", kTopic1Json);
    Write("Assets/cms_ry58/groups_task.json", kGroupsJson);
    // The JSON files are already in place when the root changes. Pictures are not: they are
    // written later by WritePictures, so a test can also run without them.
    engine::Assets::SetRoot(root_.string());
    engine::ui::SetScreen(engine::ui::ScreenInfo::Letterboxed(750, 1334));
    engine::render::InstallRenderStage(loop);
    battle::RegisterGameScene();
    // Where a match goes when it ends or cannot open.
    engine::SceneManager::RegisterScene("Map", [](engine::Scene&) {});
  }
  ~DressupTest() override {
    // The override goes first, since it points to a FakeLoads owned by the test. The scene is then
    // destroyed while the fixture's folder is still the asset root, and the folder is deleted
    // last.
    FakeLoads::Uninstall();
    engine::Scenes().DestroyEverything();
    engine::Assets::SetRoot(savedRoot_);
    std::error_code ec;
    // The overload with an error code does not throw for file system errors; an exception leaving
    // a destructor would end the whole test run.
    fs::remove_all(root_, ec);
  }

  // The address is relative to the asset root, such as "Assets/cms_ry58/tasks.json". Missing
  // parent folders are created and an existing file is replaced. Binary mode keeps PNG and WAV
  // bytes unchanged.
  void Write(const std::string& address, const std::string& bytes) {
    fs::create_directories((root_ / address).parent_path());
    std::ofstream(root_ / address, std::ios::binary) << bytes;
  }
  // A PNG: opaque where mask(x, y), clear elsewhere.
  template <class F>
  static std::string Png(int w, int h, F opaque) {
    // Four bytes per pixel, all zero, so a pixel the mask leaves out stays fully transparent.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (opaque(x, y)) {
          // Rows follow one another without padding. In an 8-pixel-wide picture, x = 3, y = 2
          // starts at byte (2 * 8 + 3) * 4 = 76.
          uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
          p[0] = 200, p[1] = 120, p[2] = 90, p[3] = 255;
        }
    return *engine::render::EncodePng(*engine::render::Texture::FromPixels(w, h, px.data(), "fixture"));
  }
  // Every picture the fixture content names, as small PNGs.
  void WritePictures() {
    // One encoded 8 x 8 picture is reused for nearly all files, since most tests need a picture to
    // load and not its content. item/132001.png is left out of the list because it gets its own
    // mask below.
    std::string solid = Png(8, 8, [](int, int) { return true; });
    for (const char* f : {"model/skin_1.png", "model/skin_4.png", "model/skin_4_1x.png", "bg/bg_11.png",
                          "item/item_head.png", "item/132900.png", "item/132900_back.png", "item/132016.png",
                          "item/132003.png", "item/132001_back.png", "item/101900.png", "item/102900.png",
                          "item/103900.png", "item/104900.png", "item/140900.png", "item/116900.png", "item/101012.png",
                          "item/101013.png", "item/102001.png", "item/103004.png", "item/104010.png", "item/107001.png",
                          "item/106001.png", "item/106002.png", "item/119001.png", "item/140001.png",
                          "item/116001.png", "icon/hair.png", "icon/hair_on.png", "icon/dress.png", "icon/dress_on.png",
                          "icon/brows.png", "icon/brows_on.png"})
      Write(std::string("Assets/cms_ry58/") + f, solid);
    for (const char* f : {"132001", "132016", "132003", "101012", "101013", "102001", "103004", "104010", "107001",
                          "106001", "106002", "119001", "140001", "116001"})
      Write(std::string("Assets/cms_ry58/thumb/") + f + ".png", solid);
    Write("Assets/cms_ry58/cover/cover_11.png", Png(56, 32, [](int, int) { return true; }));
    // The hair that masks: the left half of its picture is drawn.
    Write("Assets/cms_ry58/item/132001.png", Png(8, 8, [](int x, int) { return x < 4; }));
  }

  // The content holder and the topic list, loaded from the fixture files.
  void LoadContent() {
    engine::GameObject* services = engine::GameObject::Create("Services");
    auto* content = services->AddComponent<LoadingController>();
    auto* topics = services->AddComponent<FactorTypesController>();
    // The holders have to survive the load of the "Game" scene that OpenGame and StartMatch
    // perform after this.
    engine::DontDestroyOnLoad(services);
    bool done = false;
    // The coroutine takes what it needs as parameters, which are copied into its frame. Captures
    // would live in the temporary lambda object, which is gone once this statement ends, while the
    // coroutine resumes in later frames.
    engine::Forget(
        [](LoadingController* c, FactorTypesController* t, bool* d) -> engine::Task<void> {
          // The loads run one after another, and done is set only when the last has finished.
          co_await c->LoadGameData();
          co_await c->LoadFashionModels();
          co_await c->LoadGroupTasksData();
          co_await t->LoadFactor();
          *d = true;
        }(content, topics, &done),
        "content");
    // A failed assertion only returns from this function; the caller goes on and notices it when
    // the match does not open.
    ASSERT_TRUE(loop.RunUntil([&] { return done; }, 600));
  }

  // Content, pictures and the "Game" scene open on a task, its task popup shown; false when it
  // does not open.
  bool OpenGame(const std::string& task = "11", bool withPictures = true) {
    // Passing false leaves the picture files unwritten, unless an earlier call in the same test
    // wrote them.
    if (withPictures) WritePictures();
    // Loads once per test: opening a second task reuses the holder that is already there.
    if (!LoadingController::instances) LoadContent();
    bool finished = false, ok = false;
    engine::Forget(
        [](std::string id, bool* f, bool* o) -> engine::Task<void> {
          std::vector<std::string> args(1, id);
          // The command answers with an error text, and an empty one means the game opened.
          // finished is kept apart from ok, so a command that never ends within the limit also
          // gives false.
          std::string failed = co_await dressup::OpenGameCommand(std::move(args));
          *o = failed.empty();
          *f = true;
        }(task, &finished, &ok),
        "open-game");
    loop.RunUntil([&] { return finished; }, 3000);
    return finished && ok;
  }

  // The "Game" scene as the battle intro opens it: topic and level stored, then the scene; runs
  // until the task popup is shown (true) or the match gave way to the map.
  bool StartMatch(int topic, int level = 0, bool withPictures = true) {
    if (withPictures) WritePictures();
    if (!LoadingController::instances) LoadContent();
    // Stored before the scene is loaded, so the match finds its topic and level when it starts.
    Configs::RequireTopic = topic;
    Configs::LevelIndex = level;
    loop.scenes().LoadScene("Game");
    loop.RunUntil([] {
      auto* m = TopicController::instances.get();
      // Stops on anything but Opening. No controller also counts as an end, because a match that
      // cannot open leaves for the map and takes its controller with it.
      return !m || m->openingState != TopicController::OpeningState::Opening;
    }, 3000);
    // match() is checked again since the wait may have ended without one, or with the time limit
    // reached.
    return match() && match()->openingState == TopicController::OpeningState::Open;
  }
  // An object of the game screen ("Buttons/btnReview"), or null.
  engine::GameObject* Ui(const std::string& path) const { return engine::Scenes().Find("Game/GameUI/" + path); }
  // Null both when the object is missing and when it has no rectangle.
  engine::ui::RectTransform* UiRect(const std::string& path) const {
    engine::GameObject* go = Ui(path);
    return go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
  }
  // Presses a button of the game screen as a tap would; false when it is not there to press.
  bool Tap(const std::string& path) {
    engine::GameObject* go = Ui(path);
    // A button under a hidden parent counts as not there, so a test cannot press something on a
    // closed popup.
    auto* button = go && go->activeInHierarchy() ? go->GetComponent<engine::ui::Button>() : nullptr;
    if (!button || !button->IsInteractable()) return false;
    // Calls the listeners directly. No pointer position or hit test is involved, so a layer
    // covering the button does not stop this tap.
    button->onClick.Invoke();
    return true;
  }
  // Every effect asked for, by name, from now on.
  void RecordSounds() {
    // Takes over the hook, so effects are noted down in order, with repeats, in place of whatever
    // it called before.
    CoreHooks::playSound = [this](const std::string& name) { sounds.push_back(name); };
  }
  // Tells only whether the name occurred at least once; order and number have to be read from
  // sounds.
  bool Played(const std::string& name) const { return std::find(sounds.begin(), sounds.end(), name) != sounds.end(); }
  // A short silent clip at an audio address of the fixture (WAV bytes under an .mp3 name).
  void WriteClip(const std::string& address, double seconds) {
    const uint32_t rate = 8000;
    // A fraction of a sample is dropped. Half a second gives 4000 samples.
    uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string b = "RIFF";
    // Appends the value's bytes as they lie in memory, which matches WAV's little-endian fields on
    // a little-endian machine.
    auto u32 = [&b](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&b](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    // The size counts what follows these first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then the samples. For 4000 samples it is 4036.
    u32(36 + samples);
    b += "WAVEfmt ";
    // A 16-byte format chunk: PCM, one channel, the sample rate, the bytes per second, 1 byte per
    // frame and 8 bits per sample. At one byte per sample the byte rate equals the sample rate,
    // and the sample count below doubles as the data size.
    u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
    b += "data";
    u32(samples);
    // Unsigned 8-bit samples have their middle at 128, so this is silence; zeros would be the
    // lowest level.
    b.append(samples, char(128));
    Write(address, b);
  }

  // A started mediation fake with a video loaded: ShowAdsFull logs its line and completes at
  // once, ShowReward shows until the test fires the video's outcome.
  void UseAds() {
    mediation = std::make_shared<sdk::FakeMediation>();
    // The order matters: the fake is in the services before the controller is initialised, and it
    // reports success and a loaded video only after that, when there is someone to hear it.
    sdk::Services::Get().mediation = mediation;
    auto* ads = IronSourceController::EnsureCreated();
    engine::Forget(ads->InitIronSource());
    mediation->FireInitSuccess();
    mediation->rewarded->FireLoaded();
  }

  // Null while no match is open, for example after it has given way to the map. model() and slot()
  // pass that null on; dressBar(), makeUpBar() and item() dereference it, so they need an open
  // match.
  TopicController* match() const { return TopicController::instances.get(); }
  RyFashionModelController* model() const { return match() ? match()->modelController.get() : nullptr; }
  RyFashionType* slot(const std::string& type) const { return model() ? model()->FirstSlotOfType(type) : nullptr; }
  RyFashionCategoriesController* dressBar() const { return match()->dressCategoriesController.get(); }
  RyFashionCategoriesController* makeUpBar() const { return match()->makeUpCategoriesController.get(); }
  // An item of the match's topic by id.
  RyFashionItem* item(const std::string& id) const {
    for (auto& t : match()->currentTopic.types)
      for (auto& i : t.items)
        if (i.id == id) return &i;
    return nullptr;
  }
  // A cell of a bar by name ("tab_1", "thumb_101012"), visible now.
  engine::GameObject* cell(bool dress, const std::string& name) const {
    // cell(true, "tab_1") looks up Game/GameUI/DressBar/Panel/Tabs/Content/tab_1. A name that does
    // not begin with "tab_" is looked for under Thumbs.
    std::string path = std::string("Game/GameUI/") + (dress ? "DressBar" : "MakeUpBar") + "/Panel/" +
                       (name.rfind("tab_", 0) == 0 ? "Tabs" : "Thumbs") + "/Content/" + name;
    engine::GameObject* go = engine::Scenes().Find(path);
    return go && go->activeInHierarchy() ? go : nullptr;
  }
  // Presses a cell's button, as a tap would.
  bool Press(bool dress, const std::string& name) {
    engine::GameObject* go = cell(dress, name);
    auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
    if (!button || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
  }
  void Frames(int n) { loop.RunFrames(n); }
  // Runs until every picture load in flight has landed.
  void Settle() { loop.RunSeconds(0.5); }

  fs::path root_;
  std::vector<std::string> sounds;
  // Null until UseAds; tests then use it to fire the outcome of a video.
  std::shared_ptr<sdk::FakeMediation> mediation;

 private:
  std::string savedRoot_;
};

}  // namespace dressuptest
